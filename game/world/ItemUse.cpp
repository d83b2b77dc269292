/*
 * Carries out the use of an item by its kind: books teach, magic tools cast, and consumables go to
 * UseConsumable. The item is not removed here; the returned bits tell the caller to close the
 * menus or to remove one. A use event is added only after success. The result 0 covers refusals,
 * but also a successfully read book that is not consumed. The refusal window and the icon drawing
 * also serve the consumables.
 */
#include "game/world/ItemUse.h"

#include "foundation/core/Format.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/SoundEffects.h"
#include "game/kit/GameSheets.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/ItemConsumable.h"
#include "game/world/LearnedEntries.h"
#include "game/world/MagicCast.h"
#include "game/world/UseEvents.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kIconLarge = 2;

// The learning announcement at (x, 1), drawn without waiting; the detail
// window that follows waits for the key.
template <class ShowDetail>
void AnnounceLearning(const CItemData& item, const char* text, int x, ShowDetail&& showDetail) {
  WaitFromLastFrame(200);
  PlaySoundEffect(item.m_Sound, false);
  CMessageWindow window;
  window.Init(x, 1, 20, 3, kWindowTranslucent);
  window.Open();
  window.PushString(text, CScenario::GetTextColor(), 0);
  window.Render();
  showDetail();
  window.Close();
}

int UseMagicBook(const CMagicBookData& book, int x, int y, CChara* user) {
  auto* magic = static_cast<CMagicData*>(book.m_Magic.GetTarget());
  if (!magic) return 0;
  const char* name = magic->GetName().GetText();
  // GainMagic both checks and teaches, so after 0 the magic is already learned. Every code without
  // its own case gets the message about the level.
  switch (user->GainMagic(magic)) {
    case 0: break;
    case 2: ShowItemRefusal(book, FormatText("%s\n必要%sが不足しています。", name, CScenario::GetTermSkill()), x, y); return 0;
    case 4: ShowItemRefusal(book, FormatText("%s\n既に習得しています。", name), x, y); return 0;
    default:
      ShowItemRefusal(book, FormatText("%s\n必要%sに達していません。", name, CScenario::GetTermLevel()), x, y);
      return 0;
  }
  const char* text = FormatText("%sは%s『%s』を習得しました。", user->GetAlias().GetText(), CScenario::GetTermMagic(), name);
  AnnounceLearning(book, text, x, [&] {
    // The entry exists only since GainMagic succeeded, so it is looked up at this point; if none
    // is found, the detail window is skipped.
    if (auto* entry = static_cast<CMagicEntry*>(CEntryRefNode::Find(user->GetMagic(), magic))) entry->ShowDetail(x, 6, user);
  });
  AddItemUseEvent(user, &book);
  // Books never set the close-menus bit, unlike tools and consumables.
  return book.m_Consumed ? kItemRemoveOne : 0;
}

int UseSkillBook(const CSkillBookData& book, int x, int y, CChara* user) {
  auto* skill = static_cast<CSkillData*>(book.m_Skill.GetTarget());
  if (!skill) return 0;
  const char* name = skill->GetName().GetText();
  const int level = book.m_Level;
  const char* refusal = nullptr;
  // The codes are those of GainMagic plus 5, for a lower rank that has to be learned first. The
  // level takes part because one skill has several ranks.
  switch (user->GainSkill(skill, level, book.m_MaySkip != 0)) {
    case 0: break;
    case 2: refusal = FormatText("%s(%d)\n必要%sが不足しています。", name, level, CScenario::GetTermSkill()); break;
    case 4: refusal = FormatText("%s(%d)\n既に習得しています。", name, level); break;
    case 5: refusal = FormatText("%s(%d)\n下位%sの習得が必要です。", name, level, CScenario::GetTermSkillRank()); break;
    default: refusal = FormatText("%s(%d)\n必要%sに達していません。", name, level, CScenario::GetTermLevel()); break;
  }
  if (refusal) {
    ShowItemRefusal(book, refusal, x, y);
    return 0;
  }
  const char* text =
      FormatText("%sは%s『%s(%d)』を習得しました。", user->GetAlias().GetText(), CScenario::GetTermSkill(), name, level);
  AnnounceLearning(book, text, x, [&] {
    if (auto* entry = static_cast<CSkillEntry*>(CEntryRefNode::Find(user->GetSkills(), skill))) entry->ShowDetail(x, 6, user);
  });
  AddItemUseEvent(user, &book);
  return book.m_Consumed ? kItemRemoveOne : 0;
}

int UseMagicTool(const CMagicToolData& tool, CChara* user) {
  auto* magic = static_cast<CMagicData*>(tool.m_Magic.GetTarget());
  if (!magic) return 0;
  // A cast that does not take place returns before the event and the remove-one bit, so the tool
  // is not used up.
  if (!ExecuteMagic(*magic, 0, 0, user, tool.m_Level, static_cast<float>(tool.m_Power), true)) return 0;
  AddItemUseEvent(user, &tool);
  return tool.m_Consumed ? kItemUsedCloseMenus | kItemRemoveOne : kItemUsedCloseMenus;
}

}  // namespace

bool DrawItemIcon(const CItemData& item, CMessageWindow* window, int x, int y) {
  // Returns before Init, so callers may close the window only when the result is true.
  if (item.m_PictureSize == 0) return false;
  window->Init(x, y, 8, 8, kWindowTranslucent);
  window->Open();
  // The picture layer cuts the source rectangle, so an icon position
  // outside the sheet copies only what lies inside it.
  if (item.m_PictureSize == kIconLarge) {
    // Both sizes share one centre: 16 + 128 + 16 and 48 + 64 + 48 each make 160. Any non-zero size
    // other than the large one is drawn as 64 by 64.
    g_ItemSheet.PlainStamp(&window->Picture(), 16, 16, item.m_PictureX, item.m_PictureY, 128, 128);
  } else {
    g_ItemSheet.PlainStamp(&window->Picture(), 48, 48, item.m_PictureX, item.m_PictureY, 64, 64);
  }
  window->Render();
  return true;
}

int UseItem(CItemData& item, int x, int y, CChara* user) {
  if (!user) return 0;
  switch (item.GetKind()) {
    // Kind 0 has no effect of its own; its use consists of the event and the closing of the menus.
    case 0:
      AddItemUseEvent(user, &item);
      return kItemUsedCloseMenus;
    case 4: return UseConsumable(static_cast<CConsumableData&>(item), x, y, user);
    case 5: return UseMagicBook(static_cast<CMagicBookData&>(item), x, y, user);
    case 6: return UseSkillBook(static_cast<CSkillBookData&>(item), x, y, user);
    case 7: return UseMagicTool(static_cast<CMagicToolData&>(item), user);
    default: return 0;  // equipment is worn or attached, not used
  }
}

void ShowItemRefusal(const CItemData& item, const char* text, int x, int y) {
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent);
  window.Open();
  CMessageWindow icon;
  // The offset of 22 puts the icon to the right of the text window, which is 20 wide.
  const bool shown = DrawItemIcon(item, &icon, x + 22, y);
  window.PushString(text, CScenario::GetTextColor(), 0);
  window.Message(true);
  if (shown) icon.Close();
  window.Close();
}
