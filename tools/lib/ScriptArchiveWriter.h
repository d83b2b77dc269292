#pragma once
// The project's own script archive writer: turns a plain folder of script
// sources into "Script.dat". Used by the tests, the demo writer and scriptc.
// Archives are written before anything is compiled, because compiling
// overwrites the texts.

#include <string>
#include <utility>
#include <vector>

#include "script/runtime/ScriptArchive.h"
#include "script/runtime/ScriptFolder.h"

// A tree named rootName from the folder on disk: its sub-folders and files,
// each folder's entries sorted by name (Compare), each file's bytes taken as
// they are (Shift-JIS). Hidden entries (a leading '.') are left out. Null when
// the folder cannot be read. Without readTexts the files get no text, and
// compiling reads them from the folder.
CScriptFolder* BuildScriptTree(const std::string& folder, const char* rootName, bool readTexts = true);

// A tree named rootName holding source files of the given names and texts,
// in that order: programs compiled from texts rather than from a folder.
CScriptFolder* BuildScriptTreeFromTexts(const char* rootName,
                                        const std::vector<std::pair<std::string, std::string>>& files);

// Writes the tree as an archive scrambled with the title. False for an empty
// root name or a failed write.
bool WriteScriptArchiveTree(CScriptFolderNode* root, const char* title, const std::string& path);

// BuildScriptTree, then WriteScriptArchiveTree.
bool WriteScriptArchiveFromFolder(const std::string& folder, const char* rootName, const char* title,
                                  const std::string& path);
