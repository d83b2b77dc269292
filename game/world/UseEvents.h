#pragma once
// Use events: every use of an item and every cast of a magic posts one,
// naming the user and the record, so that a script can ask within the same
// frame whether a given item or magic was used, and by whom. Each event is
// taken at most once; the play step drops the rest at the start of the next
// frame.
//
// The user is kept as the character's checked handle, not its address: a
// character deleted after its use leaves no dangling event behind, and its
// events are never handed out.

#include <cstdint>
#include <memory>

class CChara;
class CItemData;
class CMagicData;

class CUseEvent {
 public:
  explicit CUseEvent(const CChara* user);
  virtual ~CUseEvent() = default;
  virtual bool MatchesItem(const CItemData*) const { return false; }
  virtual bool MatchesMagic(const CMagicData*) const { return false; }
  // The user while it still lives, else null.
  CChara* GetUser() const;

 private:
  std::uint32_t user_ = 0;
};

class CItemUseEvent : public CUseEvent {
 public:
  CItemUseEvent(const CChara* user, const CItemData* item) : CUseEvent(user), item_(item) {}
  bool MatchesItem(const CItemData* item) const override { return item == item_; }

 private:
  const CItemData* item_;
};

class CMagicUseEvent : public CUseEvent {
 public:
  CMagicUseEvent(const CChara* user, const CMagicData* magic) : CUseEvent(user), magic_(magic) {}
  bool MatchesMagic(const CMagicData* magic) const override { return magic == magic_; }

 private:
  const CMagicData* magic_;
};

// Appended at the end: events are found oldest first.
void AddItemUseEvent(const CChara* user, const CItemData* item);
void AddMagicUseEvent(const CChara* user, const CMagicData* magic);
// Unlinks and hands out the oldest matching event whose user still lives
// (events of deleted users met on the way are dropped); null when none.
std::unique_ptr<CUseEvent> TakeItemUseEvent(const CItemData* item);
std::unique_ptr<CUseEvent> TakeMagicUseEvent(const CMagicData* magic);
// The user of the oldest event for the item (magic) of that id, the event
// taken; null for an id below 1, an unknown id or no event.
CChara* DetectItemUse(int id);
CChara* DetectMagicUse(int id);
int CountUseEvents();

void ClearUseEvents();
