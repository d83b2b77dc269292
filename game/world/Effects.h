#pragma once
// The short-lived pictures drawn over the map after it: streaks (one frame's
// flash along a weapon stroke), particles (blobs under gravity), floating
// texts (damage numbers, labels) and trails (chains of glowing circles behind
// magic missiles). Each kind lives in a list of its own that owns it; a
// creator makes one with Create, which puts it in its list, and sets the
// fields. Every draw of a list projects each object with the current camera,
// advances it while the draw advances, and deletes it once it is spent.
//
// Life, fade, size and the positions stay single-precision floats: the
// lifetimes scenarios rely on (a text of life 2.0 fading by 0.1 lasts 20
// draws, of life 3.0 lasts 31) are the counts of float arithmetic.

#include <cstdint>
#include <vector>

#include "foundation/core/CString.h"

class CStreak {
 public:
  static CStreak& Create(std::uint32_t colour);

  std::uint32_t colour = 0;
  float x0 = 0, y0 = 0, h0 = 0;
  float x1 = 0, y1 = 0, h1 = 0;

  // Draws the flash; always spent afterwards.
  void Update();

 private:
  explicit CStreak(std::uint32_t c) : colour(c) {}
  friend struct CEffectLists;
};

class CParticle {
 public:
  static CParticle& Create(std::uint32_t colour);

  std::uint32_t colour = 0;
  float x = 0, y = 0, h = 0;
  float vx = 0, vy = 0, vh = 0;
  // The diameter in pixels and its loss per advancing draw.
  float size = 0;
  float shrink = 0;

  // Draws and ages; false once spent.
  bool Update();

 private:
  explicit CParticle(std::uint32_t c) : colour(c) {}
  friend struct CEffectLists;
};

class CPopupText {
 public:
  static CPopupText& Create(const char* text, std::uint32_t colour);

  CString text;
  std::uint32_t colour = 0;
  float x = 0, y = 0, h = 0;
  float vx = 0, vy = 0, vh = 0;
  // Drawn at alpha life * 256; fade 0 never fades.
  float life = 1.0f;
  float fade = 0;
  // Where the creator keeps its reference; set to null when the text goes.
  CPopupText** holder = nullptr;

  bool Update();

 private:
  CPopupText(const char* t, std::uint32_t c);
  friend struct CEffectLists;
};

class CTrail {
 public:
  // n points (at least 1), the oldest first and the head last.
  static CTrail& Create(std::uint32_t colour, int n, int delay);

  // The marker of a point not yet reached: the lowest float.
  static constexpr float kEmpty = -3.4028235e38f;

  std::uint32_t colour = 0;
  int delay = 0;
  float homing = 0;
  std::vector<float> px, py, ph;
  float vx = 0, vy = 0, vh = 0;
  float tx = 0, ty = 0, th = 0;
  float gravity = 0;
  float damping = 1.0f;
  float size = 0;
  float sizeDecay = 0;
  float intensity = 1.0f;
  float intensityDecay = 0;

  int GetCount() const { return static_cast<int>(px.size()); }
  // The head at the position and every other point empty.
  void SetHead(float x, float y, float h);

  bool Update();

 private:
  CTrail(std::uint32_t c, int n, int d);
  void DrawSegment(int i);
  void MoveHead();
  friend struct CEffectLists;
};

// The stamp of trail circles: 0 alpha, 1 additive, 2 subtractive.
extern int g_TrailBlend;

void DrawStreaks(int advance);
void DrawParticles(int advance);
void DrawPopupTexts(int advance);
// Updates every trail once; true while any remains.
bool UpdateTrails();
// Deletes one floating text before its time (its holder is cleared).
void RemovePopupText(CPopupText* text);
void ClearTrails();

// How many of each are alive, for tests and the benchmark's top-up.
int CountStreaks();
int CountParticles();
int CountPopupTexts();
int CountTrails();
