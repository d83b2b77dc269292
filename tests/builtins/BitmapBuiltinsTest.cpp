// The bitmap and drawing rows: slots, colours, pixels, stamps with script
// rectangles, picture files, text and the kept screen.

#include <filesystem>
#include <fstream>

#include "BuiltinRig.h"
#include "ScenarioRig.h"
#include "builtins/BitmapSlots.h"
#include "foundation/graphics/FakeGlyphs.h"
#include "foundation/graphics/ScreenRig.h"
#include "foundation/platform/Font.h"
#include "support/FullDisk.h"

namespace {

// Calls the built-ins by script name and compares whole pixel snapshots of the bitmap slots and
// the screen before and after. The slots are globals, so SetUp brings them all back to one size
// and key, and a test then fills the ones it needs with pixels that depend on their position. Slot
// number -1 stands for the screen in the calls. The file tests add a scenario folder and look at
// the files on disk as well as at the returned 1 or 0. The text tests swap the global font pointer
// and must put it back before their local glyphs go away.
class BitmapBuiltinsTest : public ScreenTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (CDib& slot : g_BitmapSlots) {
      slot.Create(1, 1);
      // -1 is also the key that InitBitmap and LoadBitmap leave behind, so a test that needs a key
      // has to set it itself.
      slot.colorKey = -1;
    }
  }
  // A w x h picture in the slot with distinct pixels.
  static void Fill(int slot, int w, int h, std::uint32_t base = 0x102030) {
    CDib& picture = g_BitmapSlots[slot];
    // A failed assertion returns from Fill alone; the calling test carries on.
    ASSERT_TRUE(picture.Create(w, h));
    // The pixel at x = 2, y = 1 gets base + 97 + 26, which is 0x1020AB for the default base. A
    // value comes back only 97 columns and 13 rows away, so in pictures up to 97 wide a pixel
    // copied from the wrong place shows.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) picture.Row(y)[x] = base + static_cast<std::uint32_t>(y * 97 + x * 13);
  }
  // Copies the pixels out, so later drawing leaves the snapshot alone. It reads width times height
  // values in one run, which needs rows without padding; pixel (x, y) is then at index y * width +
  // x. The size is not part of the snapshot and has to be checked with HasSize.
  static std::vector<std::uint32_t> PixelsOf(const CDib& picture) {
    return {picture.Pixels(), picture.Pixels() + picture.GetWidth() * picture.GetHeight()};
  }
};

TEST_F(BitmapBuiltinsTest, ColoursAndPixels) {
  // Channels are clamped before they are packed: 300 becomes FF, -5 becomes 00 and 128 is 80, with
  // red in the highest of the three bytes.
  EXPECT_EQ(CallInt("MakeColor", {I(300), I(-5), I(128)}), 0xFF0080);
  // The results come back through script addresses, so they need cells in script memory. The three
  // channel values differ, so a swapped pair would be noticed.
  const ScriptAddr r = NewCell(), g = NewCell(), b = NewCell();
  Call("SplitColor", {I(CallInt("MakeColor", {I(18), I(52), I(86)})), P(r), P(g), P(b)});
  EXPECT_EQ(ReadScript<int>(r), 18);
  EXPECT_EQ(ReadScript<int>(g), 52);
  EXPECT_EQ(ReadScript<int>(b), 86);

  // The last pixel of the 640 x 480 screen must still be readable, while x = 640 is already
  // outside. A bad position and a bad slot number, 256 or -2, both read as 0.
  g_Screen->Row(479)[639] = 0x123456;
  EXPECT_EQ(CallInt("GetPixel", {I(-1), I(639), I(479)}), 0x123456);
  EXPECT_EQ(CallInt("GetPixel", {I(-1), I(640), I(0)}), 0);
  EXPECT_EQ(CallInt("GetPixel", {I(256), I(0), I(0)}), 0);
  EXPECT_EQ(CallInt("GetPixel", {I(-2), I(0), I(0)}), 0);
  Call("SetPixel", {I(-1), I(0), I(0), I(static_cast<int>(0xAB000001u))});
  EXPECT_EQ(g_Screen->Row(0)[0], 0xAB000001u);  // the top byte is kept
  // Writes outside a picture are dropped. Slot 0 is 1 x 1 here, so x = 1 is the first column past
  // it, and its single pixel must still be 0.
  Call("SetPixel", {I(-1), I(-1), I(0), I(7)});
  Call("SetPixel", {I(0), I(1), I(0), I(7)});
  EXPECT_EQ(CallInt("GetPixel", {I(0), I(0), I(0)}), 0);

  // The screen cannot be given a new size through its slot number.
  Call("InitBitmap", {I(-1), I(10), I(10)});
  EXPECT_TRUE(g_Screen->HasSize(640, 480));
  Fill(3, 4, 4);
  Call("SetColorKey", {I(3), I(5)});
  // A size that is zero, negative or 16385 on either side must be refused before anything is
  // touched: both the old 4 x 4 picture and its key 5 have to survive.
  for (const auto& size : std::vector<std::pair<int, int>>{{-10, -10}, {0, 5}, {5, 0}, {16385, 1}, {1, 16385}}) {
    Call("InitBitmap", {I(3), I(size.first), I(size.second)});
    EXPECT_TRUE(g_BitmapSlots[3].HasSize(4, 4));
    EXPECT_EQ(g_BitmapSlots[3].colorKey, 5);
  }
  // An accepted size starts the slot afresh, with no key and 7 * 2 = 14 zero pixels.
  Call("InitBitmap", {I(3), I(7), I(2)});
  EXPECT_TRUE(g_BitmapSlots[3].HasSize(7, 2));
  EXPECT_EQ(g_BitmapSlots[3].colorKey, -1);
  EXPECT_EQ(PixelsOf(g_BitmapSlots[3]), std::vector<std::uint32_t>(14, 0));
}

TEST_F(BitmapBuiltinsTest, ColourKeyLeavesMagentaOutExceptInStretch) {
  Fill(3, 4, 2);
  const int magenta = CallInt("MakeColor", {I(255), I(0), I(255)});
  // The keyed pixels are (1, 0) and (2, 1) of the source. Stamped at (10, 20) they fall on (11,
  // 20) and (12, 21), where the background must show through.
  g_BitmapSlots[3].Row(0)[1] = magenta;
  g_BitmapSlots[3].Row(1)[2] = magenta;
  Call("SetColorKey", {I(3), I(magenta)});
  // The background value occurs nowhere in the source, so an untouched pixel can be told from a
  // stamped one.
  g_Screen->FillRect(0, 0, 640, 480, 0x000001);
  Call("PlainStamp", {I(-1), I(10), I(20), I(3), I(0), I(0), I(4), I(2)});
  EXPECT_EQ(g_Screen->Row(20)[11], 0x000001u);
  EXPECT_EQ(g_Screen->Row(21)[12], 0x000001u);
  EXPECT_EQ(g_Screen->Row(20)[10], g_BitmapSlots[3].Row(0)[0]);
  // Source and destination are both 4 x 2, so pixels map one to one and the magenta ones land on
  // (101, 100) and (102, 101). They are drawn although the key is still set.
  Call("StretchStamp", {I(-1), I(100), I(100), I(4), I(2), I(3), I(0), I(0), I(4), I(2), I(0)});
  EXPECT_EQ(g_Screen->Row(100)[101], static_cast<std::uint32_t>(magenta));
  EXPECT_EQ(g_Screen->Row(101)[102], static_cast<std::uint32_t>(magenta));
}

TEST_F(BitmapBuiltinsTest, StampsReadOnlyInsideTheSource) {
  // Slot 1 is still the 1 x 1 picture from SetUp, so of the 64 x 64 pixels asked for below just
  // this one exists.
  g_BitmapSlots[1].Row(0)[0] = 0x445566;
  Fill(2, 80, 80, 0x777777);
  const std::vector<std::uint32_t> before = PixelsOf(g_BitmapSlots[2]);
  Call("PlainStamp", {I(2), I(5), I(5), I(1), I(0), I(0), I(64), I(64)});
  std::vector<std::uint32_t> expected = before;
  // One pixel, at row 5 and column 5 of the 80-wide picture, may change; comparing the whole
  // picture catches any stray write.
  expected[5 * 80 + 5] = 0x445566;
  EXPECT_EQ(PixelsOf(g_BitmapSlots[2]), expected);
  // A rectangle that starts left of and above the source moves the
  // destination by what was cut.
  Call("PlainStamp", {I(2), I(10), I(10), I(1), I(-3), I(-2), I(64), I(64)});
  // The source starts at (-3, -2), so three columns and two rows are cut and the destination (10,
  // 10) moves to (13, 12).
  EXPECT_EQ(g_BitmapSlots[2].Row(12)[13], 0x445566u);
  // Far outside, huge or negative: nothing.
  for (const auto& rect : std::vector<std::vector<int>>{
           {0, 0, 5, 5, 2147483647, 2147483647}, {0, 0, -2147483647 - 1, -2147483647 - 1, 10, 10},
           {0, 0, 1, 1, -5, 3}, {2147483647, 0, -2147483647 - 1, 0, 2147483647, 2}}) {
    // The six numbers are destination x and y, source x and y, width and height. Sums such as 5 +
    // 2147483647 do not fit in 32 bits, so clipping must not wrap round into a rectangle that
    // looks valid. The lowest int is written as -2147483647 - 1 because 2147483648 is not an int
    // literal.
    const std::vector<std::uint32_t> kept = PixelsOf(g_BitmapSlots[2]);
    Call("AddStamp", {I(2), I(rect[0]), I(rect[1]), I(1), I(rect[2]), I(rect[3]), I(rect[4]), I(rect[5]), I(128)});
    EXPECT_EQ(PixelsOf(g_BitmapSlots[2]), kept);
  }
  // The stretch refuses a source rectangle that leaves the picture.
  Fill(4, 8, 8);
  const std::vector<std::uint32_t> screen = PixelsOf(*g_Screen);
  // Against the 8 x 8 source these are one column too wide, one column too far left, a negative
  // height that reaches above row 0, and a width of zero. A single comparison after the loop
  // covers all four.
  for (const auto& src : std::vector<std::vector<int>>{{0, 0, 9, 8}, {-1, 0, 8, 8}, {0, 0, 8, -1}, {4, 4, 0, 4}})
    Call("StretchStamp", {I(-1), I(0), I(0), I(64), I(64), I(4), I(src[0]), I(src[1]), I(src[2]), I(src[3]), I(1)});
  EXPECT_EQ(PixelsOf(*g_Screen), screen);
  // A negative extent covers the pixels before its start.
  Call("StretchStamp", {I(-1), I(0), I(0), I(8), I(8), I(4), I(8), I(8), I(-8), I(-8), I(0)});
  EXPECT_NE(PixelsOf(*g_Screen), screen);
}

TEST_F(BitmapBuiltinsTest, StampWithinOneSlotActsAsFromACopy) {
  const char* stamps[] = {"PlainStamp", "DarkStamp", "HalfStamp", "LightHalfStamp", "BlueStamp"};
  for (const char* stamp : stamps) {
    // The offsets move the 10 x 10 block down and right, up and left, and right and up. It
    // overlaps itself every time, so a loop in one fixed direction would read pixels it had
    // already overwritten in at least one of the cases.
    for (const auto& offset : std::vector<std::pair<int, int>>{{3, 2}, {-3, -2}, {2, -1}}) {
      Fill(5, 20, 20);
      Fill(6, 20, 20);
      Fill(7, 20, 20);
      // Slots 5 and 7 are the sources, so both get the key. Pixel (6, 6) lies inside the stamped
      // block that starts at (4, 4), so the overlap is tested with a pixel left out as well.
      g_BitmapSlots[5].colorKey = g_BitmapSlots[7].colorKey = static_cast<int>(g_BitmapSlots[5].Row(6)[6]);
      Call(stamp, {I(5), I(4 + offset.first), I(4 + offset.second), I(5), I(4), I(4), I(10), I(10)});
      // The expected result: the same stamp between two separate slots with equal contents, where
      // nothing can overlap.
      Call(stamp, {I(6), I(4 + offset.first), I(4 + offset.second), I(7), I(4), I(4), I(10), I(10)});
      EXPECT_EQ(PixelsOf(g_BitmapSlots[5]), PixelsOf(g_BitmapSlots[6])) << stamp;
    }
  }
}

TEST_F(BitmapBuiltinsTest, PictureFilesStayInsideTheScenario) {
  CTestScenario scenario;
  Fill(1, 3, 2);
  EXPECT_EQ(CallInt("SaveBitmap", {I(1), S("DATA/a.bmp")}), 1);
  // 54 bytes of headers plus two rows of 12: three pixels take 9 bytes, and a row is padded to a
  // multiple of 4.
  EXPECT_EQ(scenario.Get("DATA/a.bmp").size(), 78u);
  g_BitmapSlots[2].colorKey = 9;
  // The load names neither the folder nor the saved case and still finds DATA/a.bmp.
  EXPECT_EQ(CallInt("LoadBitmap", {I(2), S("A.BMP"), I(0)}), 1);
  EXPECT_EQ(PixelsOf(g_BitmapSlots[2]), PixelsOf(g_BitmapSlots[1]));
  EXPECT_EQ(g_BitmapSlots[2].colorKey, -1);
  // The same name under another case is replaced in place.
  Fill(1, 2, 2);
  EXPECT_EQ(CallInt("SaveBitmap", {I(1), S("data\\A.Bmp")}), 1);
  // A row of two pixels takes 6 bytes, padded to 8, so the file shrinks to 70 bytes.
  EXPECT_EQ(scenario.Get("DATA/a.bmp").size(), 54u + 2 * 8);
  // A second folder could appear here on a file system that tells case apart; the save must use
  // the existing DATA instead.
  EXPECT_FALSE(std::filesystem::exists(scenario.dir.Path() / "data"));

  // The settings file's name is refused before the file exists too, whatever its case.
  for (const char* name : {"Config.dat", "CONFIG.DAT", "config.Dat"}) {
    EXPECT_EQ(CallInt("SaveBitmap", {I(1), S(name)}), 0) << name;
    EXPECT_FALSE(std::filesystem::exists(scenario.dir.Path() / name)) << name;
  }
  scenario.Put("Config.dat", "settings");
  scenario.Put("DATA/Script.dat", "scripts");
  scenario.Put("MAP/m.map", "map");
  const std::string scenarioBytes = scenario.Get("Main.lx2");
  // The names are empty, climb out of the folder, are absolute, or belong to the scenario's own
  // data and script files, partly in another case. One starts inside DATA and climbs out from
  // there.
  const char* refused[] = {"",           "../x.bmp",     "/tmp/x.bmp",   "C:\\x.bmp",       "Config.dat",
                           "global.LS",  "Local0003.ls", "main.LX2",     "DATA\\Script.dat", "MAP/m.map",
                           "DATA/../../x.bmp", "Global.ls"};
  for (const char* name : refused) EXPECT_EQ(CallInt("SaveBitmap", {I(1), S(name)}), 0) << name;
  EXPECT_EQ(scenario.Get("Config.dat"), "settings");
  EXPECT_EQ(scenario.Get("DATA/Script.dat"), "scripts");
  EXPECT_EQ(scenario.Get("MAP/m.map"), "map");
  EXPECT_EQ(scenario.Get("Main.lx2"), scenarioBytes);
  EXPECT_FALSE(std::filesystem::exists(scenario.dir.Path() / "Global.ls"));
  // Both climbing names would have landed here, beside the scenario folder.
  EXPECT_FALSE(std::filesystem::exists(scenario.dir.Path().parent_path() / "x.bmp"));
  // Nothing but the files written is left in the folders (no temporaries).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scenario.dir.Path() / "DATA"), {}), 2);

  // Loads look in DATA, so ../outside.bmp would reach this file. It is a valid picture, so the
  // refusal has to come from the path.
  scenario.Put("outside.bmp", scenario.Get("DATA/a.bmp"));
  g_BitmapSlots[2].colorKey = 4;
  for (const char* name : {"../outside.bmp", "missing.bmp", "", "/etc/passwd"}) {
    EXPECT_EQ(CallInt("LoadBitmap", {I(2), S(name), I(0)}), 0) << name;
    EXPECT_TRUE(g_BitmapSlots[2].HasSize(3, 2));  // the old picture stays
    EXPECT_EQ(g_BitmapSlots[2].colorKey, -1);     // the key is cleared before reading
  }
  EXPECT_EQ(CallInt("LoadBitmap", {I(256), S("a.bmp"), I(0)}), 0);
  EXPECT_EQ(CallInt("SaveBitmap", {I(-2), S("b.bmp")}), 0);
  // The screen may be saved although -2, just below it, is refused.
  EXPECT_EQ(CallInt("SaveBitmap", {I(-1), S("screen.bmp")}), 1);
}

// The picture of the report: 100 x 100 at 24 bits is 30,054 bytes; a disk
// with room for 28,672 of them once broke it.
TEST_F(BitmapBuiltinsTest, SaveBitmapOnAFullDiskKeepsTheOldPictureWhole) {
  CTestScenario scenario;
  Fill(1, 100, 100);
  ASSERT_EQ(CallInt("SaveBitmap", {I(1), S("DATA/pic.bmp")}), 1);
  const std::string old = scenario.Get("DATA/pic.bmp");
  ASSERT_EQ(old.size(), 30054u);
  // Another base makes the new picture differ from the old, otherwise a replaced file could pass
  // for a kept one.
  Fill(1, 100, 100, 0x405060);
  {
    // The limit holds until the end of this block. The picture needs 54 + 100 * 300 = 30,054
    // bytes, so the write runs out partway.
    CFullDisk disk(28672);
    EXPECT_EQ(CallInt("SaveBitmap", {I(1), S("DATA/pic.bmp")}), 0);
  }
  EXPECT_EQ(scenario.Get("DATA/pic.bmp"), old);
  // The unfinished temporary file must be gone too, leaving pic.bmp alone in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scenario.dir.Path() / "DATA"), {}), 1);
  EXPECT_EQ(CallInt("SaveBitmap", {I(1), S("DATA/pic.bmp")}), 1);
  EXPECT_NE(scenario.Get("DATA/pic.bmp"), old);
}

TEST_F(BitmapBuiltinsTest, SaveBitmapRemovesWhatAKilledSaveLeftBehind) {
  CTestScenario scenario;
  Fill(1, 3, 2);
  ASSERT_EQ(CallInt("SaveBitmap", {I(1), S("Shot.bmp")}), 1);
  // A leftover carries the picture's full name, then a marker and a suffix.
  scenario.Put("Shot.bmp.lx2tmp-k1LLed", "half a picture");
  scenario.Put("Other.bmp.lx2tmp-k1LLed", "another picture's");
  Fill(1, 2, 2);
  // The name comes in another case, so the cleaning has to go by the file found on disk, Shot.bmp,
  // and must leave the leftovers of Other.bmp alone.
  EXPECT_EQ(CallInt("SaveBitmap", {I(1), S("SHOT.BMP")}), 1);
  EXPECT_FALSE(std::filesystem::exists(scenario.dir.Path() / "Shot.bmp.lx2tmp-k1LLed"));
  EXPECT_TRUE(std::filesystem::exists(scenario.dir.Path() / "Other.bmp.lx2tmp-k1LLed"));
  EXPECT_EQ(scenario.Get("Shot.bmp").size(), 54u + 2 * 8);
}

// A scenario that ships links must not let its scripts read or write
// pictures outside its folder.
TEST_F(BitmapBuiltinsTest, PictureFilesDoNotFollowLinksOutOfTheScenario) {
  namespace fs = std::filesystem;
  CTestScenario scenario;
  TempDir elsewhere;
  Fill(1, 3, 2);
  ASSERT_EQ(CallInt("SaveBitmap", {I(1), S("DATA/in.bmp")}), 1);
  const std::string picture = scenario.Get("DATA/in.bmp");
  // The file outside is a valid picture, so a refused load is due to the link and not to the
  // contents.
  elsewhere.WriteBytes("victim.bmp", Bytes(picture.begin(), picture.end()));
  fs::create_directories(elsewhere.Path() / "dir");
  const fs::path data = scenario.dir.Path() / "DATA";
  fs::create_symlink(elsewhere.File("victim.bmp"), data / "out.bmp");
  fs::create_symlink(elsewhere.File("dir"), scenario.dir.Path() / "far");
  // The target does not exist yet. Writing through this link would create new.bmp outside the
  // scenario.
  fs::create_symlink(elsewhere.File("dir/new.bmp"), scenario.dir.Path() / "planted.bmp");
  // A relative target is resolved from the link's own folder, so this one stays in DATA.
  fs::create_symlink("in.bmp", data / "alias.bmp");

  // The 1 x 1 size tells a refused load from a loaded 3 x 2 picture.
  g_BitmapSlots[2].Create(1, 1);
  EXPECT_EQ(CallInt("LoadBitmap", {I(2), S("out.bmp"), I(0)}), 0);
  EXPECT_TRUE(g_BitmapSlots[2].HasSize(1, 1));
  EXPECT_EQ(CallInt("LoadBitmap", {I(2), S("alias.bmp"), I(0)}), 1);  // a link that stays inside
  EXPECT_TRUE(g_BitmapSlots[2].HasSize(3, 2));

  Fill(1, 2, 2);
  for (const char* name : {"DATA/out.bmp", "far/new.bmp", "FAR\\x.bmp", "planted.bmp"}) {
    EXPECT_EQ(CallInt("SaveBitmap", {I(1), S(name)}), 0) << name;
  }
  EXPECT_EQ(elsewhere.ReadBytes("victim.bmp"), Bytes(picture.begin(), picture.end()));
  EXPECT_TRUE(fs::is_empty(elsewhere.Path() / "dir"));
  // Saving over a link inside replaces the link, not the picture it names.
  EXPECT_EQ(CallInt("SaveBitmap", {I(1), S("DATA/alias.bmp")}), 1);
  EXPECT_FALSE(fs::is_symlink(data / "alias.bmp"));
  EXPECT_EQ(scenario.Get("DATA/alias.bmp").size(), 54u + 2 * 8);
  // Writing through the link would have changed this file.
  EXPECT_EQ(scenario.Get("DATA/in.bmp"), picture);
}

TEST_F(BitmapBuiltinsTest, TextAlphaRange) {
  CFakeGlyphs glyphs = CFakeGlyphs::Standard();
  IGlyphSource* saved = g_TextFont;
  // The global now points at a local object, so the saved pointer has to be back before the test
  // returns.
  g_TextFont = &glyphs;
  Fill(1, 40, 20, 0x204060);
  const std::vector<std::uint32_t> blank = PixelsOf(g_BitmapSlots[1]);
  // Alpha 0 draws nothing at all; 300 below must give the same pixels as 256.
  Call("DrawText", {I(1), I(2), I(2), S("A|"), I(0xFFFFFF), I(0)});
  EXPECT_EQ(PixelsOf(g_BitmapSlots[1]), blank);
  Call("DrawText", {I(1), I(2), I(2), S("A|"), I(0xFFFFFF), I(300)});
  const std::vector<std::uint32_t> at300 = PixelsOf(g_BitmapSlots[1]);
  EXPECT_NE(at300, blank);
  // Text blends with what is under it, so the second drawing needs the same fresh background as
  // the first.
  Fill(1, 40, 20, 0x204060);
  Call("DrawText", {I(1), I(2), I(2), S("A|"), I(0xFFFFFF), I(256)});
  EXPECT_EQ(PixelsOf(g_BitmapSlots[1]), at300);
  g_TextFont = saved;
}

TEST_F(BitmapBuiltinsTest, SetBitmapFontKeepsTheOldFontWhenNoneCanBeMade) {
  CFakeGlyphs glyphs = CFakeGlyphs::Standard();
  IGlyphSource* saved = g_TextFont;
  g_TextFont = &glyphs;
  TempDir dir;
  // A configuration without any font folder leaves nothing to make a font from.
  std::ofstream(dir.File("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  SetFontConfigFile(dir.File("fonts.conf").c_str());
  Call("SetBitmapFont", {S("ＭＳ ゴシック"), I(100000), I(3)});
  SetFontConfigFile(nullptr);
  EXPECT_EQ(g_TextFont, &glyphs);
  // With fonts to choose from, the new font replaces it (the fake is not
  // the layer's to delete, so it is taken back first).
  g_TextFont = nullptr;
  Call("SetBitmapFont", {S(""), I(-20), I(1)});
  ASSERT_NE(g_TextFont, nullptr);
  // On black, any pixel that is not zero comes from the text.
  Fill(1, 60, 30, 0);
  Call("DrawText", {I(1), I(0), I(0), S("A"), I(0xFFFFFF), I(256)});
  EXPECT_NE(PixelsOf(g_BitmapSlots[1]), std::vector<std::uint32_t>(60 * 30, 0));
  // The new font is freed while the global still points at it; putting the saved pointer back
  // first would lose it.
  FreeTextFont();
  g_TextFont = saved;
}

TEST_F(BitmapBuiltinsTest, KeptScreenAndTransition) {
  g_Screen->FillRect(0, 0, 640, 480, 0x336699);
  Call("BackupScreen");
  const std::vector<std::uint32_t> kept = PixelsOf(*g_Screen);
  // Two changes to the screen, so that the restore has something to undo.
  Call("FillRect", {I(-1), I(10), I(10), I(100), I(100), I(0xFF0000)});
  Call("EffectNega", {I(-1)});
  EXPECT_NE(PixelsOf(*g_Screen), kept);
  Call("RestoreScreen");
  EXPECT_EQ(PixelsOf(*g_Screen), kept);
  // Flips recorded earlier are dropped, so the count of two belongs to the transition alone.
  ForgetFlips();
  Call("TransitAnim", {I(2), I(1)});
  EXPECT_EQ(flips_.size(), 2u);
}

}  // namespace
