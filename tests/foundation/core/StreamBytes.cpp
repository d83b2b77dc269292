/*
 * Passes bytes through real files in the test's folder, with a counter giving each stream a new
 * name so that several can share one folder.
 */
#include "StreamBytes.h"

#include <gtest/gtest.h>

namespace {
int g_FileNumber = 0;
std::string NextName() { return "stream" + std::to_string(++g_FileNumber) + ".bin"; }
}  // namespace

Bytes SavedBytes(const TempDir& dir, const std::function<bool(CFileStream&)>& save) {
  const std::string name = NextName();
  {
    CFileStream stream;
    EXPECT_TRUE(stream.Open(dir.File(name).c_str(), true));
    EXPECT_TRUE(save(stream));
    // Closed before the file is read back, so that the bytes are complete.
    EXPECT_TRUE(stream.Close());
  }
  return dir.ReadBytes(name);
}

void OpenOver(const TempDir& dir, const Bytes& bytes, CFileStream& stream) {
  const std::string name = NextName();
  dir.WriteBytes(name, bytes);
  ASSERT_TRUE(stream.Open(dir.File(name).c_str(), false));
}

void PutWord(Bytes& bytes, std::int32_t value) {
  // Unsigned, so the shifts bring in zeros: -5 is stored as FB FF FF FF.
  auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
}
