#include "foundation/graphics/PictureAhead.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureScrambler.h"
#include "foundation/platform/ScenarioFiles.h"

namespace {

// One picture. A reader fills it outside the lock and then sets loaded, and
// later done, under it; after done only the thread that takes it touches it.
struct CPictureJob {
  CPictureRequest request;
  CDib picture;
  bool read = false;
  std::optional<std::uint32_t> generatorAfter;
  std::exception_ptr failure;
  bool loaded = false;
  // A reader unscrambles it, or has found that nothing is to be done.
  bool claimed = false;
  bool done = false;
  // Taken or forgotten by the game thread; forgotten: nobody will take it.
  bool taken = false;
  bool forgotten = false;
};

// The pictures started and the threads reading them. Two threads, each
// taking the next file not yet begun, so that one large picture does not
// hold up the small ones behind it; a thread per picture would cost a good
// part of reading a small one. Each first reads files until none is left,
// then, once the key is given, unscrambles whichever picture is read and
// not yet claimed: a reader never waits for the key while a file is still
// to be read, nor for one file while another picture could be unscrambled.
constexpr int kReaders = 2;
struct CReaders {
  std::mutex lock;
  std::condition_variable changed;
  // Set in StartPicturesAhead before the threads start and cleared only
  // after they are joined, so the readers may walk it.
  std::vector<std::unique_ptr<CPictureJob>> jobs;
  std::optional<std::string> key;
  // Nothing more is wanted (no key will come, or every picture is taken or
  // forgotten): the readers end after what they are doing.
  bool released = false;
  std::size_t nextLoad = 0;
  std::thread threads[kReaders];
  bool threadsStarted = false;

  // A program that ends through exit() with pictures not taken (a start-up
  // that stopped) stops the readers and waits for them, rather than have a
  // running thread's object destroyed.
  ~CReaders() { StopAndJoin(); }
  void Release() {
    {
      std::lock_guard<std::mutex> hold(lock);
      released = true;
    }
    changed.notify_all();
  }
  void StopAndJoin() {
    Release();
    for (std::thread& reader : threads) {
      if (reader.joinable()) reader.join();
    }
  }
};
CReaders g_Ahead;

// Under the lock: a forgotten picture goes as soon as no reader works on it
// (one that reads or unscrambles it settles it when it ends).
void SettleIfForgotten(CPictureJob& job) {
  if (!job.forgotten || !job.loaded || (job.claimed && !job.done)) return;
  job.claimed = true;
  job.done = true;
  job.picture.Free();
}

// Runs a reader's step on a picture outside the lock, then marks it
// finished. What the step throws (memory running out for a huge file)
// reaches the game thread when it takes the picture, as a load or an
// unscramble in place would throw it.
template <class Step>
void RunStep(CReaders& readers, CPictureJob& job, bool CPictureJob::*finished, Step step) {
  try {
    step();
  } catch (...) {
    job.failure = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> hold(readers.lock);
    job.*finished = true;
    SettleIfForgotten(job);
  }
  readers.changed.notify_all();
}

// Reads the files of the pictures not yet begun.
void LoadAll(CReaders& readers) {
  for (;;) {
    CPictureJob* job;
    {
      std::lock_guard<std::mutex> hold(readers.lock);
      if (readers.released || readers.nextLoad >= readers.jobs.size()) return;
      job = readers.jobs[readers.nextLoad++].get();
      if (job->forgotten) {
        job->loaded = true;
        SettleIfForgotten(*job);
        continue;
      }
    }
    RunStep(readers, *job, &CPictureJob::loaded, [job] { job->read = job->request.load(job->picture); });
  }
}

// Under the lock: the next picture read and wanted that no reader has
// claimed, or nothing.
CPictureJob* NextToUnscramble(const CReaders& readers) {
  for (const std::unique_ptr<CPictureJob>& job : readers.jobs) {
    if (job->loaded && !job->claimed && !job->forgotten) return job.get();
  }
  return nullptr;
}

// Under the lock: every picture wanted is claimed by a reader.
bool AllClaimed(const CReaders& readers) {
  return std::all_of(readers.jobs.begin(), readers.jobs.end(),
                     [](const std::unique_ptr<CPictureJob>& job) { return job->claimed || job->forgotten; });
}

// Once the key is given, unscrambles the pictures read; ends when every
// picture wanted is claimed, or nothing more is wanted.
void UnscrambleAll(CReaders& readers) {
  for (;;) {
    CPictureJob* job = nullptr;
    std::string key;
    {
      std::unique_lock<std::mutex> hold(readers.lock);
      readers.changed.wait(hold, [&] {
        if (readers.released) return true;
        if (!readers.key) return false;
        job = NextToUnscramble(readers);
        return job != nullptr || AllClaimed(readers);
      });
      if (readers.released || job == nullptr) return;
      job->claimed = true;
      if (job->failure || !(job->read || job->request.when == AheadUnscramble::kAlways)) {
        job->done = true;
        readers.changed.notify_all();
        continue;
      }
      key = *readers.key;
    }
    RunStep(readers, *job, &CPictureJob::done,
            [job, &key] { job->generatorAfter = UnscramblePictureAside(job->picture, key.c_str()); });
  }
}

bool AllTaken(const CReaders& readers) {
  return std::all_of(readers.jobs.begin(), readers.jobs.end(),
                     [](const std::unique_ptr<CPictureJob>& job) { return job->taken; });
}

}  // namespace

std::string PictureAheadName(const std::string& folder, const char* file) { return folder + '\n' + file; }

void StartPicturesAhead(std::vector<CPictureRequest> requests) {
  DropPicturesAhead();
  for (CPictureRequest& request : requests) {
    g_Ahead.jobs.push_back(std::make_unique<CPictureJob>());
    g_Ahead.jobs.back()->request = std::move(request);
  }
  if (g_Ahead.jobs.empty()) return;
  for (std::thread& reader : g_Ahead.threads) {
    try {
      reader = std::thread([] {
        LoadAll(g_Ahead);
        UnscrambleAll(g_Ahead);
      });
      g_Ahead.threadsStarted = true;
    } catch (const std::system_error&) {
      break;
    }
  }
  // Without a thread of its own the files are read here and now, and
  // unscrambled when the key is given, so that every take finds its picture.
  if (!g_Ahead.threadsStarted) LoadAll(g_Ahead);
}

void UnscramblePicturesAhead(const std::string& key) {
  {
    std::lock_guard<std::mutex> hold(g_Ahead.lock);
    if (g_Ahead.jobs.empty() || g_Ahead.key) return;
    g_Ahead.key = key;
  }
  g_Ahead.changed.notify_all();
  if (!g_Ahead.threadsStarted) UnscrambleAll(g_Ahead);
}

void ForgetPictureAhead(const std::string& name) {
  bool allTaken = false;
  {
    std::lock_guard<std::mutex> hold(g_Ahead.lock);
    for (const std::unique_ptr<CPictureJob>& job : g_Ahead.jobs) {
      if (job->taken || job->request.name != name) continue;
      job->taken = true;
      job->forgotten = true;
      SettleIfForgotten(*job);
      break;
    }
    allTaken = AllTaken(g_Ahead);
  }
  g_Ahead.changed.notify_all();
  // Nothing is left to wait for: the readers end on their own, and are
  // joined by the next start, a drop or the program's end.
  if (allTaken) g_Ahead.Release();
}

std::optional<bool> TakePictureAhead(const std::string& name, const std::string& key, CDib& picture) {
  std::optional<bool> read;
  std::exception_ptr failure;
  bool allTaken = false;
  {
    std::unique_lock<std::mutex> hold(g_Ahead.lock);
    if (!g_Ahead.key) return std::nullopt;
    auto it = std::find_if(g_Ahead.jobs.begin(), g_Ahead.jobs.end(), [&](const std::unique_ptr<CPictureJob>& job) {
      return !job->taken && job->request.name == name;
    });
    if (it == g_Ahead.jobs.end()) return std::nullopt;
    CPictureJob& job = **it;
    job.taken = true;
    g_Ahead.changed.wait(hold, [&] { return job.done || g_Ahead.released; });
    if (job.done && !job.failure && *g_Ahead.key == key) {
      picture.Swap(job.picture);
      if (job.generatorAfter) SeedRandom(*job.generatorAfter);
      read = job.read;
    }
    failure = job.failure;
    job.picture.Free();
    allTaken = AllTaken(g_Ahead);
  }
  if (allTaken) g_Ahead.Release();
  if (failure) std::rethrow_exception(failure);
  return read;
}

bool ReadScenarioPicture(CDib& picture, const std::string& folder, const char* file) {
  std::optional<std::string> path = ResolveScenarioFile(folder, ScenarioFolder::Data, file);
  const bool read = path && picture.LoadFile(path->c_str());
  if (!read) picture.Create(1, 1);
  return read;
}

CPictureRequest ScenarioPictureRequest(const std::string& folder, const char* file, AheadUnscramble when) {
  return {PictureAheadName(folder, file), when,
          [folder, file](CDib& picture) { return ReadScenarioPicture(picture, folder, file); }};
}

bool LoadScenarioPicture(CDib& picture, const std::string& folder, const char* file, const char* key,
                         AheadUnscramble when) {
  if (std::optional<bool> read = TakePictureAhead(PictureAheadName(folder, file), key, picture)) return *read;
  const bool read = ReadScenarioPicture(picture, folder, file);
  if (read || when == AheadUnscramble::kAlways) picture.Unscramble(key);
  return read;
}

std::size_t PicturesAheadLeft() {
  std::lock_guard<std::mutex> hold(g_Ahead.lock);
  return static_cast<std::size_t>(std::count_if(g_Ahead.jobs.begin(), g_Ahead.jobs.end(),
                                                [](const std::unique_ptr<CPictureJob>& job) { return !job->taken; }));
}

void DropPicturesAhead() {
  g_Ahead.StopAndJoin();
  g_Ahead.jobs.clear();
  g_Ahead.key.reset();
  g_Ahead.released = false;
  g_Ahead.nextLoad = 0;
  g_Ahead.threadsStarted = false;
}
