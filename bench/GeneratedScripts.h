#pragma once
// Script sources of a chosen size for the compile benchmark: files of about
// a thousand lines, each with program-wide and file variables and functions
// that look like a game's (locals, loops, if chains, a switch, calls to
// functions of other files and to built-ins, text work).

#include <string>
#include <utility>
#include <vector>

// Files of the program named "File000", "File001", ...; their texts add up
// to at least lines lines.
std::vector<std::pair<std::string, std::string>> GenerateScriptFiles(int lines);

// The number of lines of the texts.
int CountLines(const std::vector<std::pair<std::string, std::string>>& files);
