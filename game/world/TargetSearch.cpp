/*
 * Gathers the characters standing in a cone before a searcher into the shared list g_Targets, and
 * writes a list of characters as option lines into a message window. A search rebuilds that list
 * from the map's characters and updates their highlight marks on the way, so pointers taken from
 * the earlier list must not be kept across it. The option writer takes whatever list head it is
 * given and uses the attribute writer for the bracketed part of a line.
 */
#include "game/world/TargetSearch.h"

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/Group.h"
#include "game/world/MapCharas.h"
#include "game/world/Sector.h"
#include "scenario/CharaData.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"

CCharaRef* g_Targets = nullptr;
CChara* g_DistanceRef = nullptr;

namespace {

// A neutral character (relation 1) fits side 1 alone, and a relation outside 0 to 2 fits no side,
// not even 1.
bool FitsSide(int relation, int side) {
  switch (relation) {
    case 0: return side == 0 || side == 1;
    case 1: return side == 1;
    case 2: return side == 1 || side == 2;
    default: return false;
  }
}

}  // namespace

void FindTargetsInCone(CChara* from, int side, float minimum, float maximum, float angle, int mark) {
  float px = 0, py = 0, pl = 0;
  from->GetPos(px, py, pl);
  delete g_Targets;
  // Cleared before the walk, so a search that finds nobody leaves null.
  g_Targets = nullptr;
  CListNode* last = nullptr;
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    CChara* c = e->GetChara();
    if (!c) continue;
    float qx = 0, qy = 0, ql = 0;
    c->GetPos(qx, qy, ql);
    double f = 0, s = 0;
    // Turns the map offset into the searcher's own axes, f ahead and s sideways. Facing 0 looks
    // towards smaller x: from x 5, a character at x 3 gives f = 2.
    switch (from->m_Variant & 3) {
      case 0: f = px - qx; s = py - qy; break;
      case 1: f = py - qy; s = qx - px; break;
      case 2: f = qx - px; s = qy - py; break;
      default: f = qy - py; s = px - qx; break;
    }
    if (!InSector(f, s, minimum, maximum, angle)) {
      c->highlight = 0;
      continue;
    }
    // Marked before the life and side tests, so characters those tests reject are highlighted too.
    c->highlight = mark;
    if (!c->IsAlive() || !FitsSide(from->GetRelationTo(c), side)) continue;
    auto* entry = new CCharaRef(0, c);
    if (last) {
      last->SetNext(entry);
    } else {
      g_Targets = entry;
    }
    last = entry;
  }
}

void PushAttributeNames(CMessageWindow* window, const CLinkNode* head) {
  const std::uint32_t text = CScenario::GetTextColor();
  bool written = false;
  for (const CLinkNode* link = head; link; link = link->GetNextLink()) {
    const auto* attribute = static_cast<const CAttributeData*>(link->Ref().GetTarget());
    if (!attribute) continue;
    // The flag, not the link's position, decides the comma, so a skipped first link leaves no
    // leading separator.
    if (written) window->PushString(", ", text, 0);
    window->PushString(attribute->GetName().GetText(), attribute->m_Color, 0);
    written = true;
  }
  if (!written) window->PushString("-", text, 0);
}

int PushCharaOptions(CCharaRef* head, CMessageWindow* window, const CChara* viewer) {
  static const char* const kRelationWords[] = {"友好", "中立", "敵対"};
  const std::uint32_t text = CScenario::GetTextColor();
  int count = 0;
  // The count advances in the loop header, so an entry without a character is counted although it
  // gets no option.
  for (CCharaRef* e = head; e; e = e->Next(), ++count) {
    CChara* c = e->GetChara();
    if (!c) continue;
    // Option values are ints: the character travels as its handle.
    window->PushOption(static_cast<int>(c->GetHandle()));
    window->PushString(FormatText("%s (", c->GetAlias().GetText()), text, 0);
    PushAttributeNames(window, c->GetData() ? c->GetData()->m_Attributes.Head() : nullptr);
    window->PushString(")\n", text, 0);
    window->SetIndent(4);
    const CGroup* group = c->GetGroup();
    const char* groupName = group && group->GetRecord() ? group->GetRecord()->GetName().GetText() : "-";
    const char* relation = "自分";
    if (c != viewer) {
      // Without a viewer the relation shown is the neutral one.
      const int r = viewer ? viewer->GetRelationTo(c) : 1;
      relation = r >= 0 && r <= 2 ? kRelationWords[r] : "";
    }
    window->PushString(FormatText("%s (%s)", groupName, relation), text, 0);
  }
  return count;
}
