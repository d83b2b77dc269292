/*
 * Keeps one queue of item and magic uses, which callers append to and then empty by asking for a
 * particular record. The two kinds share the queue, and the virtual match methods keep an item
 * question from taking a magic event. The Detect functions turn a scenario id into a record first
 * and then take its event, so asking twice answers for two separate uses.
 */
#include "game/world/UseEvents.h"

#include <vector>

#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/WorldCalls.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"

namespace {

// Constant-initialised, so it outlives any static that clears it at exit.
std::vector<std::unique_ptr<CUseEvent>> g_UseEvents;

std::vector<std::unique_ptr<CUseEvent>>& Events() { return g_UseEvents; }

template <class Match>
std::unique_ptr<CUseEvent> TakeFirst(Match match) {
  auto& events = Events();
  for (auto it = events.begin(); it != events.end();) {
    // Checked before the match, so an event whose user is gone is dropped even when it concerns
    // another record. erase returns the next position, hence no increment here.
    if (!(*it)->GetUser()) {
      it = events.erase(it);
      continue;
    }
    if (match(**it)) {
      // Moved out first, because erase destroys whatever the slot still owns.
      std::unique_ptr<CUseEvent> taken = std::move(*it);
      events.erase(it);
      return taken;
    }
    ++it;
  }
  return nullptr;
}

template <class Record>
const Record* FindRecord(Record* head, int id) {
  if (id < 1 || !head) return nullptr;
  return static_cast<const Record*>(CNamedNode::FindById(head, id));
}

}  // namespace

// Handle 0 stands for no user; GetUser then gives null, and the next search to pass such an event
// drops it.
CUseEvent::CUseEvent(const CChara* user) : user_(user ? user->GetHandle() : 0) {}

CChara* CUseEvent::GetUser() const { return user_ ? FindCharaByHandle(user_) : nullptr; }

void AddItemUseEvent(const CChara* user, const CItemData* item) {
  Events().push_back(std::make_unique<CItemUseEvent>(user, item));
}

void AddMagicUseEvent(const CChara* user, const CMagicData* magic) {
  Events().push_back(std::make_unique<CMagicUseEvent>(user, magic));
}

std::unique_ptr<CUseEvent> TakeItemUseEvent(const CItemData* item) {
  return TakeFirst([item](const CUseEvent& e) { return e.MatchesItem(item); });
}

std::unique_ptr<CUseEvent> TakeMagicUseEvent(const CMagicData* magic) {
  return TakeFirst([magic](const CUseEvent& e) { return e.MatchesMagic(magic); });
}

CChara* DetectItemUse(int id) {
  const CItemData* item = g_Scenario ? FindRecord(g_Scenario->m_Items, id) : nullptr;
  if (!item) return nullptr;
  auto event = TakeItemUseEvent(item);
  // The event is destroyed on return, but the character is looked up by handle and not owned by
  // it.
  return event ? event->GetUser() : nullptr;
}

CChara* DetectMagicUse(int id) {
  const CMagicData* magic = g_Scenario ? FindRecord(g_Scenario->m_Magic, id) : nullptr;
  if (!magic) return nullptr;
  auto event = TakeMagicUseEvent(magic);
  return event ? event->GetUser() : nullptr;
}

// Events whose users are gone still count until a search passes them.
int CountUseEvents() { return static_cast<int>(Events().size()); }

void ClearUseEvents() {
  NoteWorldCall("ClearUseEvents");
  Events().clear();
}
