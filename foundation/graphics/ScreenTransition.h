#pragma once
// The animated change from one screen picture to another that every change of
// scene uses: thirteen types (dark and light fades, a cross-fade, striped and
// soft wipes across and downward, and random tiles). The caller keeps the old
// picture in work screen 2 and draws the new one into the back buffer.

#include <vector>

class CDib;

inline constexpr int kTransitionTypeCount = 13;

// One transition's plan and drawing, apart from the frame loop, so that each
// frame can be drawn (and measured) on its own. Frames are drawn in order:
// each builds on what the previous one left on the screen.
class CScreenTransition {
 public:
  // A type outside 0..12 draws one at random; a frame count below 2 is 2.
  // Random tiles draw their order here.
  CScreenTransition(int type, int frames);

  int GetType() const { return type_; }
  // Types 0 and 1 run twice half the frames asked for; the others all of them.
  int GetFrameCount() const;

  // Puts the old picture on the screen where a type draws over it.
  void Begin(CDib& screen, const CDib& oldPicture);
  // Draws frame f (0 to GetFrameCount() - 1); the last shows the new picture.
  void DrawFrame(int f, CDib& screen, const CDib& oldPicture, const CDib& newPicture);

 private:
  void DrawFade(int f, CDib& screen, const CDib& oldPicture, const CDib& newPicture) const;
  void DrawStripes(int f, CDib& screen, const CDib& newPicture) const;
  void DrawSoftWipe(int f, CDib& screen, const CDib& oldPicture, const CDib& newPicture);
  void DrawTiles(int f, CDib& screen, const CDib& newPicture) const;

  int type_;
  int frames_;
  int revealed_ = 0;       // soft wipes: the lines already wholly new
  int tileSize_ = 0;
  std::vector<int> tileOrder_;
};

// Animates from work screen 2 to the back buffer's picture by the type over
// the frames. Each frame pumps the messages, draws, keeps the frame clock and
// flips. Work screen 0 receives the new picture.
void ScreenTransition(int type, int frames);

// Fades the screen to black over the frames at 30 frames per second, the
// rate that stays afterwards. Work screen 2 keeps the screen as it was.
void FadeOutScreen(int frames);
