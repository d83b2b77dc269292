#pragma once
// The program's name as the user sees it: the main window's caption and the
// caption of every message box.
inline constexpr char kProgramCaption[] = "Lumox II RPG ランタイム";

// The name that begins each of the program's own lines on standard error.
inline constexpr char kProgramName[] = "lumox2run";
