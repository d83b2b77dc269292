#pragma once
// Pictures drawn in code for fixtures and the demo: flat chips whose edges
// are easy to tell apart on a map, and the step that stores any picture the
// way a scenario keeps it in DATA (scrambled with the scenario's title).

#include <cstdint>
#include <filesystem>

class CDib;

// A w x h chip at (x, y): one flat colour, a one-pixel outline at half its
// brightness, and the key colour in its four corners.
void DrawOutlinedChip(CDib& sheet, int x, int y, int w, int h, std::uint32_t colour, std::uint32_t key);

// Keeps the pixels to their low 24 bits (the file holds no more, and the
// scrambler's sums must be the ones the player computes from the file),
// scrambles the picture with the title and writes it; false when the file
// cannot be written. The picture is left scrambled.
bool WriteScrambledPicture(CDib& picture, const std::filesystem::path& path, const char* title);
