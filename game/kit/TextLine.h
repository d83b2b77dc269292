#pragma once
// The contents of a message window: lines of glyphs, each line text, an
// option's first line, an option's continuation or a chosen option, with an
// optional gauge bar. Widths are counted in half tiles (8 pixels), which is
// one byte of Shift-JIS text: a double-byte character takes two.

#include <cstdint>
#include <memory>
#include <vector>

class CDib;
class CMessageWindow;

enum TextLineKind { kLineText = 0, kLineOption = 1, kLineOptionMore = 2, kLineChosen = 3 };

struct CTextGlyph {
  int bytes = 1;          // 1 or 2
  char text[3] = {};      // the character's bytes, NUL-terminated
  std::uint32_t colour = 0;
  int wait = 0;           // reveal budget still needed before it shows
};

struct CTextGraph {
  int length = 2;   // tiles
  int align = 0;
  int style = 0;    // row of the gauge picture
  int value = 1;
  int maximum = 1;
};

class CTextLine {
 public:
  CTextLine(int number, int kind, int width, int indent, int align);

  // The next line below this one: number + 1, the same width and align, this
  // line's indent, and kind 2 after an option's first line, else this kind.
  std::unique_ptr<CTextLine> NewLine() const;

  // Where the text starts in the line, in pixels, by the alignment.
  int TextX() const;
  // Where the gauge bar starts, in pixels.
  int GraphX() const;
  // Whether the line belongs to an option (kinds 1 to 3).
  bool IsOptionLine() const { return kind != kLineText; }

  // Draws the gauge and the glyphs into the text area picture at row y.
  void Draw(CDib& contents, int y) const;

  int number;
  int kind;
  int optionIndex = -1;
  int width;   // half tiles
  int indent;  // half tiles
  int used = 0;
  int align;
  int value = 0;
  std::vector<CTextGlyph> glyphs;
  std::unique_ptr<CTextGraph> graph;
};

// A window's lines, oldest first: line n is element n.
using CTextLines = std::vector<std::unique_ptr<CTextLine>>;

// Appends text to the newest line (which must exist) in the colour: "\n"
// starts a new line, "\r" is skipped, a character that does not fit goes to a
// new line with wrap on and is dropped with wrap off. Lines of any kind but
// text take no wait. Returns the newest line.
CTextLine* AddText(CTextLines& lines, const char* text, std::uint32_t colour, int wait, bool wrap);
