/*
 * Moves a script tree between memory and its scrambled file, and masks the text inside file
 * records. Reading opens the file, unscrambles it with the title, compares the version word and
 * only then lets the root load its record. Writing runs the other way: version word, tree,
 * scrambling with the title, commit. Texts are masked and unmasked by the same position-based XOR,
 * so a second pass undoes the first.
 */
#include "script/runtime/ScriptArchive.h"

#include "foundation/core/FileStream.h"
#include "foundation/core/ScramblerConstants.h"

bool ReadArchiveText(CFileStream& stream, std::int32_t& length, char*& text) {
  length = 0;
  text = nullptr;
  std::int32_t stored = 0;
  if (!stream.ReadInt(stored)) return false;
  // A non-empty text takes one byte more than its length, for the NUL: with 10 bytes left, 9 is
  // the longest accepted.
  if (stored < 0 || (stored > 0 && stored >= stream.GetRemaining())) return false;
  auto* buffer = new char[stored + 1];
  if (stored > 0 && !stream.Read(buffer, stored + 1)) {
    delete[] buffer;
    return false;
  }
  for (std::int32_t i = 0; i < stored; ++i) {
    buffer[i] = static_cast<char>(buffer[i] ^ scrambler::ScriptTextMask(static_cast<std::uint32_t>(i)));
  }
  buffer[stored] = '\0';  // ours, whatever the stored byte was
  length = stored;
  text = buffer;
  return true;
}

bool WriteArchiveText(CFileStream& stream, std::int32_t length, const char* text) {
  if (!stream.WriteInt(length)) return false;
  if (length <= 0) return true;
  auto* masked = new unsigned char[length + 1];
  for (std::int32_t i = 0; i < length; ++i) {
    masked[i] = static_cast<unsigned char>(text[i]) ^ scrambler::ScriptTextMask(static_cast<std::uint32_t>(i));
  }
  masked[length] = 0;
  bool written = stream.Write(masked, length + 1);
  delete[] masked;
  return written;
}

ArchiveResult ReadScriptArchive(const char* path, const char* title, CScriptFolderNode* root) {
  CFileStream stream;
  if (!stream.Open(path, false)) return ArchiveResult::CannotRead;
  if (!stream.Unscramble(title)) return ArchiveResult::WrongKind;
  std::int32_t version = 0;
  if (!stream.ReadInt(version)) return ArchiveResult::Damaged;
  if (version != kScriptArchiveVersion) return ArchiveResult::WrongVersion;
  return root->Load(stream) ? ArchiveResult::Ok : ArchiveResult::Damaged;
}

const char* ArchiveResultText(ArchiveResult result) {
  switch (result) {
    case ArchiveResult::WrongKind: return kArchiveWrongKind;
    case ArchiveResult::WrongVersion: return kArchiveWrongVersion;
    // CannotRead and Damaged share this message.
    default: return kArchiveCannotRead;
  }
}

bool WriteScriptArchive(const char* path, const char* title, CScriptFolderNode* root) {
  if (root == nullptr || root->GetName().GetLength() == 0) return false;
  // A new file renamed over the old one, so a failed write leaves the old
  // archive whole.
  CFileStream stream;
  if (!stream.OpenReplace(path)) return false;
  // The root alone: its siblings, if any, are never part of an archive.
  CListNode* siblings = root->TakeNext();
  // No return may come between here and SetNext, or the detached siblings would be lost to the
  // tree.
  bool written = stream.WriteInt(kScriptArchiveVersion) && root->Save(stream);
  root->SetNext(siblings);
  // The short-circuit keeps Commit from running after a failed step, so an incomplete file never
  // replaces the old one.
  written = written && stream.SaveScrambled(title) && stream.Commit();
  stream.Close();
  return written;
}
