#pragma once
// The party menu of the camp menu.

// The command window's last choice, kept for the whole run.
extern int g_PartyMenuCursor;
