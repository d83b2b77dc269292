#pragma once
// The help text of an item record, by kind. The records live in the scenario
// library, which does not know the world, so the world writes their texts
// here (the pattern of ItemBehaviour.h).

class CChara;
class CItemData;
class CMessageWindow;

// Appends the item's help text to an opened window; the character decides
// the enough and lacking colours of the requirement lines (the slot checks
// use its slots' marks).
void DescribeItem(CMessageWindow* window, const CItemData& item, CChara& chara);
