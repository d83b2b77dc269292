#pragma once
// CDib is the system's picture: a 32-bit surface of 0x00RRGGBB pixels (blue in
// the low byte), rows top-down with no padding, so pixel (x, y) sits at
// y * width + x. On little-endian machines that is the memory layout of an
// XRGB8888 texture, so the window uploads the back buffer without conversion.
//
// A picture carries a clip rectangle, to which copies, stamps, fills and lines
// onto it are cut, and a colour key: the source pixel value that every stamp
// from it leaves out (-1: none). Both are plain fields that users set.
//
// A picture whose size was refused, or that was freed early, is empty (0 x 0,
// no pixels): every drawing from or onto it does nothing.

#include <cstddef>
#include <cstdint>
#include <memory>

class IGlyphSource;
struct CStampRowArgs;
using StampRowLoop = void (*)(std::uint32_t* d, std::size_t dPitch, const std::uint32_t* s, std::size_t sPitch,
                              std::size_t w, std::size_t h, const CStampRowArgs& args);

// Left, top, right, bottom; right and bottom exclusive.
struct CClipRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A plain 32-bit pixel buffer the window layer presents; pitch in bytes.
struct CPresentTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

class CDib {
 public:
  // A 1 x 1 black picture with no colour key.
  CDib();
  // A black picture of that size with no colour key; empty when the size is refused.
  CDib(int width, int height);
  ~CDib();
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // (Re)creates the picture: black, clip rectangle the whole picture, colour
  // key kept. Fails, keeping the old picture, for a width or height below 1,
  // for more than 2^31 - 1 bytes of pixels, or when memory runs out.
  bool Create(int width, int height);
  // Frees the pixels early; the picture becomes empty.
  void Free();
  // Exchanges the two pictures whole (pixels, size, clip and colour key): a
  // picture made elsewhere is handed over without a copy.
  void Swap(CDib& other) noexcept;

  bool HasSize(int width, int height) const { return width_ == width && height_ == height; }
  bool IsEmpty() const { return pixels_ == nullptr; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  std::uint32_t* Pixels() { return pixels_.get(); }
  const std::uint32_t* Pixels() const { return pixels_.get(); }
  std::uint32_t* Row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Row(int y) const { return pixels_.get() + static_cast<std::size_t>(y) * width_; }

  // The clip rectangle becomes the whole picture.
  void ResetClip();

  // Bitmap files: 8, 24 or 32 bits per pixel read, 24 bits written.
  bool LoadFile(const char* path);
  bool DecodeBitmap(const void* image, std::size_t size);
  bool SaveFile(const char* path) const;

  // Puts back the pixels of a picture scrambled with the key (a scenario's title).
  void Unscramble(const char* key);

  // Cuts a w x h copy from (sx, sy) of this picture to (dx, dy) of dst: first
  // to this picture, then to dst's clip rectangle. False when nothing is left.
  bool ClipBlit(const CDib* dst, int* dx, int* dy, int* sx, int* sy, int* w, int* h) const;

  // Copies a rectangle into a presentation target, leaving out key pixels.
  void BltToDC(const CPresentTarget& target, int dx, int dy, int sx, int sy, int w, int h) const;

  // The stamps: each returns 1 after drawing, 0 when nothing was drawn.
  int PlainStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int DarkStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int LightStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int HalfStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int DarkHalfStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int LightHalfStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int RedStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int GreenStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int BlueStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const;
  int ColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour) const;
  int AlphaStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int alpha) const;
  int AlphaColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour, int alpha) const;
  int AddStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int alpha) const;
  int AddColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour, int alpha) const;
  int SubStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int alpha) const;
  int SubColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour, int alpha) const;

  // A scaled copy of (sx, sy, sw, sh) onto (dx, dy, dw, dh): nearest pixel, or
  // the average of each destination pixel's source box when smooth. A negative
  // extent mirrors its axis. Neither the clip rectangle nor the key applies.
  void StretchStamp(CDib* dst, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                    bool smooth) const;

  // A one-pixel outline, cut to the picture (not to the clip rectangle).
  void DrawRect(int x, int y, int w, int h, int colour);
  // A filled rectangle, cut to the clip rectangle.
  void FillRect(int x, int y, int w, int h, int colour);
  // A one-pixel line with both ends, cut to the clip rectangle.
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  // The line four times, offset by (0, 0), (1, 0), (0, 1) and (1, 1).
  void BoldLine(int x1, int y1, int x2, int y2, int colour);

  // Shift-JIS text blended in the colour at the alpha (256 or more: opaque),
  // its first line's top at y. 0 for an alpha below 1, else 1.
  int DrawText(int x, int y, const char* text, IGlyphSource* font, int colour, int alpha);

  // Multiplies a rectangle by a colour running from one to the other.
  void HorizontalTint(int x, int y, int w, int h, int leftColour, int rightColour);
  void VerticalTint(int x, int y, int w, int h, int topColour, int bottomColour);

  // Whole-picture effects.
  void EffectNega();
  void EffectMonotone(int colour);
  void EffectDarkness(int level);
  void EffectLightness(int level);

  // The clip rectangle, set by users; the picture's drawing never reaches
  // past the picture even when it is set wider.
  CClipRect clip;
  // The source pixel value the stamps leave out; -1 for none.
  int colorKey = -1;

 private:
  // Create when black; without the black for a decoder that writes every
  // pixel.
  bool Allocate(int width, int height, bool black = false);
  // The clip rectangle cut to the picture.
  CClipRect EffectiveClip() const;
  template <class Op>
  int PixelStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, Op op, StampRowLoop rows,
                 const CStampRowArgs& args) const;
  void FillClipped(const CClipRect& area, std::uint32_t colour);
  void DrawLineWide(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                    std::uint32_t colour);

  // From the C allocator: a new black picture comes from calloc, which hands
  // out fresh pages without writing them, so a large picture costs nothing
  // until it is drawn on.
  struct FreePixels {
    void operator()(std::uint32_t* pixels) const noexcept;
  };

  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<std::uint32_t[], FreePixels> pixels_;
};

// The keyed copy once came from a system library loaded at start-up; it is the
// program's own loop now. Kept so start-up and shutdown keep their steps.
bool LoadMsimg32();
void FreeMsimg32();
