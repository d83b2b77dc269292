/*
 * Keeps each text in a heap buffer of its own and builds conversion, joining, comparison and file
 * storage on it. Numbers and pointers become text through FormatText, then take the same copy or
 * Join path as plain text. A moved-from string has a null buffer, which GetText presents as an
 * empty text; the scanning methods and Save test for it themselves.
 */
#include "foundation/core/CString.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/core/FileStream.h"
#include "foundation/core/Format.h"

namespace {

constexpr char kNullPointerText[] = "(ぬるぽ)";

// Copies exactly length bytes and adds the NUL, so length must be 0 or more and lie within text.
// The caller owns the new[] buffer.
char* CopyText(const char* text, int length) {
  char* buffer = new char[length + 1];
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return buffer;
}

// Null is not special here: address 0 gives 00000000, and callers that want the other text test
// for it first.
const char* PointerText(ScriptPtr value) { return FormatText("%08X", value.address); }

}  // namespace

CString::CString() : text_(CopyText("", 0)), length_(0) {}

// text_ is still null from its member initialiser when the assignment runs, so Replace deletes
// nothing and then overwrites the -1.
CString::CString(int value) : length_(-1) { *this = FormatText("%d", value); }

CString::CString(double value) : length_(-1) { *this = FormatText("%f", value); }

CString::CString(ScriptPtr value) : length_(-1) {
  *this = value.address == 0 ? kNullPointerText : PointerText(value);
}

CString::CString(const char* text) {
  length_ = static_cast<int>(std::strlen(text));
  text_ = CopyText(text, length_);
}

CString::CString(int length, char* buffer) : text_(buffer), length_(length) {
  if (!text_) {
    // A negative length still gets one byte for the NUL, while length_ keeps the value given.
    text_ = new char[(length > 0 ? length : 0) + 1];
    text_[0] = '\0';
  }
}

// The length is measured anew up to the first NUL, not taken from other.length_.
CString::CString(const CString& other) : CString(other.GetText()) {}

CString::CString(CString&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)), length_(std::exchange(other.length_, 0)) {}

CString::~CString() {
  delete[] text_;
  text_ = nullptr;
}

// Frees the old buffer only after the new one is in place, so that assigning
// a string its own text is safe.
void CString::Replace(char* buffer, int length) {
  delete[] text_;
  text_ = buffer;
  length_ = length;
}

CString& CString::operator=(const char* text) {
  int length = static_cast<int>(std::strlen(text));
  Replace(CopyText(text, length), length);
  return *this;
}

CString& CString::operator=(const CString& other) {
  if (this != &other) {
    int length = other.length_ > 0 ? other.length_ : 0;
    Replace(CopyText(other.GetText(), length), length);
  }
  return *this;
}

CString& CString::operator=(CString&& other) noexcept {
  // Without this test a self-move would delete the text and then take back the dangling pointer.
  if (this != &other) {
    delete[] text_;
    text_ = std::exchange(other.text_, nullptr);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

CString CString::AssignString(const CString& other) {
  *this = other;
  return *this;
}

CString CString::AssignInt(int value) {
  *this = FormatText("%d", value);
  return *this;
}

CString CString::AssignDouble(double value) {
  *this = FormatText("%f", value);
  return *this;
}

CString CString::AssignPointer(ScriptPtr value) {
  *this = value.address == 0 ? kNullPointerText : PointerText(value);
  return *this;
}

int CString::Compare(const CString& other) const {
  // strcmp compares as unsigned char, so Shift-JIS sorts after ASCII.
  return std::strcmp(GetText(), other.GetText());
}

bool CString::operator<(const CString& other) const { return Compare(other) < 0; }
bool CString::operator>(const CString& other) const { return Compare(other) > 0; }
bool CString::operator<=(const CString& other) const { return Compare(other) <= 0; }
bool CString::operator>=(const CString& other) const { return Compare(other) >= 0; }
bool CString::operator==(const CString& other) const { return Compare(other) == 0; }
bool CString::operator!=(const CString& other) const { return Compare(other) != 0; }

CString CString::Join(const char* right) const {
  int leftLength = static_cast<int>(std::strlen(GetText()));
  int rightLength = static_cast<int>(std::strlen(right));
  char* buffer = new char[leftLength + rightLength + 1];
  std::memcpy(buffer, GetText(), leftLength);
  // The + 1 brings the right text's NUL along: "ab" and "cde" need 2 + 3 + 1 = 6 bytes, and this
  // copy moves 4 of them.
  std::memcpy(buffer + leftLength, right, rightLength + 1);
  return CString(leftLength + rightLength, buffer);
}

// Join has copied both texts before the assignment frees the old buffer, so right may point into
// this string's own text.
CString CString::Append(const char* right) {
  *this = Join(right);
  return *this;
}

CString CString::operator+(const CString& other) const { return Join(other.GetText()); }
CString CString::operator+(int value) const { return Join(FormatText("%d", value)); }
CString CString::operator+(double value) const { return Join(FormatText("%f", value)); }
CString CString::operator+(ScriptPtr value) const { return Join(PointerText(value)); }

CString CString::operator+=(const CString& other) { return Append(other.GetText()); }
CString CString::operator+=(int value) { return Append(FormatText("%d", value)); }
CString CString::operator+=(double value) { return Append(FormatText("%f", value)); }
CString CString::operator+=(ScriptPtr value) { return Append(PointerText(value)); }

char CString::ToChar() const { return text_ ? text_[0] : 0; }

int CString::ToInt() const {
  if (!text_) return 0;
  char* end = nullptr;
  errno = 0;
  // The wider type lets the range tests below see an overflow: "3000000000" fits here and comes
  // back as 2147483647. Scanning stops at the first non-digit, so "12abc" gives 12.
  long long value = std::strtoll(text_, &end, 10);
  if (end == text_) return 0;
  // A number beyond the int range saturates rather than wrapping unpredictably.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float CString::ToFloat() const {
  if (!text_) return 0.0f;
  char* end = nullptr;
  float value = std::strtof(text_, &end);
  return end == text_ ? 0.0f : value;
}

double CString::ToDouble() const {
  if (!text_) return 0.0;
  char* end = nullptr;
  double value = std::strtod(text_, &end);
  return end == text_ ? 0.0 : value;
}

bool CString::Save(CFileStream& stream) {
  // A moved-from string or one with a negative length becomes a real empty text first, so the file
  // gets length 0 and one NUL.
  if (length_ < 0 || !text_) *this = "";
  return stream.WriteInt(length_) && stream.Write(text_, length_ + 1);
}

bool CString::Load(CFileStream& stream) {
  // Whatever happens below, the string stays a valid empty text on failure.
  *this = "";
  std::int32_t length = 0;
  if (!stream.ReadInt(length)) return false;
  // A damaged file must fail here, before anything is allocated.
  if (length < 0 || length >= stream.GetRemaining()) {
    // An equal length fails too, because the NUL follows the text: with 6 bytes left, 5 passes and
    // 6 does not.
    stream.FailReads();
    return false;
  }
  char* buffer = new char[length + 1];
  if (!stream.Read(buffer, length + 1)) {
    delete[] buffer;
    return false;
  }
  // The terminator is ours, never the file's.
  buffer[length] = '\0';
  Replace(buffer, length);
  return true;
}
