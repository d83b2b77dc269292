#pragma once
// The lines of a message window as text, for tests of what menus write:
// one line per window line, "<kind>/<indent>/<value>:" and then the glyphs,
// each run of one colour opened by "{RRGGBB}".

#include <cstdio>
#include <string>

#include "game/kit/MessageWindow.h"

inline std::string DumpWindowLines(const CMessageWindow& window) {
  std::string out;
  for (const auto& line : window.Lines()) {
    out += std::to_string(line->kind) + "/" + std::to_string(line->indent) + "/" + std::to_string(line->value) + ":";
    std::uint32_t colour = 0xFFFFFFFFu;
    for (const CTextGlyph& g : line->glyphs) {
      if (g.colour != colour) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "{%06X}", g.colour & 0xFFFFFFu);
        out += tag;
        colour = g.colour;
      }
      out += g.text;
    }
    out += "\n";
  }
  return out;
}
