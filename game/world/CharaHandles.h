#pragma once
// How characters reach scripts: a checked 32-bit handle for each character's
// whole life, never an address. A handle carries the character's slot in the
// table of live characters and the slot's generation, mixed with a per-run
// salt, and has bit 31 set, so it lies outside everything script memory
// hands out: dereferencing it stops the script with the bad-address message
// and free() ignores it. A handle of a deleted character, of an earlier run
// (another salt), null and any other number name no character.

#include <cstdint>
#include <functional>

class CChara;

// Enters a new character into the table: its slot, or -1 when the table is
// full.
int AddCharaToTable(CChara* chara);
// Frees the slot; the slot's next character gets a new generation, so every
// copy of the old handle fails from now on.
void RemoveCharaFromTable(int slot);
// The handle of the character in the slot under the current salt; 0 for -1.
std::uint32_t HandleOfSlot(int slot);
// The live character the handle names, or null.
CChara* FindCharaByHandle(std::uint32_t handle);

// The salt comes from the operating system's random source when the first
// handle is made; tests set their own. Changing it makes every handle given
// out so far name nothing.
void SetCharaHandleSalt(std::uint32_t salt);
std::uint32_t GetCharaHandleSalt();

// Every live character, in slot order. The callback must not create or
// delete characters.
void ForEachLiveChara(const std::function<void(CChara*)>& visit);
int CountLiveCharas();
// Deletes every character still alive (shutdown: characters nobody holds
// stay alive for the run and go here).
void DeleteLiveCharas();
