/*
 * Builds script trees from a directory or from texts in memory and hands them to the archive
 * writer. The directory route recurses, attaching each node to its parent as it goes, so a failure
 * at any depth is passed up and the partial tree is deleted from its root. Callers of the two
 * build functions own the returned tree.
 */
#include "tools/lib/ScriptArchiveWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "script/runtime/SourceFile.h"

namespace fs = std::filesystem;

namespace {

bool ReadWholeFile(const fs::path& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Fills folder from the directory at path; the depth follows the directory's.
bool FillFolder(CScriptFolder* folder, const fs::path& path, bool readTexts) {
  std::error_code error;
  // The error-code overloads do not throw: a directory that cannot be opened or advanced ends the
  // loop, and the final return reports it.
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    if (it->is_directory(error)) {
      auto* sub = static_cast<CScriptFolder*>(folder->NewSubFolder(name.c_str()));
      // Attached before it is filled, so deleting the root after a failure covers it too.
      folder->AddSubFolder(sub);
      if (!FillFolder(sub, it->path(), readTexts)) return false;
    } else {
      auto* file = static_cast<CSourceFile*>(folder->NewFile(name.c_str()));
      std::vector<char> bytes;
      if (readTexts && !ReadWholeFile(it->path(), bytes)) {
        // Not yet attached to the folder, so it has to be deleted here.
        delete file;
        return false;
      }
      if (readTexts) file->SetText(bytes.data(), static_cast<std::int32_t>(bytes.size()));
      folder->AddFile(file);
    }
  }
  // Directory iteration has no specified order; sorting makes the tree independent of it.
  folder->SortEntries();
  return !error;
}

}  // namespace

CScriptFolder* BuildScriptTree(const std::string& folder, const char* rootName, bool readTexts) {
  auto* root = new CScriptFolder(nullptr, rootName);
  if (!FillFolder(root, folder, readTexts)) {
    delete root;
    return nullptr;
  }
  return root;
}

CScriptFolder* BuildScriptTreeFromTexts(const char* rootName,
                                        const std::vector<std::pair<std::string, std::string>>& files) {
  // Files go directly under the root and are not sorted, which keeps the caller's order.
  auto* root = new CScriptFolder(nullptr, rootName);
  for (const auto& [name, text] : files) {
    auto* file = static_cast<CSourceFile*>(root->NewFile(name.c_str()));
    file->SetText(text.data(), static_cast<std::int32_t>(text.size()));
    root->AddFile(file);
  }
  return root;
}

bool WriteScriptArchiveTree(CScriptFolderNode* root, const char* title, const std::string& path) {
  return WriteScriptArchive(path.c_str(), title, root);
}

bool WriteScriptArchiveFromFolder(const std::string& folder, const char* rootName, const char* title,
                                  const std::string& path) {
  // Uses the default readTexts, since the archive needs the texts in the tree.
  CScriptFolder* root = BuildScriptTree(folder, rootName);
  if (root == nullptr) return false;
  bool written = WriteScriptArchiveTree(root, title, path);
  delete root;
  return written;
}
