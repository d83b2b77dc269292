#pragma once
// The demo's picture sheets in DATA, drawn here and scrambled with the
// scenario title: the characters ("_Character.bmp", one row of four facings
// per kind of character), the item icons ("_Item.bmp"), the faces
// ("_Face.bmp"), the compass ("_Compass.bmp") and the game-over picture
// ("_GameOver.bmp"). The ground and what stands on it are DemoScenery's.

#include <cstdint>
#include <filesystem>
#include <string>

// The rows of the character sheet; a template's chips are in its row.
enum class DemoChipRow { Hero = 0, Companion, Monster, Shopkeeper, Innkeeper, Villager, Count };
// The top of a row: every chip is 40 x 51, three levels high.
constexpr int DemoChipTop(DemoChipRow row) { return 51 * static_cast<int>(row); }

// The icons of the item sheet, 64 x 64 each in one row; an item's picture
// position is (64 * icon, 0).
enum class DemoIcon { Bow = 0, Arrows, Armor, Potion, Sword, Key, Count };

// False, with the reason, when a sheet cannot be written.
bool WriteDemoSheets(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                     std::string* reason);
