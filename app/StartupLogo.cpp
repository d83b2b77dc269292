#include "app/StartupLogo.h"

#include <memory>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"

const char* const kLogoCaptions[4] = {
    "Lumox II RPG Runtime",
    "物語開始",
    "いざ冒険へ",
    "アクションRPG Player",
};

namespace {

constexpr int kGridColour = 0x404040;
constexpr int kFadeInFrames = 10;
constexpr int kCaptionFrames = 73;
constexpr int kGroundTileWidth = 60;
constexpr int kGroundTileHeight = 30;
constexpr int kGroundSlice = 20;
constexpr int kWallTileWidth = 40;

// The logo's fonts, as the original platform asked for them.
constexpr int kFontWeight = 400;
constexpr int kFontPitchAndFamily = 0x31;  // fixed pitch, roman family
constexpr const char* kMinchoFace = "ＭＳ 明朝";
constexpr const char* kGothicFace = "ＭＳ ゴシック";

using Tiles = std::vector<std::unique_ptr<CDib>>;

// A caption drawn in white and then tinted: the source of one group's tiles.
struct CaptionPicture {
  CaptionPicture(int width, int height, const char* caption, IGlyphSource& font) : picture(width, height) {
    picture.DrawText(0, 0, caption, &font, 0xFFFFFF, 256);
  }
  CDib picture;
};

bool Inside(const CDib& picture, int x, int y) {
  return x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight();
}

// One group of tiles that arrive one after another. Tile i is stamped from
// frame start + spacing * i for duration frames, at age a from 0: it brightens
// to full strength while a ground tile rises one pixel per frame, and a wall
// tile slides one pixel left per frame and settles downward.
struct TileGroup {
  Tiles tiles;
  bool wall;
  int start;
  int spacing;
  int duration;
  int baseX;
  int baseY;

  void Stamp(int t, CDib& screen) const {
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
      int a = t - start - spacing * i;
      if (a < 0 || a >= duration) continue;
      const CDib& tile = *tiles[i];
      int x = wall ? baseX + kWallTileWidth * i - a : baseX + kGroundSlice * i;
      int y = wall ? baseY + 20 * i - (duration - 1 - a) / 2 : baseY + 10 * i - a;
      tile.AddStamp(&screen, x, y, 0, 0, tile.GetWidth(), tile.GetHeight(), (a + 1) * 256 / duration);
    }
  }
};

Tiles GroundTiles(const CDib& picture, int count) {
  Tiles tiles;
  for (int k = 0; k < count; ++k) {
    tiles.push_back(std::make_unique<CDib>());
    MakeGroundTile(picture, k, *tiles.back());
  }
  return tiles;
}

Tiles WallTiles(const CDib& picture, int count, int height) {
  Tiles tiles;
  for (int j = 0; j < count; ++j) {
    tiles.push_back(std::make_unique<CDib>());
    MakeWallTile(picture, j, height, *tiles.back());
  }
  return tiles;
}

std::vector<TileGroup> MakeGroups(IGlyphSource& mincho40, IGlyphSource& mincho80, IGlyphSource& gothic40) {
  CaptionPicture first(400, 40, kLogoCaptions[0], mincho40);
  first.picture.VerticalTint(0, 0, 400, 40, 0xFFFFFF, 0xFF8000);
  CaptionPicture second(320, 80, kLogoCaptions[1], mincho80);
  second.picture.HorizontalTint(0, 0, 200, 80, 0x80C0C0, 0xC0E0E0);
  second.picture.HorizontalTint(240, 0, 80, 80, 0xC08080, 0xE0C0C0);
  CaptionPicture third(240, 40, kLogoCaptions[2], mincho40);
  third.picture.VerticalTint(0, 0, 240, 40, 0xFFFFFF, 0xFFFF00);
  CaptionPicture fourth(400, 40, kLogoCaptions[3], gothic40);
  fourth.picture.HorizontalTint(0, 0, 280, 40, 0x4040FF, 0x4080FF);
  fourth.picture.HorizontalTint(280, 0, 120, 40, 0x208020, 0x40FF40);

  std::vector<TileGroup> groups;
  groups.push_back({GroundTiles(first.picture, 20), false, 0, 1, 5, 120, 64});
  groups.push_back({WallTiles(second.picture, 8, 100), true, 20, 2, 10, 164, 100});
  groups.push_back({GroundTiles(third.picture, 12), false, 36, 1, 5, 160, 204});
  groups.push_back({WallTiles(fourth.picture, 10, 60), true, 48, 2, 5, 84, 180});
  return groups;
}

}  // namespace

void DrawLogoGrid(CDib& screen) {
  for (int v = 1920; v >= 0; v -= 40) screen.DrawLine(0, v / 2, 639, v / 2 - 319, kGridColour);
  for (int v = 2559; v >= -1; v -= 40) screen.DrawLine(v, 479, v - 959, 0, kGridColour);
}

// The divisions truncate toward zero (the numerators can be negative), which
// is what lets the slice's edge columns reach the tile's corners.
void MakeGroundTile(const CDib& picture, int k, CDib& tile) {
  tile.Create(kGroundTileWidth, kGroundTileHeight);
  tile.colorKey = 0;
  for (int y = 0; y < kGroundTileHeight; ++y) {
    for (int x = 0; x < kGroundTileWidth; ++x) {
      int sx = (x - 40 + 2 * y) / 2;
      int sy = (2 * y - x + 40) / 2;
      if (sx < 0 || sx >= kGroundSlice || !Inside(picture, sx + kGroundSlice * k, sy)) continue;
      tile.Row(y)[x] = picture.Row(sy)[sx + kGroundSlice * k];
    }
  }
}

void MakeWallTile(const CDib& picture, int j, int height, CDib& tile) {
  tile.Create(kWallTileWidth, height);
  tile.colorKey = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kWallTileWidth; ++x) {
      int px = x + kWallTileWidth * j;
      int py = y - x / 2;
      if (Inside(picture, px, py)) tile.Row(y)[x] = picture.Row(py)[px];
    }
  }
}

void PlayStartupLogoWith(IGlyphSource& mincho40, IGlyphSource& mincho80, IGlyphSource& gothic40) {
  if (!g_Screen) return;
  CDib& screen = *g_Screen;
  SaveScreenTo(2);
  DrawLogoGrid(screen);
  ScreenTransition(2, kFadeInFrames);
  std::vector<TileGroup> groups = MakeGroups(mincho40, mincho80, gothic40);
  // The screen is never cleared: every stamp adds to the grid and to the
  // stamps before it.
  for (int t = 0; t < kCaptionFrames; ++t) {
    PeekAllMessage();
    for (const TileGroup& group : groups) group.Stamp(t, screen);
    SyncFrame();
    FlipScreen();
  }
}

void PlayStartupLogo() {
  CFont mincho40(40, kFontWeight, false, kFontPitchAndFamily, kMinchoFace);
  CFont mincho80(80, kFontWeight, false, kFontPitchAndFamily, kMinchoFace);
  CFont gothic40(40, kFontWeight, false, kFontPitchAndFamily, kGothicFace);
  PlayStartupLogoWith(mincho40, mincho80, gothic40);
}
