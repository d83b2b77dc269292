#pragma once
// The start-up logo: a quarter-view grid fades in, then four captions arrive
// piece by piece, laid on the ground and stood up on walls, each piece
// brightening into place with an additive glow. It runs 10 + 73 frames at the
// frame rate in force and cannot be skipped; closing the window ends the
// program in the middle. Its last frame stays on the screen.

class CDib;
class IGlyphSource;

// The captions in the project's own words, as Shift-JIS text: the ground line
// (at most 20 bytes), the big wall word (8), the second ground line (12) and
// the second wall line (20).
extern const char* const kLogoCaptions[4];

// Plays the sequence with the logo's fonts.
void PlayStartupLogo();
// Plays it with the given glyph sources in place of the 40-pixel and
// 80-pixel mincho fonts and the 40-pixel gothic font.
void PlayStartupLogoWith(IGlyphSource& mincho40, IGlyphSource& mincho80, IGlyphSource& gothic40);

// The pieces of the sequence, on their own for checking.
// Draws the quarter-view grid in 0x404040.
void DrawLogoGrid(CDib& screen);
// Ground tile k (60 x 30) of a picture: the 20-column slice at column 20k
// laid flat on the quarter-view ground.
void MakeGroundTile(const CDib& picture, int k, CDib& tile);
// Wall tile j (40 x height) of a picture: the 40-column slice at column 40j,
// sheared down by half a pixel per column.
void MakeWallTile(const CDib& picture, int j, int height, CDib& tile);
