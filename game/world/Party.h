#pragma once
// Parties: named groups of registered characters that travel together,
// keyed by the scripts' keys. The member entries refer to the characters
// and own nothing. Clearing the registry drops only its entries; every
// party lives until shutdown, so characters of an earlier game keep valid
// party references.

#include "foundation/core/CString.h"
#include "foundation/core/KeyedNode.h"
#include "foundation/core/Savable.h"

class CChara;
class CCharaRef;
class CMessageWindow;

class CParty : public CSavable {
 public:
  explicit CParty(const char* name = "");
  ~CParty() override;
  CParty(const CParty&) = delete;
  CParty& operator=(const CParty&) = delete;

  // The name record, a has-members word and the members by registration.
  bool Load(CFileStream& stream) override;
  bool Save(CFileStream& stream) override;

  // Only CChara::SetParty with relinking calls these.
  void AddMember(CChara* chara);
  void RemoveMember(const CChara* chara);
  int CountMembers() const;
  CCharaRef* GetMembers() const { return members_; }
  // Fills the window with one option per member (its alias; the
  // highlighted member in the current-character colour and under the cursor
  // at first) and a cancel option, and lets the player choose. The chosen
  // member and its index, or null and -1 when cancelled.
  CChara* SelectMember(CMessageWindow* window, const CChara* highlighted, int* outIndex = nullptr);
  // Rests every member in list order.
  void InnRest();
  // The party menu at tile (x, y) (game/ui/PartyMenu.cpp); true when the
  // controlled character changed.
  bool PartyMenu(int x, int y);
  // The party's lines of the small status window (game/ui/StatusWindow.cpp).
  void DrawStatus(CMessageWindow* window);
  const CString& GetName() const { return name_; }

 private:
  CString name_;
  CCharaRef* members_ = nullptr;
};

class CPartyNode : public CKeyedNode {
 public:
  CPartyNode(int key, CParty* party) : CKeyedNode(key, party) {}
  CSavable* NewPayload() const override { return new CParty(); }
  CListNode* NewNode() const override { return new CPartyNode(0, nullptr); }
  CParty* GetParty() const { return static_cast<CParty*>(GetPayload()); }
};

extern CPartyNode* g_Parties;

// A key of 1 or more that no party has: a new empty party.
bool RegisterParty(int key, const char* name);
CParty* FindParty(int key);
// 0 when the party is not registered.
int PartyKeyOf(const CParty* party);
void ClearParties();
bool SaveParties(CFileStream& stream);
// Replaces the registry, then gives every registered character the party of
// its stored key (without relinking); a key that names no party refuses.
bool LoadParties(CFileStream& stream);
// Every party ever made (shutdown).
void DeletePartyObjects();
