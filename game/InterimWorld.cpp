/*
 * Turns world and character calls into named notes: the call's name, and for a character call the
 * object too, goes to a hook set at run time, and is dropped while no hook is set. World and
 * character calls have separate hooks, so a listener for both must set both. CMap::Render does
 * further work, running the characters' commands and draws.
 */
#include "game/InterimWorld.h"

#include "game/world/Chara.h"
#include "game/world/MapCharas.h"
#include "game/world/ViewState.h"
#include "scenario/CharaData.h"
#include "scenario/Map.h"

namespace {

std::function<void(const char*)> g_Hook;
std::function<void(const char*, CChara*)> g_CharaHook;

void Note(const char* name) {
  if (g_Hook) g_Hook(name);
}

}  // namespace

void NoteWorldCall(const char* name) { Note(name); }

void RunLoadMenu(int, int) { Note("RunLoadMenu"); }
void RunOptionMenu(int, int) { Note("RunOptionMenu"); }
void ClearUseEvents() { Note("ClearUseEvents"); }
void ClearParticles() { Note("ClearParticles"); }
void ClearStreaks() { Note("ClearStreaks"); }
void ClearPopupTexts() { Note("ClearPopupTexts"); }
void CreateLightCircles() { Note("CreateLightCircles"); }

// Always false, so a caller stepping through a glide stops at its first frame.
bool FollowOptionFrame(int, int, int) { return false; }

void SetWorldCallHook(std::function<void(const char*)> hook) { g_Hook = std::move(hook); }

void SetCharaCallHook(std::function<void(const char*, CChara*)> hook) { g_CharaHook = std::move(hook); }

void NoteCharaCall(const char* name, CChara* chara) {
  if (g_CharaHook) g_CharaHook(name, chara);
}

void CChara::ThinkAI() { NoteCharaCall("ThinkAI", this); }
void CChara::UpdateStatus() { NoteCharaCall("UpdateStatus", this); }
void CChara::Attack() { NoteCharaCall("Attack", this); }
void CChara::Die() { NoteCharaCall("Die", this); }
void CChara::FinishFall() { NoteCharaCall("FinishFall", this); }

void CCharaData::DrawChip(int, int, int, std::uint32_t, int, int, int*, int*, float) const {}

// The map pass until the renderer exists: the characters' queued commands
// and their draws, column by column in the renderer's order, bottom-up in
// each column; nothing is drawn.
void CMap::Render(int cx, int cy, int dir, int advance) {
  // Set before the two calls, so whatever they run sees this pass's value.
  g_AdvanceFrame = advance != 0;
  RunCharaCommands();
  DrawCharas(cx, cy, dir);
}
