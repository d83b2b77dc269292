#pragma once
// The help texts and option lines of what characters learn: skill
// requirements, a skill's help text at a level, and the slot names of an
// equipment item. The records live in the scenario library, which does not
// know the world, so these are world functions on the records (the pattern
// of ItemBehaviour.h). The listings of the learned lists themselves are
// members of CMagicEntry and CSkillEntry.

class CChara;
class CEquipItemSlotLink;
class CEquipSlot;
class CMessageWindow;
class CSkillData;
class CSkillEntry;
class CSkillRequirement;

// Each resolved requirement as "name(level)", in the enough colour when the
// learned skills hold it at that level or higher, else lacking; ", " between
// them; "-" in the enough colour when nothing was written.
void PushSkillRequirements(CMessageWindow* window, const CSkillRequirement* head, CSkillEntry* learned);

// The skill's help text at a level for a character: centred name, level
// line, required level, required skills and the description.
void DescribeSkill(CMessageWindow* window, const CSkillData& skill, int level, const CChara& chara);

// The names of the slots an item needs, separated by `separator`; a name is
// in the enough colour when the character has a free slot of that record
// (the first slot of the record, each slot counted once), else lacking; "-"
// in the lacking colour when no name was written. Clears the slots' marks.
void WriteSlotNames(CMessageWindow* window, const CEquipItemSlotLink* head, const char* separator, CEquipSlot* slots);
