#include "foundation/graphics/PictureAhead.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureScrambler.h"
#include "foundation/platform/ScenarioFiles.h"

namespace {

// One picture: the reader thread fills it and then sets ready, after which
// only the game thread touches it.
struct CPictureJob {
  CPictureRequest request;
  CDib picture;
  bool read = false;
  std::optional<std::uint32_t> generatorAfter;
  std::promise<void> ready;
  bool taken = false;
};

void RunJob(CPictureJob& job) {
  job.read = job.request.load(job.picture);
  if (job.read || job.request.when == AheadUnscramble::kAlways) {
    job.generatorAfter = UnscramblePictureAside(job.picture, job.request.key.c_str());
  }
}

// The pictures started, and the threads reading them; jobs are freed only
// once the threads have ended. Two threads, each taking the next picture not
// yet begun, so that one large picture does not hold up the small ones
// behind it; a thread per picture would cost a good part of reading a small
// one.
constexpr int kReaders = 2;
struct CReaders {
  std::vector<std::unique_ptr<CPictureJob>> jobs;
  std::thread threads[kReaders];

  // A program that ends through exit() with pictures not taken (a start-up
  // that stopped) waits for the readers, which never wait for anything,
  // rather than have a running thread's object destroyed.
  ~CReaders() { Join(); }
  void Join() {
    for (std::thread& reader : threads) {
      if (reader.joinable()) reader.join();
    }
  }
};
CReaders g_Ahead;

// Reads the pictures from the next one not begun; as each ends, the game
// thread may take it.
void ReadFrom(std::atomic<std::size_t>& next, const std::vector<CPictureJob*>& jobs) {
  for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
    // What a load throws (memory running out for a huge file) reaches the
    // game thread when it takes the picture, as a load in place would.
    try {
      RunJob(*jobs[i]);
      jobs[i]->ready.set_value();
    } catch (...) {
      jobs[i]->ready.set_exception(std::current_exception());
    }
  }
}

}  // namespace

std::string PictureAheadName(const std::string& folder, const char* file) { return folder + '\n' + file; }

void StartPicturesAhead(std::vector<CPictureRequest> requests) {
  DropPicturesAhead();
  std::vector<CPictureJob*> jobs;
  for (CPictureRequest& request : requests) {
    g_Ahead.jobs.push_back(std::make_unique<CPictureJob>());
    g_Ahead.jobs.back()->request = std::move(request);
    jobs.push_back(g_Ahead.jobs.back().get());
  }
  if (jobs.empty()) return;
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  auto shared = std::make_shared<const std::vector<CPictureJob*>>(std::move(jobs));
  int started = 0;
  for (std::thread& reader : g_Ahead.threads) {
    try {
      reader = std::thread([next, shared] { ReadFrom(*next, *shared); });
      ++started;
    } catch (const std::system_error&) {
      break;
    }
  }
  // Without a thread of its own the pictures are read here and now, so that
  // every take finds its picture.
  if (started == 0) ReadFrom(*next, *shared);
}

std::optional<bool> TakePictureAhead(const std::string& name, const std::string& key, CDib& picture) {
  auto it = std::find_if(g_Ahead.jobs.begin(), g_Ahead.jobs.end(), [&](const std::unique_ptr<CPictureJob>& job) {
    return !job->taken && job->request.name == name;
  });
  if (it == g_Ahead.jobs.end()) return std::nullopt;
  CPictureJob& job = **it;
  job.taken = true;
  job.ready.get_future().get();
  std::optional<bool> read;
  if (job.request.key == key) {
    picture.Swap(job.picture);
    if (job.generatorAfter) SeedRandom(*job.generatorAfter);
    read = job.read;
  }
  job.picture.Free();
  if (std::all_of(g_Ahead.jobs.begin(), g_Ahead.jobs.end(), [](const std::unique_ptr<CPictureJob>& j) { return j->taken; })) {
    DropPicturesAhead();
  }
  return read;
}

bool ReadScenarioPicture(CDib& picture, const std::string& folder, const char* file) {
  std::optional<std::string> path = ResolveScenarioFile(folder, ScenarioFolder::Data, file);
  const bool read = path && picture.LoadFile(path->c_str());
  if (!read) picture.Create(1, 1);
  return read;
}

CPictureRequest ScenarioPictureRequest(const std::string& folder, const char* file, const char* key,
                                       AheadUnscramble when) {
  return {PictureAheadName(folder, file), key, when,
          [folder, file](CDib& picture) { return ReadScenarioPicture(picture, folder, file); }};
}

bool LoadScenarioPicture(CDib& picture, const std::string& folder, const char* file, const char* key,
                         AheadUnscramble when) {
  if (std::optional<bool> read = TakePictureAhead(PictureAheadName(folder, file), key, picture)) return *read;
  const bool read = ReadScenarioPicture(picture, folder, file);
  if (read || when == AheadUnscramble::kAlways) picture.Unscramble(key);
  return read;
}

void DropPicturesAhead() {
  g_Ahead.Join();
  g_Ahead.jobs.clear();
}
