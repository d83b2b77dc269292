// The status screen of a character: everything the player may want to know
// about it in one scrolling window, with its face beside it. The camp menu,
// the party menu and every level-up of the player's side show it.

#include <cstdarg>
#include <cstdio>

#include "game/ui/StatusScreen.h"

#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/Compass.h"
#include "game/world/DisorderEntry.h"
#include "game/world/Group.h"
#include "game/world/ItemBag.h"
#include "game/world/Party.h"
#include "game/world/TargetSearch.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/CharaData.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"

namespace {

// Terms and names reach the text only as arguments, and a long one is cut at
// the buffer rather than run past it.
void PushFormatted(CMessageWindow& window, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PushFormatted(CMessageWindow& window, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  window.PushString(text, CScenario::GetTextColor(), 0);
}

// A value and its hundredths as the bar counts them; huge or damaged values
// saturate instead of overflowing.
int Hundredths(double value) { return SaturateToInt(value * 100.0 + 0.5); }

// "term: current/maximum" with the base and bonus when they differ, and its bar.
void PushGauge(CMessageWindow& window, const char* term, float current, float maximum, float base, int style) {
  if (maximum == base) {
    PushFormatted(window, "\n%s: %.1f/%.1f\n", term, current, maximum);
  } else {
    PushFormatted(window, "\n%s: %.1f/%.1f (%.1f%+.1f)\n", term, current, maximum, base,
                  static_cast<double>(maximum) - base);
  }
  window.SetGraph(20, 2, style, Hundredths(current), Hundredths(maximum));
}

// "term: value", with the base and bonus when they differ; the unit follows
// the value.
void PushValue(CMessageWindow& window, const char* term, float value, float base, const char* unit) {
  if (value == base) {
    PushFormatted(window, "\n%s: %.1f%s", term, value, unit);
  } else {
    PushFormatted(window, "\n%s: %.1f%s (%.1f%+.1f)", term, value, unit, base, static_cast<double>(value) - base);
  }
}

void PushHeader(CMessageWindow& window, const CChara& chara) {
  window.SetAlign(1);
  window.PushString(chara.GetName().GetText(), CScenario::GetTextColor(), 0);
  window.PushString("\n", CScenario::GetTextColor(), 0);
  window.SetAlign(0);
  PushFormatted(window, "%s: %d", CScenario::GetTermLevel(), chara.GetLevel());

  // The experience bar runs from this level's threshold to the next one; at
  // the level limit both are the same and the bar shows full.
  double e0 = 0.0, e1 = 0.0;
  if (const CCharaData* data = chara.GetData()) {
    const int limit = chara.GetMaxLevel();
    const int level = chara.GetLevel();
    e0 = SaturateToFloat(data->m_Growth[kCurveExperience].ValueAt(level, limit));
    e1 = SaturateToFloat(data->m_Growth[kCurveExperience].ValueAt(level < limit ? level + 1 : level, limit));
  }
  const double experience = chara.GetStatus(kExperience);
  PushFormatted(window, "\n%s: %.1f/%.1f\n", CScenario::GetTermExp(), experience, e1);
  window.SetGraph(20, 2, 0, Hundredths(experience - e0), Hundredths(e1 - e0));
}

void PushGauges(CMessageWindow& window, const CChara& chara) {
  const struct {
    const char* term;
    int current;
    int style;
  } gauges[] = {{CScenario::GetTermActionGauge(), kAction, 1},
                {CScenario::GetTermLifeGauge(), kLife, 2},
                {CScenario::GetTermMagicGauge(), kMagic, 3}};
  for (const auto& g : gauges) {
    PushGauge(window, g.term, chara.GetStatus(g.current), chara.GetStatus(g.current + 1),
              chara.GetStatus(g.current + 2), g.style);
  }
}

void PushValues(CMessageWindow& window, const CChara& chara) {
  const CItemBag* bag = chara.GetBag();
  PushFormatted(window, "\n%s: %d%s", CScenario::GetTermMoney(), bag ? bag->GetMoney() : 0,
                CScenario::GetTermMoneyUnit());
  const struct {
    const char* term;
    int value;
    int base;
  } values[] = {{CScenario::GetTermAttack(), kAttack, kAttackBase},
                {CScenario::GetTermDefense(), kDefense, kDefenseBase},
                {CScenario::GetTermMagicPower(), kMagicPower, kMagicPowerBase},
                {CScenario::GetTermMagicDefense(), kMagicDefense, kMagicDefenseBase}};
  for (const auto& v : values) PushValue(window, v.term, chara.GetStatus(v.value), chara.GetStatus(v.base), "");
}

void PushConditions(CMessageWindow& window, const CChara& chara) {
  const std::uint32_t text = CScenario::GetTextColor();
  PushFormatted(window, "\n%s: ", CScenario::GetTermAttribute());
  PushAttributeNames(&window, chara.GetData() ? chara.GetData()->m_Attributes.Head() : nullptr);
  PushFormatted(window, "\n%s: ", CScenario::GetTermCondition());
  if (!chara.IsAlive() && !chara.IsOnCell()) {
    window.PushString(CScenario::GetTermKnockedOut(), text, 0);
  } else {
    CDisorderEntry::PushNames(chara.GetDisorders(), &window);
  }
  const CGroup* group = chara.GetGroup();
  const CGroupData* record = group ? group->GetRecord() : nullptr;
  PushFormatted(window, "\n%s: %s", CScenario::GetTermGroup(), record ? record->GetName().GetText() : "");
  const CParty* party = chara.GetParty();
  PushFormatted(window, "\n%s: %s", CScenario::GetTermParty(), party ? party->GetName().GetText() : "");
}

void PushRates(CMessageWindow& window, const CChara& chara) {
  PushValue(window, CScenario::GetTermSpeed(), chara.GetStatus(kSpeed), chara.GetStatus(kSpeedBase), "/秒");
  const float rate = chara.GetStatus(kHitRate);
  const float base = chara.GetStatus(kHitRateBase);
  if (rate == base) {
    PushFormatted(window, "\n%s: %.1f%%", CScenario::GetTermHitRate(), rate);
  } else {
    // The second factor is the weapon's own hit percentage.
    PushFormatted(window, "\n%s: %.1f%% (%.1f%%*%.1f%%)", CScenario::GetTermHitRate(), rate, base,
                  static_cast<double>(rate) * 100.0 / base);
  }
  PushFormatted(window, "\n%s: %.1f%%", CScenario::GetTermMagicHitRate(), chara.GetStatus(kMagicHitRate));
  PushFormatted(window, "\n%s: %d", CScenario::GetTermKillCount(), chara.GetStatusEx(0));
  PushFormatted(window, "\n%s: %d", CScenario::GetTermKnockedOutCount(), chara.GetStatusEx(1));
}

}  // namespace

void PushStatusLines(CMessageWindow& window, const CChara& chara) {
  PushHeader(window, chara);
  PushGauges(window, chara);
  PushValues(window, chara);
  PushConditions(window, chara);
  PushRates(window, chara);
}

void ShowStatusScreen(CChara& chara, int x, int y) {
  CMessageWindow window;
  window.Init(x, y, 20, 20, kWindowTranslucent | kWindowArrows);
  PushStatusLines(window, chara);
  window.Open();
  CMessageWindow face;
  const bool faceShown = DrawFaceWindow(&face, x + 22, y, chara.GetFace());
  // Without follow the first page, which names the character, stays in
  // view; the rest is read with the scroll buttons.
  window.Message(false);
  if (faceShown) face.Close();
  window.Close();
}
