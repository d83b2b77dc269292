#pragma once
// The small status window at the bottom right of the play screen.

class CMessageWindow;

extern CMessageWindow g_StatusWindow;
