#include "game/InterimWorld.h"

#include <string>

#include "scenario/SmallRecords.h"

namespace {

std::function<void(const char*)> g_Hook;

void Note(const char* name) {
  if (g_Hook) g_Hook(name);
}

}  // namespace

void NoteWorldCall(const char* name) { Note(name); }

void LoadGlobalData() { Note("LoadGlobalData"); }
void SaveGlobalData() { Note("SaveGlobalData"); }
void RunLoadMenu(int, int) { Note("RunLoadMenu"); }
void RunOptionMenu(int, int) { Note("RunOptionMenu"); }
void ClearMapCharas() { Note("ClearMapCharas"); }
void ClearRegisteredCharas() { Note("ClearRegisteredCharas"); }
void ClearParties() { Note("ClearParties"); }
void ClearGroups() { Note("ClearGroups"); }
void ClearUseEvents() { Note("ClearUseEvents"); }
void ClearParticles() { Note("ClearParticles"); }
void ClearStreaks() { Note("ClearStreaks"); }
void ClearPopupTexts() { Note("ClearPopupTexts"); }

void AddGroupFromRecord(const CGroupData& record) {
  std::string name = "AddGroup:" + std::to_string(record.GetId());
  Note(name.c_str());
}

void ClearArrivalAndView() { Note("ClearArrivalAndView"); }
void CreateLightCircles() { Note("CreateLightCircles"); }

bool FollowOptionFrame(int, int, int) { return false; }

int GroupKeyOf(const CGroup*) { return 0; }
CGroup* FindGroup(int) { return nullptr; }
int PartyKeyOf(const CParty*) { return 0; }

void SetWorldCallHook(std::function<void(const char*)> hook) { g_Hook = std::move(hook); }
