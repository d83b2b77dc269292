#pragma once
// The one text string of the whole system, and the value of the script type
// string. Texts are Shift-JIS bytes; the string looks only at bytes up to the
// terminating NUL. Every string owns a buffer of exactly length + 1 bytes.

#include "foundation/core/ScriptPtr.h"

class CFileStream;
class CEditBox;

class CString {
 public:
  CString();
  explicit CString(int value);       // "%d"
  explicit CString(double value);    // "%f"
  explicit CString(ScriptPtr value); // "(ぬるぽ)" for null, else "%p"
  CString(const char* text);         // a copy; text must not be null
  // Adopts buffer as the text with the given length; with a null buffer it
  // allocates length + 1 bytes holding "" and keeps the given length.
  CString(int length, char* buffer);
  CString(const CString& other);
  CString(CString&& other) noexcept;
  ~CString();

  CString& operator=(const char* text);
  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;

  // The values of the script's string assignments: each returns a copy.
  CString AssignString(const CString& other);
  CString AssignInt(int value);
  CString AssignDouble(double value);
  CString AssignPointer(ScriptPtr value);

  // Takes over the buffer that the edit box allocates, without copying.
  void TakeEditText(CEditBox& box);

  // Byte by byte, each byte unsigned; a prefix is the smaller.
  bool operator<(const CString& other) const;
  bool operator>(const CString& other) const;
  bool operator<=(const CString& other) const;
  bool operator>=(const CString& other) const;
  bool operator==(const CString& other) const;
  bool operator!=(const CString& other) const;

  // Pointers join as "%p" even when null ("00000000").
  CString operator+(const CString& other) const;
  CString operator+(int value) const;
  CString operator+(double value) const;
  CString operator+(ScriptPtr value) const;
  CString operator+=(const CString& other);
  CString operator+=(int value);
  CString operator+=(double value);
  CString operator+=(ScriptPtr value);

  // Numbers scanned from the text; 0 when nothing can be scanned.
  char ToChar() const;
  int ToInt() const;
  float ToFloat() const;
  double ToDouble() const;

  // A 32-bit length, then the text and its NUL.
  bool Save(CFileStream& stream);
  bool Load(CFileStream& stream);

  const char* GetText() const { return text_ ? text_ : ""; }
  int GetLength() const { return length_; }

 private:
  void Replace(char* buffer, int length);
  CString Join(const char* right) const;
  CString Append(const char* right);
  int Compare(const CString& other) const;

  char* text_ = nullptr;
  int length_ = 0;
};
