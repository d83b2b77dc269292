#pragma once
// The player's settings that the world's steps read; the settings dialog
// changes them and the settings file keeps the scroll margin.

// How far the controlled character may move before the camera follows, 0..5.
extern int g_ScrollMargin;
// Whether hits throw blood; changed in the settings dialog, never stored.
extern int g_ShowBlood;
