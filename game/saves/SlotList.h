#pragma once
// The slot list that the load and save menus show: one option per slot
// (value 1 with the slot's head, value 0 for "NO DATA"), then the cancel
// option.

class CMessageWindow;

// The scenario's slot count, kept to 0..10000: a negative one would leave
// the menus no cancel option and a huge one would build millions of lines.
int SaveSlotCount();

// Appends the options; the cancel option's index is SaveSlotCount().
void ListSaveSlots(CMessageWindow* window);
