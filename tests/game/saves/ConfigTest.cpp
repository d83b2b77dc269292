// The settings file: defaults, the exact 308-byte layout, short, long and
// out-of-range files, and a failing write that must leave the old file whole.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "foundation/core/FileStream.h"
#include "foundation/platform/FullScreen.h"
#include "game/kit/DataDir.h"
#include "game/saves/Config.h"
#include "game/world/PlaySettings.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The cast to an unsigned type before shifting gives defined bit patterns for negatives, low byte
// first: 201 becomes C9 00 00 00 and -1 becomes FF FF FF FF.
void PutWord(Bytes& bytes, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// The golden default file.
Bytes DefaultFile() {
  // Five header words fill bytes 0 to 19, 36 key codes bytes 20 to 163 and 36 pad entries bytes
  // 164 to 307, so 77 words of 4 bytes make 308. The tests below patch single bytes by these
  // offsets: 4 is the scroll margin, 8 the game speed, 16 the full-screen flag.
  Bytes bytes;
  for (std::int32_t word : {201, 3, 1, 1, 0}) PutWord(bytes, word);
  for (std::int32_t key : {37, 38, 39, 40, 38, 40, 90, 88, 65, 83, 68, 67, 17, 33, 34, 17}) PutWord(bytes, key);
  // The 16 codes before these take indices 0 to 15, so 112 to 121 land on 16 to 25 and index 20
  // holds 116, which the short-file test relies on.
  for (int key = 112; key <= 121; ++key) PutWord(bytes, key);
  for (int key = 49; key <= 57; ++key) PutWord(bytes, key);
  PutWord(bytes, 48);
  for (std::int32_t pad : {1, 3, 0, 2, 3, 2, 12, 13}) PutWord(bytes, pad);
  for (int i = 0; i < 28; ++i) PutWord(bytes, -1);
  return bytes;
}

// Switches instantly, with no window.
class FakeDisplay : public IDisplayBackend {
 public:
  bool EnterFullScreen() override { return true; }
  bool LeaveFullScreen(int, int) override { return true; }
};

class ConfigTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir_.Path().c_str());
    SetDisplayBackend(&display_);
    ResetFullScreenState();
    // Settings left from another test must not look like read ones.
    g_ScrollMargin = 77;
    g_GameSpeed = 77;
    g_ShowFps = 77;
    // Zero differs from every key and pad entry the tests check, so a passing check means that
    // LoadConfig filled the entry.
    for (int i = 0; i < kGameButtonCount; ++i) g_KeyMap[i] = g_PadMap[i] = 0;
  }
  void TearDown() override {
    // The backend is a member of this fixture, so the global pointer to it has to go before the
    // fixture is destroyed. The file faults are global too, and the failing-write test ends with
    // one still set.
    SetDisplayBackend(nullptr);
    ResetFullScreenState();
    SetFileFaults({});
    HeadlessTest::TearDown();
  }

  // The directory order is unspecified, which does no harm while the expected lists hold a single
  // name. Comparing the whole folder exposes a leftover temporary file or a second settings file
  // in another case.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  TempDir dir_;
  FakeDisplay display_;
};

TEST_F(ConfigTest, WithoutFileTheDefaultsAreSetAndWrittenAsTheGolden308Bytes) {
  LoadConfig();
  EXPECT_EQ(g_ScrollMargin, 3);
  EXPECT_EQ(g_GameSpeed, 1);
  EXPECT_EQ(g_ShowFps, 1);
  EXPECT_EQ(g_KeyMap[6], 90u);
  EXPECT_EQ(g_PadMap[35], -1);
  ASSERT_TRUE(SaveConfig());
  Bytes written = dir_.ReadBytes("Config.dat");
  EXPECT_EQ(written.size(), 308u);
  EXPECT_EQ(written, DefaultFile());
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"Config.dat"});
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(ConfigTest, OtherValuesReadBackAndWriteOutByteIdenticalInAFileNamedInAnyCase) {
  Bytes file;
  for (std::int32_t word : {201, 5, 2, 0, 1}) PutWord(file, word);
  for (int i = 0; i < kGameButtonCount; ++i) PutWord(file, 100 + i);
  // With 36 buttons the remainder is the index itself, so the last pad entry is 35 instead of the
  // default -1.
  for (int i = 0; i < kGameButtonCount; ++i) PutWord(file, i % 44);
  dir_.WriteBytes("CONFIG.DAT", file);

  LoadConfig();
  EXPECT_EQ(g_ScrollMargin, 5);
  EXPECT_EQ(g_GameSpeed, 2);
  EXPECT_EQ(g_ShowFps, 0);
  EXPECT_TRUE(IsFullScreen());
  EXPECT_EQ(g_KeyMap[35], 135u);
  EXPECT_EQ(g_PadMap[35], 35);

  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(dir_.ReadBytes("CONFIG.DAT"), file);
  // Saving has to reuse the spelling found on disk; a new Config.dat beside the old file would
  // show up as a second name.
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"CONFIG.DAT"});

  // The written flag is the display's state, not the one read.
  SetFullScreen(false);
  ASSERT_TRUE(SaveConfig());
  EXPECT_EQ(dir_.ReadBytes("CONFIG.DAT")[16], 0);
}

TEST_F(ConfigTest, AShortFileTakesItsWholeFieldsAndKeepsTheDefaultsForTheRest) {
  Bytes file = DefaultFile();
  // 100 bytes: the five header words and 20 key codes; the 21st stops there.
  for (int i = 0; i < 20; ++i) {
    // Only the low byte of each code is patched, which suffices because 200 + 19 = 219 still fits
    // in a byte. The last patched code starts at byte 96 and ends at byte 99, just inside the 100
    // bytes kept.
    file[20 + 4 * i] = static_cast<unsigned char>(200 + i);
  }
  file[4] = 0;  // scroll margin 0
  file.resize(100);
  dir_.WriteBytes("Config.dat", file);
  LoadConfig();
  EXPECT_EQ(g_ScrollMargin, 0);
  EXPECT_EQ(g_KeyMap[19], 219u);
  EXPECT_EQ(g_KeyMap[20], 116u);  // F5, the default
  EXPECT_EQ(g_PadMap[0], 1);

  // An empty file leaves every default in place.
  dir_.WriteBytes("Config.dat", {});
  LoadConfig();
  // The previous load left 0 and 200 in these two, so getting 3 and 37 proves that the defaults
  // are set anew on each load.
  EXPECT_EQ(g_ScrollMargin, 3);
  EXPECT_EQ(g_KeyMap[0], 37u);
}

TEST_F(ConfigTest, AGameSpeedOutsideTheThreeRatesReadsAsOne) {
  for (std::int32_t speed : {7, -1}) {
    Bytes file = DefaultFile();
    file[8] = static_cast<unsigned char>(speed);
    // A negative speed needs all four bytes: FF 00 00 00 would read as 255, not -1.
    if (speed < 0) file[9] = file[10] = file[11] = 0xFF;
    dir_.WriteBytes("Config.dat", file);
    LoadConfig();
    EXPECT_EQ(g_GameSpeed, 1) << speed;
  }
}

TEST_F(ConfigTest, ALongerFileIsReadForItsFirst308Bytes) {
  Bytes file = DefaultFile();
  file[4] = 4;
  Bytes longer = file;
  for (int i = 0; i < 40; ++i) longer.push_back(0x7F);
  dir_.WriteBytes("Config.dat", longer);
  LoadConfig();
  EXPECT_EQ(g_ScrollMargin, 4);
  EXPECT_EQ(g_PadMap[35], -1);
  ASSERT_TRUE(SaveConfig());
  // The save writes the 308-byte layout alone, so the 40 extra bytes are gone afterwards.
  EXPECT_EQ(dir_.ReadBytes("Config.dat"), file);
}

TEST_F(ConfigTest, AFailingWriteIsReportedAndLeavesTheOldFileWholeAndNoNewFile) {
  Bytes old = DefaultFile();
  old[4] = 2;
  dir_.WriteBytes("Config.dat", old);
  LoadConfig();
  // The value in memory now differs from the 2 on disk, so a write that reached the old file would
  // change its bytes.
  g_ScrollMargin = 5;
  for (int failing : {1, 3, 40}) {
    Boxes().Clear();
    SetFileFaults({.failingWrite = failing});
    EXPECT_FALSE(SaveConfig());
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"\"Config.dat\"\nファイルを開けません。"});
    EXPECT_EQ(dir_.ReadBytes("Config.dat"), old);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Config.dat"});
  }
  SetFileFaults({.failRename = true});
  EXPECT_FALSE(SaveConfig());
  EXPECT_EQ(dir_.ReadBytes("Config.dat"), old);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"Config.dat"});
}

}  // namespace
