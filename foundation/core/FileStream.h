#pragma once
// The file stream of the data files and saves. Reading loads the whole file
// into memory at once and hands out bytes from that image (bitmap files,
// large and decoded as they are read, are read in pieces by the picture's
// own reader instead); writing goes straight to the file. Integers and
// floats are stored by callers as 4-byte little-endian words, so files are
// the same on every platform.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class CFileStream {
 public:
  CFileStream() = default;
  ~CFileStream();
  CFileStream(const CFileStream&) = delete;
  CFileStream& operator=(const CFileStream&) = delete;

  // Opens for writing (created or truncated, "w+b") or for reading (the whole
  // file read into memory, no handle kept). False when the file cannot be
  // opened or read, or to read is not a regular file (never waited for); the
  // stream is then closed.
  bool Open(const char* path, bool write);
  // Opens for writing a file that must never be left half written: the
  // stream writes a new file beside the target and behaves like
  // Open(path, true) until Commit puts it in the target's place. The new file
  // is named TemporaryNameOf(target) with six letters or digits in place of
  // the X's, so that one a killed program left behind is recognised: such
  // leftovers of this target are removed first (unless a live writer still
  // holds one). A target that is a symbolic link is replaced as a link: the
  // link gives way to the new file, nothing is written through it.
  bool OpenReplace(const char* path);
  // Flushes and syncs the new file, reads it back and compares it with what
  // was written, gives it the permissions a plain create would, renames it
  // over the target and syncs the folder. On any failure (including an
  // earlier failed Write) the new file is removed, the target is left as it
  // was and the result is false.
  bool Commit();
  // Closes the handle and frees the image; the size is kept. A replace-mode
  // stream that was not committed removes its new file. False when a file
  // opened with Open(path, true) did not close cleanly (the last bytes may
  // not have reached it, as on a full disk); every writer must report that.
  bool Close();

  // Copies n bytes from the image, or nothing at all when fewer remain.
  // The first read that fails makes every later one fail too, until Close:
  // a loader that does not look at each result still cannot take the bytes
  // after a gap for the values it skipped.
  bool Read(void* dst, int n);
  // Whether a read has failed since the stream was opened: what a loader
  // checks at the end, when the values it read do not say so themselves.
  bool HasReadFailed() const { return readFailed_; }
  // For a reader that refuses a stored count or length without reading it,
  // because it is larger than the bytes left: the stream fails from then on
  // as after a failed read.
  void FailReads() { readFailed_ = true; }
  // Writes n bytes from src as one block, or n zero bytes when src is null.
  bool Write(const void* src, int n);

  // Rewrites the file written so far as a scrambled image keyed with key
  // text; the file stays open. False when it cannot be read back or written.
  bool SaveScrambled(const char* key);
  // Undoes the scrambling of the image read, before the first Read; the
  // stream then holds the payload alone. False when the image is not a whole
  // grid, was scrambled with another key or is damaged; the stream is then
  // empty, so every read of one byte or more fails.
  bool Unscramble(const char* key);

  // Little-endian 32-bit words and floats, byte for byte on every platform.
  bool ReadInt(std::int32_t& value);
  bool WriteInt(std::int32_t value);
  bool ReadFloat(float& value);
  bool WriteFloat(float value);

  // Bytes of the image not yet read: what a reader checks a stored count or
  // length against before it allocates anything.
  int GetRemaining() const { return size_ - position_; }
  int GetSize() const { return size_; }
  // The whole image read by Open, for a reader that decodes it in place.
  const unsigned char* GetImage() const { return buffer_; }
  int GetPosition() const { return position_; }
  bool IsWriting() const { return file_ != nullptr; }

 protected:
  // Every byte write to the file goes through here, so that the test seam
  // below can fail any one of them.
  bool WriteToFile(const void* src, std::size_t n);
  bool RewriteScrambled(const char* key);
  // Drops a replace-mode stream's new file; true when a plain file written
  // to closed cleanly (or none was open).
  bool Abandon();
  bool CloseFile();

  std::FILE* file_ = nullptr;
  unsigned char* buffer_ = nullptr;
  unsigned char* cursor_ = nullptr;
  int size_ = 0;
  int position_ = 0;
  bool readFailed_ = false;

  // Replace mode: the target, the new file beside it, what the file must
  // hold, and whether any write failed.
  bool replacing_ = false;
  std::string target_;
  std::string tempPath_;
  int lockFd_ = -1;  // holds the new file's lock until it is renamed or removed
  std::vector<unsigned char> written_;
  bool writeFailed_ = false;
};

// The steps of writing at which a test can stop the writer.
enum class FileStep { kNone, kWrite, kFlush, kSync, kBeforeRename, kAfterRename };

// A test seam of the file layer: makes one step fail the way a full disk or
// a failing device would. Tests cannot rely on permissions, since they may
// run as root. Setting faults restarts the count of writes.
struct FileFaults {
  int failingWrite = 0;       // the n-th write from now fails (1 = the next); 0 none
  bool failFlush = false;
  bool failSync = false;
  bool failRename = false;
  bool corruptReadBack = false;  // Commit reads back a changed byte
  bool failClose = false;        // closing a written file fails
  // Instead of failing a step, runs call when the writer reaches it (for
  // kWrite: write number callAtWrite from now, before it is made); the step
  // then goes on. A test kills its writer there.
  FileStep callAt = FileStep::kNone;
  int callAtWrite = 1;
  std::function<void()> call = nullptr;
};
void SetFileFaults(const FileFaults& faults);

// The name pattern of the new file that OpenReplace writes beside path:
// path + ".lx2tmp-XXXXXX".
std::string TemporaryNameOf(const std::string& path);
