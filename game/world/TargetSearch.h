#pragma once
// The cone search that attacks and magic use to find their targets, and the
// option lines that let the player pick one of the characters found.

class CChara;
class CCharaRef;
class CLinkNode;
class CMessageWindow;

// Rebuilds g_Targets with the living map characters in the searcher's cone
// whose relation fits the side (0 allies, 1 anyone, 2 enemies), in map
// order; everybody in the cone gets the mark, everybody else mark 0.
void FindTargetsInCone(CChara* from, int side, float minimum, float maximum, float angle, int mark);
// One option per entry, carrying the character's handle: the alias with its
// template's attributes, then its faction and the viewer's relation to it.
// Returns the number of entries.
int PushCharaOptions(CCharaRef* head, CMessageWindow* window, const CChara* viewer);
// The names of a template's attributes in their colours, ", " between them,
// "-" when none is named.
void PushAttributeNames(CMessageWindow* window, const CLinkNode* head);
