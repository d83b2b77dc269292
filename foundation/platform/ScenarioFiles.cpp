#include "foundation/platform/ScenarioFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

#include "foundation/core/Cp932.h"
#include "foundation/platform/TextConvert.h"

namespace {

const char* FolderName(ScenarioFolder folder) {
  switch (folder) {
    case ScenarioFolder::Data: return "DATA";
    case ScenarioFolder::Map: return "MAP";
    case ScenarioFolder::Sound: return "SOUND";
    case ScenarioFolder::Root: break;
  }
  return nullptr;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Whether path, with its links followed, is a regular file. A FIFO or a
// device under a data file's name would hold up whoever opens it to read
// (the sound mixer included), and a folder holds no data.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (IsLeadByte(ca) && i + 1 < a.size()) {
      if (ca != cb || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

namespace {

// The entry of dir whose name is part, exactly or ignoring case. Names on disk
// may be kept in Shift-JIS or in UTF-8, so both spellings are tried.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& part) {
  if (Exists(dir + part)) return part;
  std::string utf8 = Cp932ToUtf8(part);
  if (utf8 != part && Exists(dir + utf8)) return utf8;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(d)) {
    std::string_view onDisk(entry->d_name);
    if (SameNameIgnoringCase(onDisk, part) || SameNameIgnoringCase(onDisk, utf8)) {
      found = std::string(onDisk);
      break;
    }
  }
  closedir(d);
  return found;
}

// Splits a name at '\' and '/', stepping over double-byte characters whose
// second byte is '\'. Empty when the name is absolute or steps out.
std::optional<std::vector<std::string>> SplitName(std::string_view name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a drive letter
  std::vector<std::string> parts;
  std::string current;
  std::string text(name);
  for (const char* p = text.c_str(); *p;) {
    const char* next = NextChar(p);
    if (next == p + 1 && (*p == '\\' || *p == '/')) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.append(p, next);
    }
    p = next;
  }
  if (!current.empty()) parts.push_back(current);
  std::vector<std::string> kept;
  for (const std::string& part : parts) {
    if (part == "..") return std::nullopt;
    if (part != ".") kept.push_back(part);
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

// The path with every link followed, or nothing when any part is missing or
// a link leads nowhere.
std::optional<std::string> RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string result(real);
  std::free(real);
  return result;
}

// Whether path, with its links followed, is the scenario folder or lies
// inside it. A link shipped with a scenario must not lead a name out of it.
bool StaysInside(const std::string& scenarioDir, const std::string& path) {
  const std::optional<std::string> root = RealPath(scenarioDir);
  const std::optional<std::string> real = RealPath(path);
  if (!root || !real) return false;
  if (*real == *root) return true;
  return real->compare(0, root->size(), *root) == 0 && (*root == "/" || (*real)[root->size()] == '/');
}

// Create mode: a name that exists (a link too, even one that leads nowhere)
// must stay inside itself; a new name must land in a folder inside.
bool TargetStaysInside(const std::string& scenarioDir, const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0) return StaysInside(scenarioDir, path);
  const std::size_t slash = path.rfind('/');
  return slash != std::string::npos && StaysInside(scenarioDir, path.substr(0, slash + 1));
}

}  // namespace

std::optional<std::string> ResolveScenarioFolder(const std::string& scenarioDir, ScenarioFolder folder) {
  std::string dir = WithSlash(scenarioDir);
  const char* sub = FolderName(folder);
  if (!sub) return dir;
  std::optional<std::string> entry = FindEntry(dir, sub);
  if (!entry || !StaysInside(scenarioDir, dir + *entry)) return std::nullopt;
  return dir + *entry + "/";
}

std::optional<std::string> ResolveScenarioFile(const std::string& scenarioDir, ScenarioFolder folder,
                                               std::string_view name, ResolveMode mode) {
  std::optional<std::vector<std::string>> parts = SplitName(name);
  if (!parts) return std::nullopt;
  std::optional<std::string> dir = ResolveScenarioFolder(scenarioDir, folder);
  if (!dir) return std::nullopt;
  std::string path = *dir;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    bool last = i + 1 == parts->size();
    std::optional<std::string> entry = FindEntry(path, (*parts)[i]);
    if (!entry) {
      if (!(last && mode == ResolveMode::Create)) return std::nullopt;
      entry = (*parts)[i];
    }
    path += *entry;
    if (!last) path += "/";
  }
  const bool inside =
      mode == ResolveMode::Create ? TargetStaysInside(scenarioDir, path) : StaysInside(scenarioDir, path);
  if (!inside) return std::nullopt;
  // A file to be written replaces whatever stands there; one to be read must
  // be a file.
  if (mode == ResolveMode::Existing && !IsRegularFile(path)) return std::nullopt;
  return path;
}
