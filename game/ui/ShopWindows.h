#pragma once
// What the shop and the inn share: the counter (the face, the greeting and
// the command menu) and the values of a command menu's choices by index.

#include <vector>

#include "game/kit/MessageWindow.h"

class CShopCounter {
 public:
  // Draws the face window at tile (22, 0) for a face of 1 or more, shows
  // the greeting at once and opens the command menu.
  CShopCounter(const char* greeting, int face);
  CShopCounter(const CShopCounter&) = delete;
  CShopCounter& operator=(const CShopCounter&) = delete;

  CMessageWindow& Menu() { return menu_; }
  // Closes the menu, the greeting and the face, putting back the screen.
  // Without it the windows are dropped as they are.
  void Close();

 private:
  CMessageWindow face_;
  bool faceShown_;
  CMessageWindow greeting_;
  CMessageWindow menu_;
};

// The command value behind each choice of a menu, pushed in order.
class CChoiceValues {
 public:
  // An option with the text, left-aligned, in the text colour.
  void Push(CMessageWindow& menu, int value, const char* text);
  // Only the option; the caller writes its line.
  void PushOption(CMessageWindow& menu, int value);
  int Count() const { return static_cast<int>(values_.size()); }
  // The value of the chosen index; the last choice's for anything else.
  int At(int index) const;

 private:
  std::vector<int> values_;
};
