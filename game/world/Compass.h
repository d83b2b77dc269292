#pragma once
// The compass window at the bottom left, showing the view direction, and the
// face window that shows a portrait.

class CMessageWindow;

// Opens the compass window and puts the arrow of the view direction in it.
void ShowCompass();
// Face < 1 draws nothing and gives false; else the window is set up at tile
// (x, y) with 8 x 8 tiles, opened and drawn with portrait face - 1 of the
// face sheet (five to a row). The caller closes it.
bool DrawFaceWindow(CMessageWindow* window, int x, int y, int face);
