/*
 * Checks that StripFileName cuts a path in place down to its folder, and that GetExeDirectory
 * agrees with the system's own link to the running program.
 */
#include "foundation/platform/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

// StripFileName writes into its argument, so it gets a copy. Returning through c_str() ends the
// result at the new terminator, since the buffer's own size does not change.
std::string Strip(const char* path) {
  std::string buffer(path);
  buffer.push_back('\0');
  StripFileName(buffer.data());
  return buffer.c_str();
}

TEST(PathsTest, StripFileNameKeepsTheFolder) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\Games\\Main.lx2", "C:\\Games\\"},
      {"C:\\Games\\", "C:\\Games\\"},
      {"Main.lx2", "M"},  // the first byte is never looked at
      {"", ""},
      {"/home/player/game/Main.lx2", "/home/player/game/"},
      {"game\\DATA/x.bmp", "game\\DATA/"},
      // Folder names ending in double-byte characters whose second byte is '\'.
      {"C:\\Data表\\Main.lx2", "C:\\Data表\\"},
      {"C:\\ゲーム表", "C:\\"},
      {"C:\\表\\ソ", "C:\\表\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(Strip(c.path), c.expected) << c.path;
}

TEST(PathsTest, ExeDirectoryIsTheProgramsFolder) {
  char folder[1024];
  GetExeDirectory(folder, sizeof folder);
  // readlink writes no terminator: the zero fill and the byte held back supply it.
  char exe[1024] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  std::string expected(exe);
  expected.resize(expected.rfind('/') + 1);
  EXPECT_EQ(std::string(folder), expected);
}

}  // namespace
