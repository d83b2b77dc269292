/*
 * Opens and closes the windows of a counter, and records each option's value as it is pushed so
 * that a selected index can be turned back into a command.
 */
#include "game/ui/ShopWindows.h"

#include "game/world/Compass.h"
#include "scenario/Scenario.h"

CShopCounter::CShopCounter(const char* greeting, int face) : faceShown_(DrawFaceWindow(&face_, 22, 0, face)) {
  greeting_.Init(0, 0, 20, 5, kWindowTranslucent);
  greeting_.Open();
  greeting_.PushString(greeting, CScenario::GetTextColor(), 0);
  greeting_.Render();
  menu_.Init(0, 7, 10, 5, kWindowTranslucent);
  menu_.Open();
}

void CShopCounter::Close() {
  menu_.Close();
  greeting_.Close();
  if (faceShown_) face_.Close();
}

void CChoiceValues::PushOption(CMessageWindow& menu, int value) {
  menu.PushOption(value);
  menu.SetAlign(0);
  values_.push_back(value);
}

void CChoiceValues::Push(CMessageWindow& menu, int value, const char* text) {
  PushOption(menu, value);
  menu.PushString(text, CScenario::GetTextColor(), 0);
}

int CChoiceValues::At(int index) const {
  // With values 1, 2, 0, an index of -1 or 3 gives 0, so callers should push cancel last.
  if (index < 0 || index >= Count()) return values_.empty() ? 0 : values_.back();
  return values_[index];
}
