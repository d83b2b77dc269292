#include "foundation/platform/EditBox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/core/CString.h"
#include "foundation/core/Cp932.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/KeyCodes.h"
#include "foundation/platform/TextConvert.h"
#include "foundation/platform/WindowLook.h"

namespace {

constexpr int kBorder = 2;
constexpr int kPadding = 1;

// The length of the UTF-8 sequence that starts with this byte; 0 when the
// byte cannot start one.
int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The Shift-JIS form of one UTF-8 character, empty when it has none. The
// converter puts '?' for what it cannot convert, and no Shift-JIS character
// but '?' itself holds that byte.
std::string OneCharToCp932(const std::string& utf8Char) {
  std::string converted = Utf8ToCp932(utf8Char);
  if (utf8Char != "?" && converted.find('?') != std::string::npos) return {};
  return converted;
}

}  // namespace

void CString::TakeEditText(CEditBox& box) {
  int length = 0;
  char* text = box.GetText(&length);
  Replace(text, length);
}

bool CEditBox::Create(unsigned, int x, int y, int width, int height, int maxLength, CWindow* parent, void*) {
  maxLength_ = maxLength;
  caret_ = 0;
  scroll_ = 0;
  composition_.clear();
  return CreateChild(WindowClass::Edit, "", kStyleVisible | kStyleTabStop, x, y, width, height, parent, 0);
}

char* CEditBox::GetText(int* length) {
  const std::string& text = GetWindowText();
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  if (length) *length = static_cast<int>(text.size());
  return copy;
}

void CEditBox::SetText(const char* text) {
  CWindow::SetText(text);
  caret_ = static_cast<int>(GetWindowText().size());
  scroll_ = 0;
  KeepCaretVisible();
}

std::intptr_t CEditBox::ClassProc(const CWindowMessage& message) {
  switch (message.type) {
    case WindowMessage::KeyDown:
      HandleKey(message.key);
      break;
    case WindowMessage::TextInput:
      composition_.clear();
      InsertTyped(message.text);
      break;
    case WindowMessage::TextEditing:
      composition_ = Utf8ToCp932(message.text);
      break;
    case WindowMessage::MouseDown:
      SetFocus();
      CaretFromX(message.x);
      break;
    case WindowMessage::SetFocus:
      // A composition longer than ten or so Japanese characters would
      // otherwise reach us cut short.
      SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
      SDL_StartTextInput();
      break;
    case WindowMessage::KillFocus:
      composition_.clear();
      SDL_StopTextInput();
      return 0;
    default:
      return 0;
  }
  KeepCaretVisible();
  UpdateInputMethodArea();
  return 0;
}

// Inserts the typed text at the caret, character by character: one without
// a Shift-JIS form, or a control character, is dropped, and one that would
// cross the byte limit is refused whole.
void CEditBox::InsertTyped(const std::string& utf8) {
  std::string text = GetWindowText();
  for (std::size_t i = 0; i < utf8.size();) {
    int length = Utf8Length(static_cast<unsigned char>(utf8[i]));
    if (length == 0 || i + length > utf8.size()) {
      ++i;
      continue;
    }
    std::string character = OneCharToCp932(utf8.substr(i, length));
    i += length;
    if (character.empty() || static_cast<unsigned char>(character[0]) < 0x20) continue;
    if (text.size() + character.size() > static_cast<std::size_t>(maxLength_)) continue;
    text.insert(caret_, character);
    caret_ += static_cast<int>(character.size());
  }
  CWindow::SetText(text.c_str());
}

void CEditBox::HandleKey(int key) {
  std::string text = GetWindowText();
  const char* start = text.c_str();
  const char* caret = start + caret_;
  switch (key) {
    case Vk::kLeft:
      caret_ = static_cast<int>(PrevChar(start, caret) - start);
      break;
    case Vk::kRight:
      caret_ = static_cast<int>(NextChar(caret) - start);
      break;
    case Vk::kHome:
      caret_ = 0;
      break;
    case Vk::kEnd:
      caret_ = static_cast<int>(text.size());
      break;
    case Vk::kBack: {
      int previous = static_cast<int>(PrevChar(start, caret) - start);
      text.erase(previous, caret_ - previous);
      caret_ = previous;
      CWindow::SetText(text.c_str());
      break;
    }
    case Vk::kDelete: {
      int next = static_cast<int>(NextChar(caret) - start);
      text.erase(caret_, next - caret_);
      CWindow::SetText(text.c_str());
      break;
    }
  }
}

int CEditBox::TextLeft() const { return kBorder + kPadding - scroll_; }

// Puts the caret at the character boundary nearest to x.
void CEditBox::CaretFromX(int x) {
  const std::string& text = GetWindowText();
  const char* start = text.c_str();
  int best = 0;
  int bestDistance = std::abs(TextLeft() - x);
  for (const char* p = start; *p;) {
    p = NextChar(p);
    int offset = static_cast<int>(p - start);
    int distance = std::abs(TextLeft() + look::UiTextWidth(start, offset) - x);
    if (distance < bestDistance) {
      best = offset;
      bestDistance = distance;
    }
  }
  caret_ = best;
}

void CEditBox::KeepCaretVisible() {
  const std::string& text = GetWindowText();
  int inner = GetWidth() - 2 * (kBorder + kPadding);
  int caretX = look::UiTextWidth(text.c_str(), caret_) +
               look::UiTextWidth(composition_.c_str(), static_cast<int>(composition_.size()));
  if (caretX - scroll_ > inner - 1) scroll_ = caretX - inner + 1;
  if (caretX < scroll_) scroll_ = caretX;
  if (scroll_ < 0) scroll_ = 0;
}

// The input method shows its candidate window at the caret.
void CEditBox::UpdateInputMethodArea() {
  if (!HasFocus()) return;
  int x, y;
  GetFramePos(&x, &y);
  inputArea_ = {x + TextLeft() + look::UiTextWidth(GetWindowText().c_str(), caret_), y, 1, GetHeight()};
  SDL_Rect area{inputArea_.x, inputArea_.y, inputArea_.width, inputArea_.height};
  SDL_SetTextInputRect(&area);
}

// The text is drawn into a picture of the box's inside first, because text
// drawing is cut only to the picture it draws on.
void CEditBox::Draw(CDib& surface, int x, int y) {
  look::DrawEdge(surface, x, y, GetWidth(), GetHeight(), false);
  CDib inside(GetWidth() - 2 * kBorder, GetHeight() - 2 * kBorder);
  inside.FillRect(0, 0, inside.GetWidth(), inside.GetHeight(), look::kWhite);
  const std::string& text = GetWindowText();
  int textY = (inside.GetHeight() - look::kLineHeight) / 2;
  int left = TextLeft() - kBorder;
  std::string before = text.substr(0, caret_);
  int caretX = left + look::UiTextWidth(before.c_str(), caret_);
  int compositionWidth = look::UiTextWidth(composition_.c_str(), static_cast<int>(composition_.size()));
  look::DrawUiText(inside, left, textY, before.c_str());
  if (!composition_.empty()) {
    look::DrawUiText(inside, caretX, textY, composition_.c_str());
    inside.FillRect(caretX, textY + look::kLineHeight, compositionWidth, 1, look::kText);
  }
  look::DrawUiText(inside, caretX + compositionWidth, textY, text.c_str() + caret_);
  if (HasFocus()) inside.FillRect(caretX + compositionWidth, textY - 1, 1, look::kLineHeight + 2, look::kText);
  inside.PlainStamp(&surface, x + kBorder, y + kBorder, 0, 0, inside.GetWidth(), inside.GetHeight());
}
