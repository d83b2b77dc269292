#pragma once
// The demo's one piece of music in SOUND: a short falling phrase for the
// game-over screen ("GameOver.mid"), written here as a standard MIDI file so
// that the demo needs no recorded sound.

#include <filesystem>
#include <string>

// The name the scenario gives as its game-over music.
inline constexpr char kDemoGameOverMusic[] = "GameOver.mid";

// False, with the reason, when the file cannot be written.
bool WriteDemoSounds(const std::filesystem::path& soundDir, std::string* reason);
