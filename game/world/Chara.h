#pragma once
// A character: made from a character template at a level, and from then on
// living by itself. Its status follows from the template's growth curves at
// its level plus fixed bonuses, equipment and ailments; it carries a bag,
// learned magic and skills, equipment slots, 256 script parameters and ten
// personal shortcut slots, and saves itself field by field.
//
// The character is a map element (its position part) and a save payload of
// the keyed registries. Every character gets a script handle for its whole
// life (CharaHandles.h); deleting it clears every pointer another live
// character holds to it.

#include <cstdint>

#include "foundation/core/CString.h"
#include "foundation/core/Savable.h"
#include "game/world/CharaStatus.h"
#include "game/world/Shortcut.h"
#include "scenario/MapElement.h"

class CCharaData;
class CCharaRef;
class CCharaCommand;
class CDisorderData;
class CDisorderEntry;
class CEquipItemSlotLink;
class CEquipSlot;
class CGroup;
class CItemBag;
class CItemData;
class CMagicData;
class CMessageWindow;
class CPopupText;
class CWeaponData;
class CNamedNode;
class CMagicEntry;
class CParty;
class CSkillData;
class CSkillEntry;
class CSkillRequirement;

inline constexpr int kUniqueParamCount = 256;

class CChara : public CMapElement, public CSavable {
 public:
  // From a template at a level (clamped to 1 .. the template's limit); a
  // null template makes the blank character the loaders fill.
  CChara(CCharaData* data, int level);
  ~CChara() override;
  CChara(const CChara&) = delete;
  CChara& operator=(const CChara&) = delete;

  // A new character with this one's map-element fields, nothing else.
  CListNode* Clone() const override;

  // The save record (1361 bytes plus the texts and 16, 12, 8, 24 and 12 per
  // ailment, stack, magic, slot and skill). Loading reads into a blank
  // character and refuses (false) a record that does not fit the open
  // scenario: an unknown template, a faction key, an unknown slot record, a
  // slot out of place or a stack count below 1. Unknown ids inside the lists
  // are dropped; the loaded values are used as stored.
  bool Load(CFileStream& stream) override;
  bool Save(CFileStream& stream) override;

  void GetName(CString& out, bool alias) const { out = alias ? alias_ : name_; }
  const CString& GetName() const { return name_; }
  const CString& GetAlias() const { return alias_; }
  // An empty alias becomes the name; the bag takes the alias as its name.
  void SetName(const char* name, const char* alias);
  void SetGroup(CGroup* group) { group_ = group; }
  CGroup* GetGroup() const { return group_; }
  // With relink the character leaves the old party's member list and joins
  // the new one, so reference and list agree; without, only the reference
  // (loading, where the lists are read as stored).
  void SetParty(CParty* party, bool relink);
  CParty* GetParty() const { return party_; }
  // The party key a loaded record named; the party loader resolves it.
  int GetStoredPartyKey() const { return partyKey_; }
  // 0 ally, 1 neutral, 2 enemy, between the root summoners: the party first,
  // then the factions.
  int GetRelationTo(const CChara* other) const;
  // The controlled character and the members of its party.
  bool IsPlayerSide() const;
  bool IsRegistered() const { return registered_ != 0; }
  void SetRegistered(bool on) { registered_ = on ? 1 : 0; }
  // Cures the ailments that rest cures, refills the gauges and stands the
  // character right behind the controlled character on its cell.
  void InnRest();
  int GetMaxLevel() const;
  int GetLevel() const { return level_; }
  int GetFace() const { return face_; }
  void SetFace(int face) { face_ = face; }
  CCharaData* GetData() const { return data_; }
  // The script handle (0 when the table of live characters was full).
  std::uint32_t GetHandle() const;

  // The status value of an index 0..31, else 0.
  float GetStatus(int index) const;
  // Indexes 0..10: action, life and magic current, their fixes, attack,
  // defence, magic power, magic defence and speed fixes; then RecalcStatus.
  // Other indexes do nothing.
  void FixStatus(int index, float value);
  // 0 the kill count, 1 the knock-out count, else 0.
  int GetStatusEx(int index) const;
  float& Status(int index) { return status_[index]; }
  // Rebuilds every effective value from curve + fix + equipment + ailments
  // and clamps them. Does nothing without a template.
  void RecalcStatus();

  // 0 met; +1 level too low; +2 a required skill missing or too low.
  int CheckRequirement(int requiredLevel, const CSkillRequirement* requirements) const;
  // 0 learned, 1/2/3 requirement, 4 at that level or higher, 5 would skip.
  int GainSkill(CSkillData* skill, int level, bool force);
  // 0 learned, 1/2/3 requirement, 4 known.
  int GainMagic(CMagicData* magic);
  // The learned level of a skill, 0 when not learned.
  int GetSkillLevel(const CSkillData* skill) const;
  bool KnowsMagic(const CMagicData* magic) const;

  // Equipment; see CharaEquip.cpp for the codes.
  int Equip(CItemData* item, CItemBag* bag);
  int AttachToWeapon(CItemData* item);
  CItemData* FindEquippedWeapon(CEquipSlot** outSlot) const;
  int CountEquipped(const CItemData* item) const;
  int CheckEquipSlots(bool anyOne, const CEquipItemSlotLink* links);
  void MarkSlotsToFree(CEquipSlot* slot);
  void SelectSlot(CEquipSlot* slot) { selectedSlot_ = slot; }
  CEquipSlot* GetSelectedSlot() const { return selectedSlot_; }

  // Ailments.
  bool AddDisorder(CDisorderData* disorder);
  bool RemoveDisorder(CDisorderData* disorder);
  void ClearDisorders();
  // The ailments' per-frame step with the point above the head, and a hit's
  // count-down towards their damage limits (DisorderEntry.h).
  void UpdateDisorders(float x, float y, float z);
  void TakeDisorderDamage(float damage, const CNamedNode* attribute);

  CItemBag* GetBag() const { return bag_; }
  CEquipSlot* GetSlots() const { return slots_; }
  CMagicEntry* GetMagic() const { return magic_; }
  CSkillEntry* GetSkills() const { return skills_; }
  CDisorderEntry* GetDisorders() const { return disorders_; }
  int GetForm() const { return form_; }
  int GetMinRange() const { return minRange_; }
  int GetMaxRange() const { return maxRange_; }
  void SetRanges(int minRange, int maxRange) {
    minRange_ = minRange;
    maxRange_ = maxRange;
  }
  bool GetAilmentFlag(int flag) const { return ailmentFlags_[flag] != 0; }
  void SetAilmentFlag(int flag, bool on) { ailmentFlags_[flag] = on ? 1 : 0; }
  bool IsDirty() const { return dirty_ != 0; }
  // Asks the next per-frame update to recompute the status.
  void SetDirty() { dirty_ = 1; }
  // The flag only; a recompute it still asks for must be run first.
  void ClearDirty() { dirty_ = 0; }
  std::int32_t& UniqueParam(int index) { return unique_[index]; }
  CShortcut& Shortcut(int index) { return shortcuts_[index]; }

  // Shortcut slots (game/ui/ShortcutMenu.cpp, game/world/ShortcutUse.cpp).
  // One option per personal slot with its number and caption.
  void ListShortcuts(CMessageWindow* window);
  // The play step's shortcut buttons: common slots first, then personal.
  void PollShortcutKeys();
  // The use of a slot's record; message windows at tile (x, y). True when
  // it was used.
  bool UseShortcutItem(int x, int y, CItemData* item);
  bool UseShortcutMagic(int x, int y, CMagicData* magic);

  // Cell links: this character's entries in the character lists of a cell
  // or object top. The entries of those lists know their neighbours and
  // their list, so a character leaves a list in one step. The previous link
  // is set only during a step.
  //
  // SetCell: the current link becomes the previous one and a new entry goes
  // to the head of the list at that location (a previous link still set is
  // left first, so no entry is ever lost).
  void SetCell(CCharaRef** head);
  // The same, right behind another entry of a list (inn rest).
  void SetCellBehind(CCharaRef* entry);
  // Which: 1 the current link, 2 the previous, 3 both (previous first).
  void LeaveCells(int which);
  // The current and, separately, the previous link equal to old become new
  // (a list being freed passes null).
  void RelinkCellSlot(CCharaRef* oldLink, CCharaRef* newLink);
  CCharaRef* GetCellLink() const { return cellLink_; }
  CCharaRef* GetPrevCellLink() const { return prevCellLink_; }
  bool IsOnCell() const { return cellLink_ != nullptr; }

  // Position queries; a stepping character reports the cell it leaves.
  void GetFrontCell(int& x, int& y) const;
  void GetCellPos(int& x, int& y, int& level) const;
  void GetPos(float& x, float& y, float& level) const;
  void GetScreenOffset(int& dx, int& dy, bool fromOrigin) const;
  void GetDirVectors(int& fx, int& fy, int& sx, int& sy) const;
  float DistanceTo(const CChara* other) const;
  bool CheckPos(int x, int y, int level) const;
  bool CheckRect(int x1, int y1, int level1, int x2, int y2, int level2) const;

  // Movement.
  bool TryStep(int direction, int mode, int speedMode);
  bool PutAt(int x, int y, int level, int direction, int mode);
  void QueueCommand(int direction, int count, int speedMode);
  void RunMoveQueue();
  bool IsIdle() const;
  bool IsStepping() const { return stepCounter_ != 0; }
  bool IsActing() const { return actionCounter_ >= 0; }
  int GetHeightLevel() const { return heightLevel_; }
  void SetHeightLevel(int level) { heightLevel_ = level; }
  int GetStepOriginHeight() const { return stepOriginHeight_; }
  int GetStepCounter() const { return stepCounter_; }
  int GetStepFrames() const { return stepFrames_; }
  int GetStepSpeedMode() const { return stepSpeedMode_; }
  float GetFall() const { return fall_; }
  void SetFall(float fall) { fall_ = fall; }
  void SetActionCounter(int counter) { actionCounter_ = counter; }
  int GetFacingOverride() const { return facingOverride_; }
  void SetFacingOverride(int d) { facingOverride_ = d; }
  CCharaCommand* GetCommands() const { return commands_; }
  bool IsFrozen() const { return frozen_ != 0; }
  void SetFrozen(bool on) { frozen_ = on ? 1 : 0; }
  bool IsAlive() const { return status_[kLife] > 0.0f; }

  // The player's side.
  void PlayerControl();
  void SwitchPlayerChara(int step);
  bool Investigate(int x, int y, int level, int direction) const;
  bool SpeakTo(CChara* other, bool turn);
  void CenterCamera() const;
  void FollowCamera() const;
  void Draw(int x, int y, int level, int sx, int sy, int viewDir, std::uint32_t bits);

  // What the rest of the world supplies (artificial intelligence, status
  // upkeep and combat).
  void ThinkAI();
  void UpdateStatus();
  void Die();
  void FinishFall();

  // Combat (Combat.cpp). One attack with the first equipped weapon or bare
  // hands: false when nothing happened (gauge not full, no target, no
  // ammunition), true for a hit or a miss.
  bool Attack();
  // Receives a hit of damage (attribute and attacker may be null); gives the
  // damage taken, negative for a heal.
  float TakeHit(float damage, const CNamedNode* attribute, CChara* attacker, bool reflectable);
  // Pushed one cell in dir, turned back towards the attacker.
  bool KnockBack(int direction);
  // Experience with the level-ups it reaches; negative amounts do nothing.
  void GainExp(float amount);
  // Money into the bag, clamped to the stored range; negative does nothing.
  void GainMoney(std::int64_t amount);
  // The status screen at tile (x, y), waiting for the player; a screen of
  // the floor above, reached through its hook (ScreenHooks.h).
  void ShowStatus(int x, int y);
  // The menus (game/ui). The camp menu: 1 when it ends, 0 when the
  // controlled character changed or the scenario's command spent the gauge.
  int CampMenu(CMessageWindow* window, int x, int y);
  // True when a magic was cast.
  bool MagicMenu(int x, int y);
  // The equipment list; bag is where new items come from.
  void EquipMenu(int x, int y, CItemBag* bag);
  // This character's lines of the small status window.
  void DrawMiniStatus(CMessageWindow* window);
  // The remembered cursors of the magic list, the equipment list (a slot's
  // position) and the skill list; 0 for a new character, not saved.
  int magicListCursor = 0;
  int equipListCursor = 0;
  int skillListCursor = 0;
  // The floating numbers of this frame's damage and magic recovery.
  void SpawnDamageNumbers();
  // A floating text above the head, outside the stack.
  void SpawnPopupText(const char* text, std::uint32_t colour, float life);
  // Blood thrown back towards a point, unless the setting is off.
  void SpawnDebris(float fromX, float fromY, float fromLevel, int count);

  // The floating texts this frame's hits and knock-outs made, stacked.
  void SpawnStackedText(const char* text, std::uint32_t colour, float life);

  // This frame's damage (a loss is positive) and floating-text stack.
  float frameLifeDamage = 0.0f;
  float frameMagicDamage = 0.0f;
  int popupCount = 0;

  // Whether the character had its turn in the current frame.
  bool updated = false;

  // Cross-character references; cleared when the other character goes.
  CChara* target = nullptr;
  CChara* summoned = nullptr;
  CChara* summoner = nullptr;
  std::int32_t summonLife = -1;
  std::int32_t highlight = 0;

 private:
  // The thought's steps (Thinking.cpp).
  void Turn(int direction);
  void ChooseTarget(int sight);
  bool TryMagic(int behaviour);
  bool AttackAround();
  int ChaseTarget(int sight, int behaviour, bool& stepped);
  bool StepAway(const CChara& from);
  bool StepTowards(const CChara& to, int speedMode);
  void FaceTowards(const CChara& to);
  void Follow(bool stepped);
  void Wander();
  void Unstick(int speedMode);

  // Combat's steps (Combat.cpp).
  void Strike(CChara& victim, const CWeaponData* weapon, CItemData* ammo);
  void ApplyModifier(CChara& victim, int type, float value, CNamedNode* ref, float& lifeAbsorb, float& magicAbsorb,
                     float& knockBack);
  CChara* FindRangedTarget(const CEquipSlot* slot, const CWeaponData& weapon);
  void GiveLoot(CChara& attacker);
  void ShowDropWindow(const CChara& attacker, const CItemData& item, int count);
  void ShowLevelUpPicture();
  void AnnounceLevel(bool playerSide);
  void AnnounceLearning(CMessageWindow& window, const char* text);
  CSkillEntry* FindSkillEntry(const CSkillData* skill) const;
  CMagicEntry* FindMagicEntry(const CMagicData* magic) const;
  void ClampGauges();
  void SettleDirty();
  void NotePopup(CPopupText& text);
  int StepDirection() const;

  void CreateSlots();
  void GiveStartingItems();
  void GiveStartingItem(CItemData* item, int count);
  void ChooseForm();
  void FillGauges();
  void FreeSlot(CEquipSlot* slot, std::int64_t& load, std::int64_t& capacity);
  bool ResolveLoadedSlots();
  bool LoadFields(CFileStream& stream);
  bool LoadLists(CFileStream& stream);
  void DeleteLists();
  void ForgetOthers();

  std::int32_t heightLevel_ = 0;
  std::int32_t stepOriginHeight_ = 0;
  std::uint8_t registered_ = 0;
  CCharaData* data_ = nullptr;  // not owned
  CGroup* group_ = nullptr;
  CParty* party_ = nullptr;
  std::int32_t partyKey_ = 0;  // as a loaded record stored it
  CCharaRef* cellLink_ = nullptr;
  CCharaRef* prevCellLink_ = nullptr;
  std::int32_t idleCounter_ = 0;
  std::int32_t idleLength_ = 0;
  std::int32_t foot_ = 0;
  std::int32_t stepCounter_ = 0;
  // A knock-back slides the character backwards while it faces its
  // attacker: the slide's own direction, -1 for an ordinary step.
  std::int32_t pushDirection_ = -1;
  std::int32_t stepSpeedMode_ = 1;
  float stepFraction_ = 0.0f;
  std::int32_t actionLength_ = 0;
  std::uint8_t drawnOnce_ = 0;
  std::uint8_t frozen_ = 0;
  CCharaCommand* commands_ = nullptr;
  float fall_ = 1.0f;
  std::int32_t form_ = 0;
  std::int32_t stepFrames_ = 4;
  std::int32_t actionCounter_ = -1;
  std::int32_t facingOverride_ = -1;
  CString name_;
  CString alias_;
  std::int32_t face_ = 0;
  std::int32_t level_ = 1;
  float status_[kStatusCount] = {};
  std::int32_t minRange_ = -1;
  std::int32_t maxRange_ = -1;
  std::int32_t killCount_ = 0;
  std::int32_t knockOutCount_ = 0;
  std::uint8_t dirty_ = 0;
  CDisorderEntry* disorders_ = nullptr;
  CItemBag* bag_ = nullptr;
  CMagicEntry* magic_ = nullptr;
  CEquipSlot* slots_ = nullptr;
  CEquipSlot* selectedSlot_ = nullptr;
  CSkillEntry* skills_ = nullptr;
  std::uint8_t ailmentFlags_[kAilmentFlagCount] = {};
  std::int32_t unique_[kUniqueParamCount] = {};
  CShortcut* shortcuts_ = nullptr;  // kShortcutCount, owned
  int tableSlot_ = -1;  // in the table of live characters
};

// The character the player controls; null until the map world sets it.
extern CChara* g_ControlledChara;
