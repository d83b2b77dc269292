#include "foundation/core/FileStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/Fifo.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace {

class FileStreamTest : public ::testing::Test {
 protected:
  void TearDown() override { SetFileFaults({}); }
  TempDir dir;
};

TEST_F(FileStreamTest, EmptyFileOpensWithNothingToRead) {
  dir.WriteBytes("empty", {});
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("empty").c_str(), false));
  char byte = 0;
  EXPECT_TRUE(stream.Read(&byte, 0));
  EXPECT_FALSE(stream.HasReadFailed());
  EXPECT_FALSE(stream.Read(&byte, 1));
  EXPECT_EQ(stream.GetRemaining(), 0);
}

TEST_F(FileStreamTest, ReadIsAllOrNothing) {
  dir.WriteBytes("abc", {'a', 'b', 'c'});
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("abc").c_str(), false));
  char out[4] = {'-', '-', '-', '-'};
  EXPECT_TRUE(stream.Read(out, 1));
  EXPECT_TRUE(stream.Read(out + 1, 2));
  EXPECT_EQ(std::string(out, 3), "abc");
  EXPECT_EQ(stream.GetRemaining(), 0);
  EXPECT_FALSE(stream.HasReadFailed());
  // A failed read copies nothing and moves nothing.
  for (int n : {4, -1}) {
    ASSERT_TRUE(stream.Open(dir.File("abc").c_str(), false));
    EXPECT_FALSE(stream.Read(out + 3, n)) << n;
    EXPECT_EQ(out[3], '-');
    EXPECT_EQ(stream.GetPosition(), 0);
  }
}

// A loader that skips the results must not take the bytes after a failed
// read for the value it missed: once a read fails, every later one fails,
// until the stream is opened anew.
TEST_F(FileStreamTest, AFailedReadFailsEveryLaterOne) {
  dir.WriteBytes("abc", {'a', 'b', 'c'});
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("abc").c_str(), false));
  char out[4] = {};
  std::int32_t word = 0;
  EXPECT_FALSE(stream.ReadInt(word));
  EXPECT_TRUE(stream.HasReadFailed());
  EXPECT_FALSE(stream.Read(out, 1));
  EXPECT_FALSE(stream.Read(out, 0));
  EXPECT_EQ(stream.GetRemaining(), 3);
  ASSERT_TRUE(stream.Open(dir.File("abc").c_str(), false));
  EXPECT_FALSE(stream.HasReadFailed());
  EXPECT_TRUE(stream.Read(out, 3));
  stream.Close();
  EXPECT_FALSE(stream.HasReadFailed());
}

TEST_F(FileStreamTest, MissingFileDoesNotOpen) {
  CFileStream stream;
  EXPECT_FALSE(stream.Open(dir.File("missing").c_str(), false));
  EXPECT_FALSE(stream.Open((dir.File("no-folder") + "/file").c_str(), true));
}

TEST_F(FileStreamTest, OnlyARegularFileOpensForReadingAndNothingElseWaits) {
  // A FIFO would hold the open until someone writes to it; a folder has no
  // bytes to give. Both are refused as unopenable, at once.
  CFifo fifo(dir.File("Global.ls"));
  ASSERT_TRUE(fifo.Made());
  std::filesystem::create_directory(dir.File("Folder.ls"));
  for (const char* name : {"Global.ls", "Folder.ls"}) {
    CFileStream stream;
    bool opened = true;
    EXPECT_TRUE(fifo.RunsWithoutBlocking([&] { opened = stream.Open(dir.File(name).c_str(), false); })) << name;
    EXPECT_FALSE(opened) << name;
  }
}

TEST_F(FileStreamTest, WritesCountTheirBytes) {
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("out").c_str(), true));
  const char data[] = "xy";
  EXPECT_FALSE(stream.Write(data, 0));  // a block of nothing is a failed write
  EXPECT_TRUE(stream.Write(nullptr, 0));
  EXPECT_TRUE(stream.Write(nullptr, 3));
  EXPECT_EQ(stream.GetSize(), 3);
  EXPECT_TRUE(stream.Write(data, 2));
  EXPECT_EQ(stream.GetSize(), 5);
  stream.Close();
  EXPECT_EQ(stream.GetSize(), 5);
  EXPECT_EQ(dir.ReadBytes("out"), (std::vector<unsigned char>{0, 0, 0, 'x', 'y'}));
}

TEST_F(FileStreamTest, CloseReportsBytesThatNeverReachedTheFile) {
  const std::vector<unsigned char> data(100, 'x');
  {
    // The bytes wait in the stream's buffer, so the full disk shows at the close.
    CFullDisk disk(10);
    CFileStream stream;
    ASSERT_TRUE(stream.Open(dir.File("full").c_str(), true));
    EXPECT_TRUE(stream.Write(data.data(), 100));
    EXPECT_FALSE(stream.Close());
  }
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("device").c_str(), true));
  EXPECT_TRUE(stream.Write(data.data(), 100));
  SetFileFaults({.failClose = true});
  EXPECT_FALSE(stream.Close());
  // Once closed, and for a stream that only read, there is nothing to report.
  EXPECT_TRUE(stream.Close());
  ASSERT_TRUE(stream.Open(dir.File("device").c_str(), false));
  EXPECT_TRUE(stream.Close());
}

TEST_F(FileStreamTest, WordsAreLittleEndianOnDisk) {
  {
    CFileStream stream;
    ASSERT_TRUE(stream.Open(dir.File("words").c_str(), true));
    EXPECT_TRUE(stream.WriteInt(0x01020304));
    EXPECT_TRUE(stream.WriteInt(-2));
    EXPECT_TRUE(stream.WriteFloat(1.0f));
  }
  EXPECT_EQ(dir.ReadBytes("words"),
            (std::vector<unsigned char>{4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F}));
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("words").c_str(), false));
  std::int32_t a = 0, b = 0;
  float f = 0;
  EXPECT_TRUE(stream.ReadInt(a));
  EXPECT_TRUE(stream.ReadInt(b));
  EXPECT_TRUE(stream.ReadFloat(f));
  EXPECT_EQ(a, 0x01020304);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(f, 1.0f);
  EXPECT_FALSE(stream.ReadInt(a));
}

}  // namespace
