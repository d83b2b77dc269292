/*
 * Holds one line of window text and spreads strings over such lines. AddText cuts a string into
 * characters and appends them to the newest line, opening another at a newline or, with wrapping,
 * when the width is full; Draw paints a line's bar and glyphs into the window's text picture.
 * Widths count bytes, each 8 pixels wide, so a double-byte character takes two columns. Waits are
 * only stored here; Draw ignores them.
 */
#include "game/kit/TextLine.h"

#include <cstring>

#include "foundation/core/Cp932.h"
#include "foundation/graphics/Dib.h"
#include "game/kit/GameFonts.h"
#include "game/kit/WindowSkin.h"

CTextLine::CTextLine(int lineNumber, int lineKind, int lineWidth, int lineIndent, int lineAlign)
    : number(lineNumber), kind(lineKind), width(lineWidth), indent(lineIndent), align(lineAlign) {}

std::unique_ptr<CTextLine> CTextLine::NewLine() const {
  int nextKind = kind == kLineOption ? kLineOptionMore : kind;
  return std::make_unique<CTextLine>(number + 1, nextKind, width, indent, align);
}

int CTextLine::TextX() const {
  int free = width - used - indent;
  int offset = 0;
  // free counts 8-pixel columns: width 40 with 10 used leaves 30, so centring shifts by 120 pixels
  // and align 2 by 240.
  if (align == 1) offset = (16 * free) / 4;
  else if (align == 2) offset = (16 * free) / 2;
  else if (align != 0) return 0;
  return indent * 8 + offset;
}

int CTextLine::GraphX() const {
  int x = indent * 8;
  if (!graph) return x;
  if (graph->align == 1) x += ((width / 2 - graph->length) * 16 - indent * 8) / 2;
  else if (graph->align == 2) x += (width / 2 - graph->length) * 16;
  return x;
}

void CTextLine::Draw(CDib& contents, int y) const {
  if (graph) {
    const int barWidth = kTile * graph->length;
    // The product is taken in 64 bits. 30 of 100 on a bar of 5 tiles fills 24 of its 80 pixels.
    const int filled = static_cast<int>(static_cast<long long>(graph->value) * barWidth / graph->maximum);
    const int gx = GraphX();
    for (int p = 0; p < barWidth; ++p) {
      int piece = p >= barWidth - kTile ? 2 : p < kTile ? 0 : 1;
      int sx = (p % kTile) + kTile * piece + (p < filled ? 0 : 48);
      // Cut to the gauge picture: a style beyond its rows draws nothing.
      g_GraphSkin.PlainStamp(&contents, gx + p, y, sx, kTile * graph->style, 1, kTile);
    }
  }
  int x = TextX();
  for (const CTextGlyph& glyph : glyphs) {
    contents.DrawText(x, y, glyph.text, g_GameFont, static_cast<int>(glyph.colour), 256);
    x += 8 * glyph.bytes;
  }
}

CTextLine* AddText(CTextLines& lines, const char* text, std::uint32_t colour, int wait, bool wrap) {
  // lines must not be empty; the window calls EnsureLine first.
  CTextLine* line = lines.back().get();
  for (const char* p = text; *p;) {
    const char* next = NextChar(p);
    const int bytes = static_cast<int>(next - p);
    if (*p == '\n') {
      lines.push_back(line->NewLine());
      line = lines.back().get();
    } else if (*p != '\r') {
      if (line->indent + line->used + bytes > line->width) {
        if (!wrap) {
          p = next;
          continue;
        }
        lines.push_back(line->NewLine());
        line = lines.back().get();
      }
      CTextGlyph glyph;
      glyph.bytes = bytes;
      std::memcpy(glyph.text, p, bytes);
      glyph.colour = colour;
      // Only plain text lines wait; options appear at once.
      glyph.wait = line->kind == kLineText ? wait : 0;
      line->glyphs.push_back(glyph);
      line->used += bytes;
    }
    p = next;
  }
  return line;
}
