#pragma once
// The two global character lists: the characters on the current map (keys
// 0, 1, 2 ... in order of arrival; updated and drawn from here) and the
// registered characters (the game's own, keyed by the scripts' keys, saved
// in the slot files), with the per-frame update of the map characters.
//
// Unregistered characters are deleted when they leave the map list;
// registered ones are never deleted during the run: clearing the registry
// drops only its entries, so a character of the previous game stays valid.

class CChara;
class CCharaRef;
class CFileStream;

extern CCharaRef* g_MapCharas;
extern CCharaRef* g_RegisteredCharas;

// Map characters.
int AddMapChara(CChara* chara);
bool IsMapChara(const CChara* chara);
// Takes the character off its cells and the list; deletes it when it is not
// registered.
void RemoveMapChara(CChara* chara);
// The same for every map character, then the list is empty.
void ClearMapCharas();
// Called when the list's entries change or a character's faction does, so
// the update looks again from the head of the list and the search for
// characters nearby takes the list again.
void NoteMapListChange();
// How many such changes there were so far (it wraps).
unsigned MapListChangeCount();
// Called when a character without a cell is linked into one: it may now be
// due for its turn, so the update looks again from the head of the list.
void NoteCharaGainedCell();
// One frame of every map character that stands on a cell.
void UpdateMapCharas();
// The queued commands of every map character on a cell.
void RunCharaCommands();
// Whether every map character on a cell is idle.
bool AllCharaAnimDone();

// Registered characters.
CChara* FindRegisteredChara(int key);
// 0 when the character is not registered.
int RegisteredCharaKey(const CChara* chara);
// A key of 1 or more that nobody has: the flag is set and the entry added.
bool RegisterChara(int key, CChara* chara);
void ClearRegisteredCharas();
// The save block: has-entries word, then {has-next, key, character record}.
// Loading replaces the registry; it refuses a record whose registered flag
// is 0 (the next map load would delete it under the registry).
bool SaveRegisteredCharas(CFileStream& stream);
bool LoadRegisteredCharas(CFileStream& stream);

// Drops every pointer the lists and the other characters hold to a
// character about to be deleted or leaving the map.
void ForgetMapChara(CChara* chara);

// The list of the last cone search (TargetSearch.cpp) and the character its
// sorting measures from.
extern CCharaRef* g_Targets;
extern CChara* g_DistanceRef;
