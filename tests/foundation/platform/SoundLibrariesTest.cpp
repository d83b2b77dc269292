// The sound libraries opened at run time: the program's own pair yields
// every function of the tables, and each way of failing says what failed.

#include "foundation/platform/SoundLibraries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// How many of the tables' functions are still missing.
int MissingFunctions(const CSoundLibraries& libraries) {
  int missing = 0;
#define LUMOX_COUNT_MIXER(name, member) missing += libraries.mix.member == nullptr;
#define LUMOX_COUNT_SYNTH(name, member) missing += libraries.fluid.member == nullptr;
  LUMOX_MIXER_FUNCTIONS(LUMOX_COUNT_MIXER)
  LUMOX_SYNTH_FUNCTIONS(LUMOX_COUNT_SYNTH)
#undef LUMOX_COUNT_MIXER
#undef LUMOX_COUNT_SYNTH
  return missing;
}

TEST(SoundLibrariesTest, TheProgramsLibrariesOpenWithEveryFunction) {
  BeginLoadingSoundLibraries();
  BeginLoadingSoundLibraries();  // a second start leaves the first to finish
  const CSoundLibraries* libraries = SoundLibraries();
  ASSERT_NE(libraries, nullptr) << SoundLibrariesFailure();
  EXPECT_EQ(SoundLibrariesFailure(), "");
  EXPECT_EQ(MissingFunctions(*libraries), 0);
  // The very functions the libraries export: one instance of each, shared
  // with this program, which links them.
  EXPECT_EQ(libraries->mix.OpenAudio, &Mix_OpenAudio);
  EXPECT_EQ(libraries->fluid.synth_write_s16, &fluid_synth_write_s16);
}

TEST(SoundLibrariesTest, AFailureNamesWhatIsMissingAndLeavesTheTablesUntouched) {
  struct Case {
    const char* mixer;
    const char* synth;
    std::string says;
  };
  const int all = MissingFunctions(CSoundLibraries{});
  // A library that opens but is not the mixer lacks the mixer's functions.
  const Case cases[] = {
      {"liblumox-no-such-mixer.so.0", "libfluidsynth.so.3", "cannot open the sound mixer: liblumox-no-such-mixer.so.0"},
      {"libSDL2_mixer-2.0.so.0", "liblumox-no-such-synth.so.3",
       "cannot open the MIDI synthesiser: liblumox-no-such-synth.so.3"},
      {"libSDL2-2.0.so.0", "libfluidsynth.so.3", "no function Mix_OpenAudio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mixer);
    CSoundLibraries found;
    const std::string why = LoadSoundLibraries(c.mixer, c.synth, found);
    EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
    EXPECT_EQ(MissingFunctions(found), all) << "a failed load fills nothing";
  }
}

}  // namespace
