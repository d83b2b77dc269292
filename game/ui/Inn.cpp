// The inn screen: the command menu with the night's price and the save
// entry, the rest and the night between two transitions.

#include <cstdint>
#include <string>

#include "foundation/core/CString.h"
#include "foundation/core/Format.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/SoundEffects.h"
#include "game/ui/SaveMenus.h"
#include "game/ui/Shop.h"
#include "game/ui/ShopWindows.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/Party.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

int g_InnMenuCursor = 0;

namespace {

enum Command { kLeave = 0, kStay = 1, kSave = 2 };

constexpr int kTransitionCrossFade = 2;
constexpr int kNightFrames = 15;

std::uint32_t Text() { return CScenario::GetTextColor(); }

void ShowMoneyShort() {
  CMessageWindow window;
  window.Init(1, 8, 20, 5, kWindowTranslucent);
  window.Open();
  window.PushString(FormatText("%sが不足しています。", CScenario::GetTermMoney()), Text(), 0);
  window.Message(true);
  window.Close();
}

// To black, the rest sound to its end, then from black to the map at the
// controlled character.
void PassTheNight(const CChara& chara, const char* restSound) {
  SaveScreenTo(2);
  g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0);
  SuspendBgm();
  ScreenTransition(kTransitionCrossFade, kNightFrames);
  PlaySoundEffect(CString(restSound), true);
  SaveScreenTo(2);
  chara.CenterCamera();
  CenterCameraOnCell(g_CameraCellX, g_CameraCellY, g_CameraCellLevel);
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  ScreenTransition(kTransitionCrossFade, kNightFrames);
  ResumeBgm();
}

}  // namespace

int ExecuteInn(const char* greeting, const char* restSound, int price, int canSave, int face) {
  CChara* chara = g_ControlledChara;
  if (!chara || !chara->GetBag()) return 0;
  CItemBag& bag = *chara->GetBag();
  CShopCounter counter(greeting, face);
  for (;;) {
    CMessageWindow& menu = counter.Menu();
    menu.Clear();
    menu.PushString("どうしますか？", Text(), 0);
    CParty* party = chara->GetParty();
    const std::int64_t members = party ? party->CountMembers() : 1;
    // The whole number, even beyond what the money can ever hold.
    const std::int64_t cost = static_cast<std::int64_t>(price) * members;
    CChoiceValues values;
    if (price >= 0) {
      values.Push(menu, kStay, "宿泊\n");
      menu.SetAlign(2);
      menu.PushString(FormatText("%lld%s", static_cast<long long>(cost), CScenario::GetTermMoneyUnit()),
                      bag.GetMoney() >= cost ? CScenario::GetColorEnough() : CScenario::GetColorLacking(), 0);
    }
    if (canSave != 0) values.Push(menu, kSave, "セーブ");
    values.Push(menu, kLeave, CScenario::GetTermCancel());
    const int index = menu.Select(g_InnMenuCursor, values.Count() - 1, nullptr, 0);
    const int command = values.At(index);
    if (command == kLeave) break;
    g_InnMenuCursor = index;
    if (command == kSave) {
      RunSaveMenu(1, 1);
      continue;
    }
    if (bag.GetMoney() < cost) {
      ShowMoneyShort();
      continue;
    }
    bag.ChangeMoney(-cost);
    if (party) {
      party->InnRest();
    } else {
      chara->InnRest();
    }
    // The map is drawn anew, so the windows go without putting back what
    // lay under them.
    PassTheNight(*chara, restSound);
    return 1;
  }
  counter.Close();
  return 1;
}
