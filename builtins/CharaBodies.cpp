// The built-ins of characters, their bags, learning, ailments and user
// cells, and of item boxes. Every character argument is a handle resolved
// through the table of live characters: null, a stale handle, one of an
// earlier run or any other number gives the row's failure result. Record ids
// below 1 or without a record refuse the call the same way.

#include <cstdint>
#include <cstring>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/WorldArgs.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/ScenarioTable.h"
#include "scenario/SmallRecords.h"

namespace builtins {

namespace {

// Callers test the result for null before using it, which is how a bad item id becomes a refused
// call.
CItemData* ArgItem(int i) { return RecordOf<CItemData>(ScenarioTable::Items, ArgInt(i)); }

// Must come before each UniqueParam call: reads outside the range give 0, and writes there are
// dropped.
bool ValidCell(int index) { return index >= 0 && index < kUniqueParamCount; }

}  // namespace

void CreateCharaBody() {
  auto* data = RecordOf<CCharaData>(ScenarioTable::Charas, ArgInt(0));
  if (!data) return ReturnAddr(0);
  auto* chara = new CChara(data, ArgInt(1));
  // Taken before the possible delete, because it is still needed for the result afterwards. With a
  // nonzero handle the character stays alive when this returns.
  const std::uint32_t handle = chara->GetHandle();
  // A full table of live characters gives no handle: nothing could reach it.
  if (handle == 0) delete chara;
  ReturnAddr(handle);
}

void SetCharaNameBody() {
  if (CChara* c = ArgChara(0)) c->SetName(ArgString(1).GetText(), ArgString(2).GetText());
}

void SetCharaFaceBody() {
  if (CChara* c = ArgChara(0)) c->SetFace(ArgInt(1));
}

void InitItemBoxBody() { ReturnInt(CreateItemBox(ArgInt(0), ArgString(1).GetText(), ArgInt(2)) ? 1 : 0); }

void AddBoxItemBody() {
  CItemBag* box = FindItemBox(ArgInt(0));
  CItemData* item = ArgItem(1);
  const int count = ArgInt(2);
  // Add comes last in the chain, so a refused call leaves the box as it was; its result 0 means
  // success. A controlled character must exist although the item goes into the box.
  ReturnInt(box && item && count >= 1 && g_ControlledChara && box->Add(item, count) == 0 ? 1 : 0);
}

void AddBoxMoneyBody() {
  CItemBag* box = FindItemBox(ArgInt(0));
  const int amount = ArgInt(1);
  if (!box || amount < 1 || !g_ControlledChara) return ReturnInt(0);
  box->ChangeMoney(amount);
  ReturnInt(1);
}

void OpenItemBoxBody() {
  CItemBag* box = FindItemBox(ArgInt(0));
  if (!box || !g_ControlledChara) return ReturnInt(0);
  // The 1 returned next reports that the screen was opened, not what was moved in it.
  box->OpenBoxScreen(0, 0, g_ControlledChara);
  ReturnInt(1);
}

void GiveCharaItemBody() {
  CChara* c = ArgChara(0);
  CItemData* item = ArgItem(1);
  const int count = ArgInt(2);
  // The bag is tested separately from the character, since a valid handle may belong to one
  // without a bag.
  ReturnInt(c && c->GetBag() && item && count >= 1 && c->GetBag()->Add(item, count) == 0 ? 1 : 0);
}

void GiveCharaMoneyBody() {
  CChara* c = ArgChara(0);
  const int amount = ArgInt(1);
  if (!c || !c->GetBag() || amount < 1) return ReturnInt(0);
  c->GetBag()->ChangeMoney(amount);
  ReturnInt(1);
}

void GetCharaItemBody() {
  CChara* c = ArgChara(0);
  CItemData* item = ArgItem(1);
  // A result of 0 may mean none of the item or a refused call; scripts cannot tell them apart.
  ReturnInt(c && c->GetBag() && item ? c->GetBag()->Count(item) : 0);
}

void GetCharaMoneyBody() {
  CChara* c = ArgChara(0);
  ReturnInt(c && c->GetBag() ? c->GetBag()->GetMoney() : 0);
}

void TakeCharaItemBody() {
  CChara* c = ArgChara(0);
  CItemData* item = ArgItem(1);
  const int count = ArgInt(2);
  // All or nothing: asking for 5 from a bag with 3 returns 0 and leaves the 3 in place.
  if (!c || !c->GetBag() || !item || count < 1 || c->GetBag()->Count(item) < count) return ReturnInt(0);
  c->GetBag()->Remove(item, count);
  ReturnInt(1);
}

void TakeCharaMoneyBody() {
  CChara* c = ArgChara(0);
  const int amount = ArgInt(1);
  if (!c || !c->GetBag() || amount < 1 || c->GetBag()->GetMoney() < amount) return ReturnInt(0);
  // ChangeMoney adds a signed amount, so taking 30 passes -30. The balance test above keeps the
  // money from going below zero.
  c->GetBag()->ChangeMoney(-static_cast<std::int64_t>(amount));
  ReturnInt(1);
}

void CheckCharaEquipBody() {
  CChara* c = ArgChara(0);
  CItemData* item = ArgItem(1);
  // Gives a number of equipped pieces, not a yes or no.
  ReturnInt(c && item ? c->CountEquipped(item) : 0);
}

void CheckCharaMagicBody() {
  CChara* c = ArgChara(0);
  auto* magic = RecordOf<CMagicData>(ScenarioTable::Magic, ArgInt(1));
  ReturnInt(c && magic && c->KnowsMagic(magic) ? 1 : 0);
}

void CheckCharaSkillBody() {
  CChara* c = ArgChara(0);
  auto* skill = RecordOf<CSkillData>(ScenarioTable::Skills, ArgInt(1));
  ReturnInt(c && skill ? c->GetSkillLevel(skill) : 0);
}

void GainCharaMagicBody() {
  CChara* c = ArgChara(0);
  auto* magic = RecordOf<CMagicData>(ScenarioTable::Magic, ArgInt(1));
  // Refusal is -1 here, not 0; otherwise the result of GainMagic is passed on unchanged.
  ReturnInt(c && magic ? c->GainMagic(magic) : -1);
}

void GainCharaSkillBody() {
  CChara* c = ArgChara(0);
  auto* skill = RecordOf<CSkillData>(ScenarioTable::Skills, ArgInt(1));
  const int level = ArgInt(2);
  // Levels below 1 are refused before GainSkill is reached. Any nonzero fourth argument counts as
  // true.
  ReturnInt(c && skill && level >= 1 ? c->GainSkill(skill, level, ArgInt(3) != 0) : -1);
}

void GetCharaStatusBody() {
  CChara* c = ArgChara(0);
  ReturnFloat(c ? c->GetStatus(ArgInt(1)) : 0.0f);
}

void GetUniqueParamBody() {
  CChara* c = ArgChara(0);
  const int i = ArgInt(1);
  ReturnInt(c && ValidCell(i) ? c->UniqueParam(i) : 0);
}

void SetUniqueParamBody() {
  CChara* c = ArgChara(0);
  const int i = ArgInt(1);
  // UniqueParam returns a reference, so this assigns to the character's own cell.
  if (c && ValidCell(i)) c->UniqueParam(i) = ArgInt(2);
}

// The integer and float forms share the cells: a float is kept as its bits.
void GetUniqueParamFBody() {
  CChara* c = ArgChara(0);
  const int i = ArgInt(1);
  float value = 0.0f;
  // Copies the bits without converting the number. A cell set to 1.0 by SetUniqueParamF reads as
  // 1065353216 through GetUniqueParam, so a script must use the same form for both.
  if (c && ValidCell(i)) std::memcpy(&value, &c->UniqueParam(i), sizeof value);
  ReturnFloat(value);
}

void SetUniqueParamFBody() {
  CChara* c = ArgChara(0);
  const int i = ArgInt(1);
  const float value = ArgFloat(2);
  if (c && ValidCell(i)) std::memcpy(&c->UniqueParam(i), &value, sizeof value);
}

void GetCharaLevelBody() {
  CChara* c = ArgChara(0);
  ReturnInt(c ? c->GetLevel() : 0);
}

void GetCharaStatusExBody() {
  CChara* c = ArgChara(0);
  ReturnInt(c ? c->GetStatusEx(ArgInt(1)) : 0);
}

void GetCharaNameBody() {
  CChara* c = ArgChara(0);
  // Stays empty when the handle is refused, so the script gets an empty string.
  CString name;
  if (c) c->GetName(name, ArgInt(1) != 0);
  ReturnString(name);
}

void AddCharaDisorderBody() {
  CChara* c = ArgChara(0);
  auto* disorder = RecordOf<CDisorderData>(ScenarioTable::Disorders, ArgInt(1));
  ReturnInt(c && disorder && c->AddDisorder(disorder) ? 1 : 0);
}

void RemoveCharaDisorderBody() {
  CChara* c = ArgChara(0);
  const int id = ArgInt(1);
  if (!c) return ReturnInt(0);
  // Any negative id means all disorders, and this gives 1 even if there were none. It must precede
  // the record lookup, which refuses such ids. Id 0 is not negative, so it goes on to the lookup
  // and gives 0.
  if (id < 0) {
    c->ClearDisorders();
    return ReturnInt(1);
  }
  auto* disorder = RecordOf<CDisorderData>(ScenarioTable::Disorders, id);
  ReturnInt(disorder && c->RemoveDisorder(disorder) ? 1 : 0);
}

}  // namespace builtins
