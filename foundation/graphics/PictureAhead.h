#pragma once
// Scenario pictures read, decoded and unscrambled ahead, each on a thread of
// its own, while the game thread does other start-up work (the script
// compile). Reading the pictures and putting back their rows and columns
// took a fifth of the time from launch to the title.
//
// A loader runs on the other thread: it may read files but must not touch
// the game's shared state. The unscramble draws from a generator of its own;
// taking the picture leaves the shared generator exactly where
// CDib::Unscramble would have left it at that moment, so the game draws the
// same numbers afterwards as when the picture is loaded in place.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "foundation/graphics/Dib.h"

// Whether a picture read ahead is unscrambled always (a missing file's
// stand-in too, as a loader that unscrambles whatever it holds) or only when
// its file was read.
enum class AheadUnscramble { kAlways, kWhenRead };

class CPictureAhead {
 public:
  // Reads the picture into the argument; true when its file was read (false:
  // it holds a stand-in).
  using Loader = std::function<bool(CDib&)>;

  CPictureAhead() = default;
  CPictureAhead(const CPictureAhead&) = delete;
  CPictureAhead& operator=(const CPictureAhead&) = delete;
  ~CPictureAhead() { Drop(); }

  // Starts loading (a picture started before and not taken is dropped).
  // name and key say which picture it is: Take hands it over only when asked
  // for the same.
  void Start(std::string name, std::string key, AheadUnscramble when, Loader load);
  // Waits for the picture started under this name and key and moves it into
  // picture; whether its file was read. Nothing (picture untouched) when no
  // such picture was started, or it was taken.
  std::optional<bool> Take(const std::string& name, const std::string& key, CDib& picture);
  // Waits for a picture not taken and forgets it.
  void Drop();
  const std::string& Name() const { return name_; }

 private:
  std::thread thread_;
  std::string name_;
  std::string key_;
  CDib picture_;
  bool read_ = false;
  std::optional<std::uint32_t> generatorAfter_;
};

// What a picture read ahead is known by: its folder and file name.
std::string PictureAheadName(const std::string& folder, const char* file);

// The start-up's pictures read ahead, by name; used from the game thread only.
void StartPictureAhead(std::string name, std::string key, AheadUnscramble when, CPictureAhead::Loader load);
std::optional<bool> TakePictureAhead(const std::string& name, const std::string& key, CDib& picture);
// Waits for the pictures not taken (a start-up that stopped) and forgets them.
void DropPicturesAhead();
