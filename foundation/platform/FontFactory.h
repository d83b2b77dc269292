#pragma once
// Where the game's fonts are made: the game font at start-up and the text
// font of the drawing built-ins at every game-state reset. By default each
// is a CFont over FreeType; a whole-program test installs a maker of its own
// so that pictures with text do not depend on the fonts of the machine.

#include <functional>

class IGlyphSource;

// The parameters of a font request, as CFont takes them.
struct CFontRequest {
  int height = 0;
  int weight = 0;
  bool italic = false;
  int pitchAndFamily = 0;
  const char* face = nullptr;
};

// A new font for the request, owned by the caller.
IGlyphSource* MakeFont(const CFontRequest& request);
// Installs the maker MakeFont uses; empty restores CFont.
void SetFontMaker(std::function<IGlyphSource*(const CFontRequest&)> maker);
