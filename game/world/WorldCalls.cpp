/*
 * Passes the names of world and character calls to two independent, replaceable hooks.
 */
#include "game/world/WorldCalls.h"

#include "game/world/Chara.h"

namespace {

std::function<void(const char*)> g_Hook;
std::function<void(const char*, CChara*)> g_CharaHook;

void Note(const char* name) {
  // Calling an empty std::function throws, so without a hook the report is simply skipped.
  if (g_Hook) g_Hook(name);
}

}  // namespace

void NoteWorldCall(const char* name) { Note(name); }

void SetWorldCallHook(std::function<void(const char*)> hook) { g_Hook = std::move(hook); }

void SetCharaCallHook(std::function<void(const char*, CChara*)> hook) { g_CharaHook = std::move(hook); }

void NoteCharaCall(const char* name, CChara* chara) {
  if (g_CharaHook) g_CharaHook(name, chara);
}
