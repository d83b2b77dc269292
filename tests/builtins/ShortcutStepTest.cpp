// The play step's shortcut keys: a shortcut button uses its slot in the
// frame it is pressed, unless the cancel button (the camp menu's) was
// pressed too.

#include "BuiltinRig.h"
#include "game/world/ShortcutFixture.h"

namespace {

class ShortcutStepTest : public ShortcutTest, public CBuiltinCaller {};

TEST_F(ShortcutStepTest, AShortcutButtonUsesItsSlotUnlessCancelWasPressed) {
  g_CommonShortcuts[0].SetItem(Item(kPotion));
  hero->GetBag()->Add(Item(kPotion), 1);
  PressNow({SDL_SCANCODE_F1});
  Call("NormalProcess", {I(0)});
  EXPECT_NE(TakeItemUseEvent(Item(kPotion)), nullptr);

  Answer({"x"});  // the camp menu that the cancel button opens
  PressNow({SDL_SCANCODE_F1, SDL_SCANCODE_X});
  Call("NormalProcess", {I(0)});
  EXPECT_EQ(TakeItemUseEvent(Item(kPotion)), nullptr);
}

}  // namespace
