#pragma once
// The script archive "DATA\Script.dat": one file scrambled as a whole with the
// scenario title, holding the version word 201 and the root folder's record.
// A file record carries its text masked byte by byte by position.

#include <cstdint>

#include "script/runtime/ScriptTreeNode.h"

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

// A file entry that carries a source text: what an archive stores of a file.
class CScriptTextFile : public CScriptFileNode {
 public:
  CScriptTextFile(CScriptFolderNode* parent, const char* name) : CScriptFileNode(parent, name) {}
  ~CScriptTextFile() override { delete[] text_; }

  CListNode* Clone() const override { return new CScriptTextFile(nullptr, ""); }
  // A copy of length bytes taken as they are, behind which a NUL is put.
  void SetText(const char* bytes, std::int32_t length);
  // Null until a text is read or set.
  char* GetText() const { return text_; }
  std::int32_t GetTextLength() const { return textLength_; }

 protected:
  bool LoadBody(CFileStream& stream) override;
  bool SaveBody(CFileStream& stream) override;

  std::int32_t textLength_ = 0;
  char* text_ = nullptr;
};

// A folder of text files: the tree that archive tools build and read.
class CScriptTextFolder : public CScriptFolderNode {
 public:
  CScriptTextFolder(CScriptFolderNode* parent, const char* name) : CScriptFolderNode(parent, name) {}
  CListNode* Clone() const override { return new CScriptTextFolder(nullptr, ""); }
  CScriptFolderNode* NewSubFolder(const char* name) const override {
    return new CScriptTextFolder(const_cast<CScriptTextFolder*>(this), name);
  }
  CScriptFileNode* NewFile(const char* name) const override {
    return new CScriptTextFile(const_cast<CScriptTextFolder*>(this), name);
  }
};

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
