#pragma once
// Scenario pictures read, decoded and unscrambled ahead, on two threads of
// their own, while the game thread does other start-up work. Reading the
// pictures and putting back their rows and columns took a fifth of the time
// from launch to the title. The files are read from launch on, while the
// window is made; their key, the scenario's title, is known only once the
// scenario is open, so they are unscrambled after it is given.
//
// A loader runs on the other thread: it may read files but must not touch
// the game's shared state. The unscramble draws from a generator of its own;
// taking a picture leaves the shared generator exactly where
// CDib::Unscramble would have left it at that moment, so the game draws the
// same numbers afterwards as when the picture is loaded in place. Pictures
// are started, taken and dropped by the game thread; forgetting one and
// giving the key may also come from the thread that opens the scenario
// beside the window's first picture.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDib;

// Whether a picture read ahead is unscrambled always (a missing file's
// stand-in too, as a loader that unscrambles whatever it holds) or only when
// its file was read.
enum class AheadUnscramble { kAlways, kWhenRead };

struct CPictureRequest {
  // What the picture is known by (PictureAheadName).
  std::string name;
  AheadUnscramble when;
  // Reads the picture into the argument; true when its file was read (false:
  // it holds a stand-in).
  std::function<bool(CDib&)> load;
};

// The name of a picture read ahead: its folder and file name.
std::string PictureAheadName(const std::string& folder, const char* file);

// Starts reading the pictures, in this order (pictures started before and
// not taken are dropped first).
void StartPicturesAhead(std::vector<CPictureRequest> requests);
// The key the pictures are unscrambled with, once it is known; given once.
void UnscramblePicturesAhead(const std::string& key);
// The picture of this name is not wanted after all: it is freed as soon as
// its reader is done with it, and never waited for.
void ForgetPictureAhead(const std::string& name);
// Waits for the picture of this name and key and moves it into picture;
// whether its file was read. Nothing (picture untouched) when no such
// picture was started, it was taken, or its key has not been given; a
// picture asked for with another key than the one given is dropped.
std::optional<bool> TakePictureAhead(const std::string& name, const std::string& key, CDib& picture);
// Stops the readers, waits for them and forgets the pictures not taken (a
// start-up that stopped).
void DropPicturesAhead();
// How many pictures started are neither taken nor forgotten: none once a
// start-up has taken what it asked for, unless a loader asked by another
// name than the request's.
std::size_t PicturesAheadLeft();

// A picture of a scenario's DATA folder, read without unscrambling; a 1 x 1
// stand-in when it cannot be read. True when its file was read. Reads
// nothing but files, so it may run on a reader thread.
bool ReadScenarioPicture(CDib& picture, const std::string& folder, const char* file);
// The request that reads such a picture ahead, for LoadScenarioPicture.
CPictureRequest ScenarioPictureRequest(const std::string& folder, const char* file, AheadUnscramble when);
// The picture read ahead under the same folder, file and key, or else read
// now and unscrambled as when says; true when its file was read.
bool LoadScenarioPicture(CDib& picture, const std::string& folder, const char* file, const char* key,
                         AheadUnscramble when);
