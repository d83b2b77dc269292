#pragma once
// The scenario pictures are stored with every row and every column rotated by
// amounts drawn from the shared generator, seeded from the key (the
// scenario's title). CDib::Unscramble puts them back; ScramblePicture is its
// inverse, for the tools and tests that make scrambled pictures.

#include <cstddef>
#include <cstdint>
#include <optional>

class CDib;

// The scrambler checksum over a text's bytes, byte i counted from the text's start.
std::uint32_t PictureKeyChecksum(const char* text, std::size_t length);

// Scrambles the picture in place so that Unscramble with the same key gives it back.
void ScramblePicture(CDib& dib, const char* key);

// Unscrambles as CDib::Unscramble does but leaves the shared generator alone,
// so it may run on another thread; gives the state Unscramble would have left
// the shared generator in (nothing: it would have left it as it was).
std::optional<std::uint32_t> UnscramblePictureAside(CDib& dib, const char* key);
