#include "foundation/graphics/PictureAhead.h"

#include <utility>

#include "foundation/core/Random.h"
#include "foundation/graphics/PictureScrambler.h"

void CPictureAhead::Start(std::string name, std::string key, Loader load) {
  Drop();
  name_ = std::move(name);
  key_ = std::move(key);
  thread_ = std::thread([this, load = std::move(load)] {
    load(picture_);
    generatorAfter_ = UnscramblePictureAside(picture_, key_.c_str());
  });
}

bool CPictureAhead::Take(const std::string& name, const std::string& key, CDib& picture) {
  if (!thread_.joinable()) return false;
  thread_.join();
  const bool same = name == name_ && key == key_;
  if (same) {
    picture.Swap(picture_);
    if (generatorAfter_) SeedRandom(*generatorAfter_);
  }
  picture_.Free();
  generatorAfter_.reset();
  return same;
}

void CPictureAhead::Drop() {
  if (thread_.joinable()) thread_.join();
  picture_.Free();
  generatorAfter_.reset();
}
