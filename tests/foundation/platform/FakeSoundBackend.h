#pragma once
// A mixer that plays nothing: it logs every call in order, keeps which slots
// hold a wave and which play, and lets the test decide when an effect ends,
// how long each wave is, which loads or starts fail and when the mixer is
// ready to open.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/platform/SoundBackend.h"

class CFakeSoundBackend : public ISoundBackend {
 public:
  bool StartAudio() override {
    Log("start audio");
    return startAudioOk;
  }
  bool OpenMixer() override {
    Log("open mixer");
    return openMixerOk;
  }
  bool MixerReady() override { return mixerReady; }
  void PrepareMixer() override { Log("prepare mixer"); }
  void CloseMixer() override { Log("close mixer"); }
  void StopAudio() override { Log("stop audio"); }
  std::string FailureReason() override { return failureReason; }

  bool LoadWave(int slot, const std::string& path) override {
    Log("load " + std::to_string(slot) + " " + FileName(path));
    if (failLoads.count(FileName(path))) return false;
    loaded[slot] = path;
    return true;
  }
  // Like the mixer, deleting an empty slot does nothing.
  void DeleteWave(int slot) override {
    if (!loaded.count(slot)) return;
    Log("delete " + std::to_string(slot));
    loaded.erase(slot);
    playing.erase(slot);
  }
  bool PlayWave(int slot) override {
    Log("play " + std::to_string(slot));
    playing.insert(slot);
    return true;
  }
  bool IsWavePlaying(int slot) override { return playing.count(slot) != 0; }
  int WaveLengthMs(int slot) override { return waveLengthMs; }

  void StartMusic(const std::string& soundFont) override { Log("start music"); }
  bool LoadMusic(const std::string& path) override {
    Log("load music " + FileName(path));
    return !failLoads.count(FileName(path));
  }
  bool PlayMusic(bool loop) override {
    Log(loop ? "play music looping" : "play music once");
    return true;
  }
  void HaltMusic() override { Log("halt music"); }
  void FreeMusic() override { Log("free music"); }
  void StopMusic() override { Log("stop music"); }

  // Every playing effect ends.
  void FinishAll() { playing.clear(); }
  // The calls since the last Take, which clears them.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  bool startAudioOk = true;
  bool openMixerOk = true;
  bool mixerReady = true;  // false: the mixer's library is still to load
  std::string failureReason = "no audio device";
  int waveLengthMs = 0;
  std::set<std::string> failLoads;  // file names (last path part) that do not load
  std::map<int, std::string> loaded;
  std::set<int> playing;
  std::vector<std::string> calls;

 private:
  void Log(const std::string& call) { calls.push_back(call); }
  static std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
};
