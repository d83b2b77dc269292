#pragma once
// The game world as the start-up and the game flow reach it: registries,
// factions, effects, the camera and shortcut slots. Each body lives with its
// part of the world and tells the call hook its name, so tests can watch the
// order of calls or make a call throw. The floors above report to the same
// hook (the global save, the load and option menus).

#include <functional>

class CGroupData;

// The registries and effect lists. The character lists, registries and
// factions (game/world/MapCharas.cpp, Party.cpp, Group.cpp, ViewState.cpp),
// ClearItemBoxes (game/world/ItemBoxes.cpp), ClearCommonShortcuts
// (game/world/Shortcut.cpp), the use events (UseEvents.cpp) and the effect
// lists (Effects.cpp) have their real bodies; they still report their names
// to the hook.
void ClearMapCharas();
void ClearItemBoxes();
void ClearRegisteredCharas();
void ClearParties();
void ClearGroups();
void ClearUseEvents();
void ClearParticles();
void ClearStreaks();
void ClearPopupTexts();
// A runtime faction built from the record, added under the record's id.
void AddGroupFromRecord(const CGroupData& record);
// The small status window of the play step (game/ui/StatusWindow.cpp); it
// reports its name to the hook.
void ShowMiniStatus();
// Empties the ten common shortcut slots.
void ClearCommonShortcuts();
// The arrival position, view direction, light mode, fixed view and map
// background colour all back to 0.
void ClearArrivalAndView();
// Builds the 32 light-circle pictures (game/world/LightCircles.cpp).
void CreateLightCircles();

// Moves the camera to the character an option stands for (value 0: the
// reference character of the last target search) and redraws the map under
// the window for one frame of the glide; false when there is nothing to
// follow, which leaves the camera where it is (game/world/FollowOption.cpp).
bool FollowOptionFrame(int value, int followMark, int frame);

// The character calls that tests watch or act in ("ShowStatus",
// "SkillDetail", "MagicDetail", "ExecuteMagic", "DrawChip", "ThinkAI",
// "Attack") tell this hook their name and character.
class CChara;
void SetCharaCallHook(std::function<void(const char*, CChara*)> hook);
void NoteCharaCall(const char* name, CChara* chara);

// Reports a world call's name to the hook; the real world bodies that tests
// watch call it too.
void NoteWorldCall(const char* name);

// Called with the name of every world call above as it runs
// ("LoadGlobalData", "ClearGroups", "AddGroup:<id>", ...). Empty to remove.
void SetWorldCallHook(std::function<void(const char*)> hook);
