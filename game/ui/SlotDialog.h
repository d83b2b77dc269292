#pragma once
// The dialog of one equipment slot (CEquipSlot::OpenDialog).

// The cursor shared by every slot dialog, kept for the whole run.
extern int g_SlotDialogCursor;
