#include "foundation/graphics/PictureAhead.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/core/Random.h"
#include "foundation/graphics/PictureScrambler.h"

void CPictureAhead::Start(std::string name, std::string key, AheadUnscramble when, Loader load) {
  Drop();
  name_ = std::move(name);
  key_ = std::move(key);
  thread_ = std::thread([this, when, load = std::move(load)] {
    read_ = load(picture_);
    if (read_ || when == AheadUnscramble::kAlways) generatorAfter_ = UnscramblePictureAside(picture_, key_.c_str());
  });
}

std::optional<bool> CPictureAhead::Take(const std::string& name, const std::string& key, CDib& picture) {
  if (!thread_.joinable()) return std::nullopt;
  thread_.join();
  std::optional<bool> read;
  if (name == name_ && key == key_) {
    picture.Swap(picture_);
    if (generatorAfter_) SeedRandom(*generatorAfter_);
    read = read_;
  }
  picture_.Free();
  generatorAfter_.reset();
  return read;
}

void CPictureAhead::Drop() {
  if (thread_.joinable()) thread_.join();
  picture_.Free();
  generatorAfter_.reset();
}

std::string PictureAheadName(const std::string& folder, const char* file) { return folder + '\n' + file; }

namespace {
// A picture started and not taken yet; taken ones leave the list.
std::vector<std::unique_ptr<CPictureAhead>> g_PicturesAhead;
}  // namespace

void StartPictureAhead(std::string name, std::string key, AheadUnscramble when, CPictureAhead::Loader load) {
  g_PicturesAhead.push_back(std::make_unique<CPictureAhead>());
  g_PicturesAhead.back()->Start(std::move(name), std::move(key), when, std::move(load));
}

std::optional<bool> TakePictureAhead(const std::string& name, const std::string& key, CDib& picture) {
  auto it = std::find_if(g_PicturesAhead.begin(), g_PicturesAhead.end(),
                         [&](const std::unique_ptr<CPictureAhead>& ahead) { return ahead->Name() == name; });
  if (it == g_PicturesAhead.end()) return std::nullopt;
  const std::optional<bool> read = (*it)->Take(name, key, picture);
  g_PicturesAhead.erase(it);
  return read;
}

void DropPicturesAhead() { g_PicturesAhead.clear(); }
