// The camp menu's map view: the map's picture from the DATA folder,
// unscrambled, shaded in a ring around the view centre and shown in a window
// with the map's name below; names that lead outside count as missing.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "StatusRig.h"
#include "foundation/graphics/PictureScrambler.h"
#include "game/kit/DataDir.h"
#include "game/ui/MapView.h"
#include "scenario/Map.h"

namespace {

constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kMark = 0x00FF80;

class MapViewTest : public StatusRig {
 protected:
  void SetUp() override {
    StatusRig::SetUp();
    std::filesystem::create_directories(dir.Path() / "DATA");
    const std::string folder = dir.Path().string() + "/";
    std::strncpy(g_DataDir, folder.c_str(), sizeof g_DataDir - 1);
    g_Map = new CMap();
    g_Map->m_Name = "Field";
    g_Map->m_Picture = "view.bmp";
    g_Map->m_ViewCenterX.value = 32;
    g_Map->m_ViewCenterY.value = 32;
  }
  void TearDown() override {
    delete g_Map;
    g_Map = nullptr;
    g_DataDir[0] = '\0';
    StatusRig::TearDown();
  }
  // A grey picture with a marked 4 x 4 corner, scrambled with the title.
  void WritePicture(const std::string& path, int w, int h) {
    CDib picture(w, h);
    picture.FillRect(0, 0, w, h, static_cast<int>(kGrey));
    picture.FillRect(0, 0, 4, 4, static_cast<int>(kMark));
    ScramblePicture(picture, "T");
    ASSERT_TRUE(picture.SaveFile(path.c_str()));
  }
  // Shows the view at (1, 1) and confirms; the picture's (0, 0) is then at
  // screen (32, 32) and the name window at tile (1, 19).
  void Show() {
    ConfirmAt({11});
    ShowMapView(1, 1);
  }
  std::uint32_t Picture(int px, int py) const { return Shown(32 + px, 32 + py); }
  // The name "Field" in the first line of the name window.
  bool NameShown() const { return ShowsWindow(last_, 1, 19, 16, 5) && Shown(32 + 2, 16 * 20 + 2) == kTextColour; }
};

TEST_F(MapViewTest, TheRingAroundTheViewCentreTakesTheShade) {
  WritePicture(dir.File("DATA/VIEW.BMP"), 64, 64);  // names match without regard to case
  Show();
  EXPECT_TRUE(ShowsWindow(last_, 1, 1, 16, 16));
  EXPECT_EQ(Picture(1, 1), kMark);                 // unscrambled
  EXPECT_EQ(Picture(32, 32), kGrey);               // the centre
  EXPECT_EQ(Picture(42, 32), kShadeColour);        // on the ring: the shade exactly
  EXPECT_EQ(Picture(52, 32), kGrey);               // outside it
  // |dx - dy| = 2 widens the ring to b = 8 / 7 + 0.5 = 1.5 in whole numbers.
  const double a = std::sqrt(9.0 * 9.0 + 7.0 * 7.0) - 10.0;
  const double w = std::sqrt(1.5 * 1.5 - a * a) / 1.5;
  const auto channel = [w](int p, int s) { return static_cast<std::uint32_t>(static_cast<int>(p * (1.0 - w) + s * w)); };
  EXPECT_EQ(Picture(41, 39), channel(0x80, 0xFF) << 16 | channel(0x80, 0) << 8 | channel(0x80, 0));
  EXPECT_TRUE(NameShown());
}

TEST_F(MapViewTest, APictureThatIsMissingOrOutsideShowsAnEmptyWindowAndTheName) {
  WritePicture(dir.File("outside.bmp"), 64, 64);
  const std::string absolute = dir.File("DATA/abs.bmp");
  WritePicture(absolute, 64, 64);
  std::ofstream(dir.File("DATA/broken.bmp")) << "not a picture";
  for (const std::string& name : {std::string("none.bmp"), std::string("../outside.bmp"), absolute,
                                  std::string("broken.bmp"), std::string("")}) {
    SCOPED_TRACE(name);
    g_Map->m_Picture = name.c_str();
    events_.clear();
    ResetKeyboard();
    Show();
    EXPECT_TRUE(ShowsWindow(last_, 1, 1, 16, 16));
    EXPECT_NE(Picture(1, 1), kMark);
    EXPECT_NE(Picture(32, 32), kGrey);
    EXPECT_TRUE(NameShown());
  }
}

TEST_F(MapViewTest, ASmallPictureIsCopiedAsFarAsItGoes) {
  WritePicture(dir.File("DATA/view.bmp"), 20, 10);
  Show();
  EXPECT_EQ(Picture(19, 9), kGrey);
  EXPECT_NE(Picture(20, 9), kGrey);
  EXPECT_NE(Picture(19, 10), kGrey);
  EXPECT_TRUE(NameShown());
}

TEST_F(MapViewTest, ColourKeyPixelsStayAsTheyAre) {
  CDib picture(40, 40);
  picture.FillRect(0, 0, 40, 40, 0xFF00FF);
  picture.colorKey = 0xFF00FF;
  ShadeMapView(picture, 20, 20, kShadeColour);
  EXPECT_EQ(picture.Row(20)[30] & 0xFFFFFF, 0xFF00FFu);
  picture.colorKey = -1;
  ShadeMapView(picture, 20, 20, kShadeColour);
  EXPECT_EQ(picture.Row(20)[30] & 0xFFFFFF, kShadeColour);
}

}  // namespace
