#include "foundation/core/FileStream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "foundation/core/PrefaultMemory.h"
#include "foundation/core/RegularFile.h"
#include "foundation/core/Scrambler.h"

CFileStream::~CFileStream() { Close(); }

namespace {

FileFaults g_Faults;
int g_WritesSinceFaults = 0;

void Reach(FileStep step) {
  if (g_Faults.callAt == step && g_Faults.call) g_Faults.call();
}

constexpr char kTemporaryMarker[] = ".lx2tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // what mkstemp puts in place of the X's

// The permissions a plain create of path would give: those of the regular
// file it replaces, or 0666 less the umask for a new one. A link's own
// permissions say nothing, and its target's are not this file's business.
mode_t CreateMode(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether entry is a new file that OpenReplace made for the target named
// name: exactly the pattern, with letters or digits for the X's.
bool IsTemporaryOf(const char* entry, const std::string& name) {
  const std::string prefix = name + kTemporaryMarker;
  const std::size_t length = std::strlen(entry);
  if (length != prefix.size() + kTemporaryLetters || std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) {
    return false;
  }
  for (const char* p = entry + prefix.size(); *p; ++p) {
    const char c = *p;
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Removes the new files of this target that killed writers left behind. A
// live writer holds a lock on its new file, so its file is left alone; links
// and anything but plain files are never touched.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string name = NameOf(target);
  DIR* dir = opendir(FolderOf(target).c_str());
  if (!dir) return;
  const int dirFd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, name)) continue;
    const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlinkat(dirFd, entry->d_name, 0);
    }
    close(fd);
  }
  closedir(dir);
}

// Makes a rename durable. Best effort: the new file is already in place, so
// a failure here must not be reported as a lost save.
void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool ReadWholeFile(std::FILE* f, std::vector<unsigned char>* bytes) {
  long size = FileSize(f);
  if (size < 0) return false;
  bytes->resize(static_cast<std::size_t>(size));
  return size == 0 || std::fread(bytes->data(), static_cast<std::size_t>(size), 1, f) == 1;
}

}  // namespace

void SetFileFaults(const FileFaults& faults) {
  g_Faults = faults;
  g_WritesSinceFaults = 0;
}

std::string TemporaryNameOf(const std::string& path) {
  return path + kTemporaryMarker + std::string(kTemporaryLetters, 'X');
}

bool CFileStream::Open(const char* path, bool write) {
  Close();
  size_ = 0;
  if (write) {
    file_ = std::fopen(path, "w+b");
    return file_ != nullptr;
  }
  std::FILE* f = OpenRegularFile(path);
  if (!f) return false;
  long size = FileSize(f);
  bool ok = size >= 0;
  if (ok && size > 0) {
    buffer_ = new unsigned char[size];
    // The read fills it whole.
    PrefaultForWriting(buffer_, static_cast<std::size_t>(size));
    cursor_ = buffer_;
    ok = std::fread(buffer_, static_cast<size_t>(size), 1, f) == 1;
  }
  std::fclose(f);
  if (!ok) {
    Close();
    return false;
  }
  size_ = static_cast<int>(size);
  return true;
}

bool CFileStream::OpenReplace(const char* path) {
  Close();
  size_ = 0;
  RemoveStaleTemporaries(path);
  // mkstemp creates the file exclusively, so it never opens a link planted
  // under the new name.
  std::string pattern = TemporaryNameOf(path);
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The lock marks the file as in use until it is renamed or removed; the
  // stream writes through a second handle, which Commit closes before the
  // rename.
  const int writeFd = flock(fd, LOCK_EX | LOCK_NB) == 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  file_ = writeFd >= 0 ? fdopen(writeFd, "w+b") : nullptr;
  if (!file_) {
    if (writeFd >= 0) close(writeFd);
    unlink(pattern.c_str());
    close(fd);
    return false;
  }
  replacing_ = true;
  target_ = path;
  tempPath_ = pattern;
  lockFd_ = fd;
  return true;
}

bool CFileStream::Commit() {
  if (!replacing_ || !file_ || writeFailed_) {
    Abandon();
    return false;
  }
  const int fd = fileno(file_);
  Reach(FileStep::kFlush);
  bool ok = !g_Faults.failFlush && std::fflush(file_) == 0;
  if (ok) Reach(FileStep::kSync);
  ok = ok && !g_Faults.failSync && fsync(fd) == 0;
  std::vector<unsigned char> readBack;
  ok = ok && ReadWholeFile(file_, &readBack);
  if (ok && g_Faults.corruptReadBack && !readBack.empty()) readBack[readBack.size() / 2] ^= 0x20;
  ok = ok && readBack == written_;
  ok = ok && fchmod(fd, CreateMode(target_)) == 0;
  ok = ok && CloseFile();
  if (ok) Reach(FileStep::kBeforeRename);
  // rename replaces a link at the target by the new file; it never writes
  // to where the link points.
  ok = ok && !g_Faults.failRename && std::rename(tempPath_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    Abandon();
    return false;
  }
  Reach(FileStep::kAfterRename);
  replacing_ = false;
  written_.clear();
  close(lockFd_);
  lockFd_ = -1;
  SyncFolder(FolderOf(target_));
  return true;
}

bool CFileStream::CloseFile() {
  // fclose writes what is still buffered: on a full disk this is where the
  // last bytes are lost.
  const bool closed = std::fclose(file_) == 0 && !g_Faults.failClose;
  file_ = nullptr;
  return closed;
}

bool CFileStream::Abandon() {
  bool closed = !file_ || CloseFile();
  if (replacing_) {
    // Removed while still locked, so no other writer takes it for a leftover
    // in between. Nothing was promised of a file that is thrown away.
    unlink(tempPath_.c_str());
    closed = true;
  }
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
  replacing_ = false;
  writeFailed_ = false;
  written_.clear();
  return closed;
}

bool CFileStream::Close() {
  const bool closed = Abandon();
  delete[] buffer_;
  buffer_ = nullptr;
  cursor_ = nullptr;
  position_ = 0;
  readFailed_ = false;
  return closed;
}

bool CFileStream::Read(void* dst, int n) {
  if (readFailed_) return false;
  if (n < 0 || size_ - position_ < n) {
    readFailed_ = true;
    return false;
  }
  if (n > 0) std::memcpy(dst, cursor_, n);
  cursor_ += n;
  position_ += n;
  return true;
}

bool CFileStream::WriteToFile(const void* src, std::size_t n) {
  ++g_WritesSinceFaults;
  if (g_WritesSinceFaults == g_Faults.callAtWrite) Reach(FileStep::kWrite);
  bool ok = g_WritesSinceFaults != g_Faults.failingWrite && std::fwrite(src, n, 1, file_) == 1;
  if (!ok) {
    writeFailed_ = true;
    return false;
  }
  if (replacing_) {
    const auto* bytes = static_cast<const unsigned char*>(src);
    written_.insert(written_.end(), bytes, bytes + n);
  }
  return true;
}

bool CFileStream::Write(const void* src, int n) {
  if (!file_) return false;
  if (src) {
    // Like the C library, a block of zero bytes counts as nothing written.
    if (n <= 0 || !WriteToFile(src, static_cast<size_t>(n))) return false;
    size_ += n;
    return true;
  }
  static const unsigned char zero = 0;
  for (int i = 0; i < n; ++i) {
    if (!WriteToFile(&zero, 1)) return false;
    ++size_;
  }
  return true;
}

bool CFileStream::SaveScrambled(const char* key) {
  if (!file_) return false;
  // A half-done rewrite must never be committed in place of a player's file.
  if (!RewriteScrambled(key)) {
    writeFailed_ = true;
    return false;
  }
  return true;
}

bool CFileStream::RewriteScrambled(const char* key) {
  // Read back what was written: the file is the payload.
  std::vector<unsigned char> payload(static_cast<std::size_t>(size_));
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
  if (size_ > 0 && std::fread(payload.data(), payload.size(), 1, file_) != 1) return false;
  scrambler::Image image;
  if (!scrambler::Scramble(payload.data(), size_, key, &image)) return false;
  if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
  // The file now holds the scrambled image, and so must the record of it.
  written_.clear();
  if (!WriteToFile(image.data(), image.size())) return false;
  size_ = static_cast<int>(image.size());
  return true;
}

bool CFileStream::Unscramble(const char* key) {
  if (file_) return false;
  scrambler::Image payload;
  const bool ok = scrambler::Unscramble(buffer_, size_, key, &payload);
  // Failed or not, the scrambled image goes: nothing may read stale or
  // half-rearranged bytes.
  delete[] buffer_;
  buffer_ = nullptr;
  cursor_ = nullptr;
  position_ = 0;
  size_ = 0;
  if (!ok) return false;
  if (!payload.empty()) {
    buffer_ = new unsigned char[payload.size()];
    std::memcpy(buffer_, payload.data(), payload.size());
  }
  cursor_ = buffer_;
  size_ = static_cast<int>(payload.size());
  return true;
}

bool CFileStream::ReadInt(std::int32_t& value) {
  unsigned char b[4];
  if (!Read(b, 4)) return false;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                    (static_cast<std::uint32_t>(b[2]) << 16) |
                                    (static_cast<std::uint32_t>(b[3]) << 24));
  return true;
}

bool CFileStream::WriteInt(std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  return Write(b, 4);
}

bool CFileStream::ReadFloat(float& value) {
  std::int32_t bits;
  if (!ReadInt(bits)) return false;
  std::memcpy(&value, &bits, 4);
  return true;
}

bool CFileStream::WriteFloat(float value) {
  std::int32_t bits;
  std::memcpy(&bits, &value, 4);
  return WriteInt(bits);
}
