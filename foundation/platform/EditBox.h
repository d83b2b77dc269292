#pragma once
// A single-line edit box of Shift-JIS text. The caret and the editing keys
// (Left, Right, Home, End, Backspace, Delete) move by whole characters.
// Typed text comes from the platform's text input, input method included:
// while it composes, the composition shows at the caret, underlined. The
// text is at most the given number of bytes; a double-byte character that
// would cross the limit is refused whole.

#include <string>

#include "foundation/platform/Window.h"

class CEditBox : public CWindow {
 public:
  // A sunken box with horizontal scrolling that keeps the caret visible. The
  // style and the instance are not used (only the single-line box exists).
  bool Create(unsigned style, int x, int y, int width, int height, int maxLength, CWindow* parent, void* instance);

  // A copy of the text in a new array that the caller frees with delete[];
  // its length is stored when asked for.
  char* GetText(int* length);
  void SetText(const char* text);

  int GetCaret() const { return caret_; }
  const std::string& GetComposition() const { return composition_; }

  // Where the input method was last told to show its candidates: the caret,
  // in the top-level window's coordinates, as tall as the box.
  struct CInputMethodArea {
    int x = 0, y = 0, width = 0, height = 0;
  };
  const CInputMethodArea& GetInputMethodArea() const { return inputArea_; }

 protected:
  std::intptr_t ClassProc(const CWindowMessage& message) override;
  void Draw(CDib& surface, int x, int y) override;

 private:
  void InsertTyped(const std::string& utf8);
  void HandleKey(int key);
  void CaretFromX(int x);
  void KeepCaretVisible();
  void UpdateInputMethodArea();
  int TextLeft() const;

  int maxLength_ = 0;
  int caret_ = 0;        // byte offset, always at a character boundary
  int scroll_ = 0;       // pixels of text scrolled out on the left
  std::string composition_;
  CInputMethodArea inputArea_;
};
