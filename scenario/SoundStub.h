#pragma once
// Stand-ins for the sound layer's PlaySoundEffect and PlayBgm until it
// exists: they play nothing and record the names they get, which is all the
// scenario's sound accessors need to be checked. The sound layer replaces
// this file.

#include <string>
#include <vector>

bool PlaySoundEffect(const char* name, bool wait);
bool PlayBgm(const char* name, bool loop);

// Every name handed to either function, in order.
std::vector<std::string>& SoundStubLog();
