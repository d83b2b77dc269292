#pragma once
// A scenario picture read, decoded and unscrambled ahead, on a thread of its
// own, while the game thread does other start-up work (the script compile,
// the game's resources). Reading a picture and putting back its rows and
// columns took a tenth of the time from launch to the title.
//
// The loader given to Start runs on the other thread: it may read files but
// must not touch the game's shared state. The unscramble draws from a
// generator of its own; Take leaves the shared generator exactly where
// CDib::Unscramble would have left it at that moment, so the game draws the
// same numbers afterwards as when the picture is loaded in place.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "foundation/graphics/Dib.h"

class CPictureAhead {
 public:
  using Loader = std::function<void(CDib&)>;

  CPictureAhead() = default;
  CPictureAhead(const CPictureAhead&) = delete;
  CPictureAhead& operator=(const CPictureAhead&) = delete;
  ~CPictureAhead() { Drop(); }

  // Starts loading (a picture started before and not taken is dropped).
  // name and key say which picture it is: Take hands it over only when asked
  // for the same.
  void Start(std::string name, std::string key, Loader load);
  // Waits for the picture started under this name and key and moves it into
  // picture; false (picture untouched) when none was, or it was taken.
  bool Take(const std::string& name, const std::string& key, CDib& picture);
  // Waits for a picture not taken and forgets it.
  void Drop();

 private:
  std::thread thread_;
  std::string name_;
  std::string key_;
  CDib picture_;
  std::optional<std::uint32_t> generatorAfter_;
};
