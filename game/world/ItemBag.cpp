/*
 * Keeps item stacks, money and a running load that changes with each addition and removal instead
 * of being summed from the stacks. Add checks room and number range before it touches anything,
 * while Put skips those checks; both end in AddUnchecked, which alone creates stacks during play.
 * The bag owns its stacks but not the items they refer to.
 */
#include "game/world/ItemBag.h"

#include <algorithm>
#include <limits>

#include "foundation/core/FileStream.h"
#include "game/world/EntryLists.h"
#include "game/world/ItemStack.h"
#include "game/world/WorldNumbers.h"
#include "scenario/ItemData.h"

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

bool FitsInt(std::int64_t v) { return v >= kIntMin && v <= kIntMax; }

}  // namespace

CItemBag::CItemBag(const char* name, int capacity, bool isBox)
    : name_(name), isBox_(isBox ? 1 : 0), capacity_(capacity), baseCapacity_(isBox ? -1 : capacity) {}

CItemBag::~CItemBag() { delete stacks_; }

CItemStack* CItemBag::FindStack(const CItemData* item) const {
  return static_cast<CItemStack*>(CEntryRefNode::Find(stacks_, item));
}

int CItemBag::Add(CItemData* item, int count) {
  if (!item || count < 1) return 1;
  const std::int64_t weight = static_cast<std::int64_t>(item->m_Weight) * count;
  // With capacity 100 and load 90, two items of weight 4 fit (8 of 10) and three do not (12). Put
  // can push the load past the capacity; the room is then negative and even a weightless item is
  // refused.
  if (weight > static_cast<std::int64_t>(capacity_) - load_) return 1;
  CItemStack* stack = FindStack(item);
  const std::int64_t held = stack ? stack->GetCount() : 0;
  if (!FitsInt(held + count) || !FitsInt(load_ + weight)) return 1;
  AddUnchecked(item, count, weight);
  return 0;
}

void CItemBag::Put(CItemData* item, int count) {
  if (!item || count < 1) return;
  AddUnchecked(item, count, static_cast<std::int64_t>(item->m_Weight) * count);
}

void CItemBag::AddUnchecked(CItemData* item, std::int64_t count, std::int64_t weight) {
  load_ = ClampToInt(load_ + weight);
  if (CItemStack* stack = FindStack(item)) {
    // Changing a count leaves the name order as it was, so only a new stack needs the sort below.
    stack->SetCount(ClampToInt(stack->GetCount() + count));
    return;
  }
  auto* stack = new CItemStack(item);
  stack->SetCount(ClampToInt(count));
  CListNode* head = CListNode::Append(stacks_, stack);
  // Sorting may move another stack to the front, hence the local head that is stored back
  // afterwards.
  CListNode::Sort(&head, nullptr);
  stacks_ = static_cast<CItemStack*>(head);
}

int CItemBag::Remove(CItemData* item, int count) {
  int index = 0;
  CItemStack* stack = static_cast<CItemStack*>(CEntryRefNode::Find(stacks_, item, &index));
  if (!item || !stack) return 1;
  // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when its
  // bounds cross. With 3 held, a count of 5 takes 3 and a count of 0 takes 1.
  const int n = std::clamp(count, 1, std::max(1, stack->GetCount()));
  load_ = ClampToInt(load_ - static_cast<std::int64_t>(item->m_Weight) * n);
  if (stack->GetCount() > n) {
    stack->SetCount(stack->GetCount() - n);
  } else {
    stacks_ = static_cast<CItemStack*>(CListNode::RemoveAt(stacks_, index));
  }
  return 0;
}

int CItemBag::Count(const CItemData* item) const {
  const CItemStack* stack = item ? FindStack(item) : nullptr;
  return stack ? stack->GetCount() : 0;
}

void CItemBag::ChangeMoney(std::int64_t delta) { money_ = ClampToInt(money_ + delta); }

bool CItemBag::Load(CFileStream& stream) {
  DeleteList(stacks_);
  cursor_ = 0;
  if (!name_.Load(stream) || !stream.Read(&isBox_, 1) || !stream.ReadInt(money_) || !stream.ReadInt(load_) ||
      !stream.ReadInt(capacity_) || !stream.ReadInt(baseCapacity_)) {
    return false;
  }
  if (!CListNode::LoadList(stream, &stacks_, [] { return new CItemStack(); })) return false;
  for (CItemStack* stack = stacks_; stack; stack = stack->Next()) {
    // Checked before the filter, so a bad count fails the load even on a stack whose item is
    // unknown. LoadEntryList would have dropped that stack unseen.
    if (stack->GetCount() < 1) return false;
  }
  CNamedNode* items = ScenarioTableHead(ScenarioTable::Items);
  stacks_ = FilterEntries(stacks_, [items](CItemStack* stack) { return stack->Resolve(items) != nullptr; });
  return true;
}

bool CItemBag::Save(CFileStream& stream) {
  return name_.Save(stream) && stream.Write(&isBox_, 1) && stream.WriteInt(money_) && stream.WriteInt(load_) &&
         stream.WriteInt(capacity_) && stream.WriteInt(baseCapacity_) && CListNode::SaveList(stream, stacks_);
}
