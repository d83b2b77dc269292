// The detail windows of a learned magic and a learned skill: the magic
// menu, the skill list, the books and the level-ups show them.

#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/LearnedEntries.h"
#include "game/world/LearnedListings.h"
#include "game/world/MagicText.h"
#include "game/world/WorldCalls.h"

namespace {

constexpr int kDetailWidth = 20;
constexpr int kDetailHeight = 20;

// Without follow and without arrows only the first page is in view; the
// help texts are written to fit it.
template <class Fill>
void ShowDetailWindow(int x, int y, Fill&& fill) {
  CMessageWindow window;
  window.Init(x, y, kDetailWidth, kDetailHeight, kWindowTranslucent);
  window.Open();
  fill(window);
  window.Message(false);
  window.Close();
}

}  // namespace

void CMagicEntry::ShowDetail(int x, int y, CChara* chara) {
  NoteCharaCall("MagicDetail", chara);
  const CMagicData* magic = GetMagic();
  if (!magic || !chara) return;
  ShowDetailWindow(x, y, [&](CMessageWindow& window) {
    DescribeMagic(&window, *magic, chara, chara->GetLevel(), chara->GetStatus(kMagicPower));
  });
}

void CSkillEntry::ShowDetail(int x, int y, CChara* chara) {
  NoteCharaCall("SkillDetail", chara);
  const CSkillData* skill = GetSkill();
  if (!skill || !chara) return;
  ShowDetailWindow(x, y, [&](CMessageWindow& window) { DescribeSkill(&window, *skill, GetLevel(), *chara); });
}
