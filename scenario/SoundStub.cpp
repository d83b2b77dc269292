/*
 * Both players append to one shared log and return false.
 */
#include "scenario/SoundStub.h"

#include <cstring>

std::vector<std::string>& SoundStubLog() {
  static std::vector<std::string> log;
  return log;
}

bool PlaySoundEffect(const char* name, bool) {
  // Null becomes an empty entry, because std::string cannot be built from null.
  SoundStubLog().push_back(name ? name : "");
  return false;
}

bool PlayBgm(const char* name, bool) {
  SoundStubLog().push_back(name ? name : "");
  return false;
}
