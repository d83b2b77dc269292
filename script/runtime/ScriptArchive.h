#pragma once
// The script archive "DATA\Script.dat": one file scrambled as a whole with the
// scenario title, holding the version word 201 and the root folder's record.
// A file record carries its text masked byte by byte by position.

#include <cstdint>

#include "script/runtime/ScriptFileNode.h"

class CFileStream;

inline constexpr std::int32_t kScriptArchiveVersion = 201;

// The archive's own messages (file name, colon, message on one line).
inline constexpr const char* kArchiveCannotRead = "\"Script.dat\": スクリプトを読み込めません。";
inline constexpr const char* kArchiveWrongKind = "\"Script.dat\": Lumox II スクリプトデータファイルではありません。";
inline constexpr const char* kArchiveWrongVersion = "\"Script.dat\": スクリプトデータファイルのバージョンが違います。";

// A file's text record: the length word, then (when not 0) the masked bytes
// and a NUL. The length is checked against the bytes left before anything is
// allocated; text receives a new[] buffer of length + 1 bytes ending in a NUL
// of our own.
bool ReadArchiveText(CFileStream& stream, std::int32_t& length, char*& text);
bool WriteArchiveText(CFileStream& stream, std::int32_t length, const char* text);

enum class ArchiveResult { Ok, CannotRead, WrongKind, WrongVersion, Damaged };

// Reads the archive at path into root (a fresh folder node of the program's
// class). On Damaged, root holds what was read so far and is safe to delete.
ArchiveResult ReadScriptArchive(const char* path, const char* title, CScriptFolderNode* root);
// The message box text of a failed read.
const char* ArchiveResultText(ArchiveResult result);

// Writes the version word and the tree, then scrambles the file with the
// title. Refuses a root with an empty name, whose blocks could never be read
// back.
bool WriteScriptArchive(const char* path, const char* title, CScriptFolderNode* root);
