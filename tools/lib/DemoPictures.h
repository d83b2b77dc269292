#pragma once
// The demo's own pictures in DATA: a window skin ("_Frame.bmp" and
// "_Graph.bmp") and the two title pictures ("_Opening1.bmp",
// "_Opening2.bmp"), drawn here and scrambled with the scenario title by the
// project's picture scrambler, as a scenario stores them.

#include <cstdint>
#include <filesystem>
#include <string>

class CDib;

// Scrambles the picture with the title, as a scenario stores its pictures,
// and writes it; false when it cannot be written.
bool WriteScrambledPicture(CDib& picture, const std::filesystem::path& path, const char* title);

// False, with the reason, when a picture cannot be written.
bool WriteDemoPictures(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                       std::string* reason);

// Only the window skin ("_Frame.bmp" and "_Graph.bmp"), for fixtures that
// need windows without the title pictures.
bool WriteWindowSkin(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                     std::string* reason);
