#pragma once
// A headless test whose sound goes to a fake mixer, over a scenario folder
// whose SOUND folder holds the files the test names; sound and music are
// shut down and the real mixer put back after each test.

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "foundation/platform/Bgm.h"
#include "foundation/platform/SoundEffects.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"
#include "FakeSoundBackend.h"

class FakeSoundFolderTest : public HeadlessTest {
 protected:
  void UseSoundFolder(std::initializer_list<const char*> names) {
    SetSoundBackend(&backend_);
    std::filesystem::create_directories(dir_.Path() / "SOUND");
    for (const char* name : names) std::ofstream(dir_.Path() / "SOUND" / name) << "sound";
    SetSoundScenarioFolder(dir_.Path().string());
  }
  void TearDown() override {
    ShutdownBgm();
    ShutdownSound();
    SetSoundBackend(nullptr);
    HeadlessTest::TearDown();
  }

  CFakeSoundBackend backend_;
  TempDir dir_;
};
