#pragma once
// The program's own lines on standard error: what a message box says, or why
// the program cannot start, for a user at a terminal who may not see the
// screen at all (no display, a virtual one, a box behind another window).

#include <string>

// One UTF-8 line without its end: the program's name, the system's text
// (Shift-JIS) with its line breaks made spaces, then the note (already in
// the platform's UTF-8, for the details a box leaves out) when there is one.
std::string ProgramLine(const char* text, const std::string& note = {});

// Writes the line and its end to standard error at once.
void WriteProgramLine(const std::string& line);
