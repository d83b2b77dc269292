#pragma once
// The one container of the game world: stacks of items in name order, money
// and a weight account. Every character owns one; every item box is one with
// its box flag set.
//
// Counts, weights and money are computed in 64 bits: an addition whose new
// count, load or money would not fit a signed 32-bit value is refused (items)
// or stops at the largest value (money).

#include <cstdint>

#include "foundation/core/CString.h"
#include "foundation/core/Savable.h"

class CItemData;
class CItemStack;
class CChara;
class CMessageWindow;

class CItemBag : public CSavable {
 public:
  // An empty bag; a box's base capacity is -1, a character's the capacity.
  CItemBag(const char* name, int capacity, bool isBox);
  ~CItemBag() override;
  CItemBag(const CItemBag&) = delete;
  CItemBag& operator=(const CItemBag&) = delete;

  // 0 when added, 1 when refused: a count below 1, more weight than the bag
  // has room for, or a count or load beyond the 32-bit range.
  int Add(CItemData* item, int count);
  // Adds without the weight check, for items whose weight the caller has
  // already accounted for (what comes off a character when it equips).
  void Put(CItemData* item, int count);
  // 0 when removed (count clamped to 1 .. held), 1 when there is no stack.
  int Remove(CItemData* item, int count);
  // The count held; 0 when there is no stack.
  int Count(const CItemData* item) const;
  // Money += delta, stopping at the ends of the signed 32-bit range.
  void ChangeMoney(std::int64_t delta);

  // The record: name, box flag byte, money, load, capacity, base capacity,
  // has-items word and the stacks. Loading refuses a stack count below 1 and
  // drops stacks whose item id names no item; the stored load is kept.
  bool Load(CFileStream& stream) override;
  bool Save(CFileStream& stream) override;

  const CString& GetName() const { return name_; }
  void SetName(const char* name) { name_ = name; }
  bool IsBox() const { return isBox_ != 0; }
  int GetMoney() const { return money_; }
  int GetLoad() const { return load_; }
  int GetCapacity() const { return capacity_; }
  void SetCapacity(int capacity) { capacity_ = capacity; }
  int GetBaseCapacity() const { return baseCapacity_; }
  int GetCursor() const { return cursor_; }
  void SetCursor(int cursor) { cursor_ = cursor; }
  CItemStack* GetStacks() const { return stacks_; }

  // The item screens (game/ui), at tile positions.
  // The load line with its bar and the money line.
  void PushStatusLines(CMessageWindow* window);
  // 1 when a use ended the menu and asks the caller to end too, else 0.
  int ItemMenu(int x, int y, CItemBag* other, CChara* chara, int filter);
  // The exchange screen between this bag (a box or another member's bag)
  // and the character's bag.
  void OpenBoxScreen(int x, int y, CChara* chara);
  void TransferMoney(int x, int y, CItemBag* to);
  // The sell screen of a shop, rate in percent; gives 0.
  int SellMenu(int x, int y, int rate);

 private:
  CItemStack* FindStack(const CItemData* item) const;
  void AddUnchecked(CItemData* item, std::int64_t count, std::int64_t weight);

  CString name_;
  std::uint8_t isBox_ = 0;
  std::int32_t money_ = 0;
  std::int32_t load_ = 0;
  std::int32_t capacity_ = 0;
  std::int32_t baseCapacity_ = 0;
  std::int32_t cursor_ = 0;  // not saved
  CItemStack* stacks_ = nullptr;
};
