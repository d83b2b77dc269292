#pragma once
// The game over: the scenario's own game-over function when it names one
// that runs (then this returns), else the built-in screen, which ends by
// throwing CInitHandler back to the title.

void RunGameOver();

// The built-in screen on its own: fade to black, the "_GameOver.bmp" picture
// with the game-over music, a wait for OK or cancel, the confirm sound, and
// CInitHandler. Never returns.
[[noreturn]] void ShowBuiltinGameOverScreen();
