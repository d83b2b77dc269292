#include "foundation/graphics/PictureAhead.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureScrambler.h"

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
std::vector<std::unique_ptr<CPictureJob>> g_Jobs;
std::thread g_Readers[kReaders];

void JoinReaders() {
  for (std::thread& reader : g_Readers) {
    if (reader.joinable()) reader.join();
  }
}

}  // namespace

std::string PictureAheadName(const std::string& folder, const char* file) { return folder + '\n' + file; }

void StartPicturesAhead(std::vector<CPictureRequest> requests) {
  DropPicturesAhead();
  std::vector<CPictureJob*> jobs;
  for (CPictureRequest& request : requests) {
    g_Jobs.push_back(std::make_unique<CPictureJob>());
    g_Jobs.back()->request = std::move(request);
    jobs.push_back(g_Jobs.back().get());
  }
  if (jobs.empty()) return;
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  auto shared = std::make_shared<const std::vector<CPictureJob*>>(std::move(jobs));
  for (std::thread& reader : g_Readers) {
    reader = std::thread([next, shared] {
      for (std::size_t i; (i = next->fetch_add(1)) < shared->size();) {
        RunJob(*(*shared)[i]);
        (*shared)[i]->ready.set_value();
      }
    });
  }
}

std::optional<bool> TakePictureAhead(const std::string& name, const std::string& key, CDib& picture) {
  auto it = std::find_if(g_Jobs.begin(), g_Jobs.end(), [&](const std::unique_ptr<CPictureJob>& job) {
    return !job->taken && job->request.name == name;
  });
  if (it == g_Jobs.end()) return std::nullopt;
  CPictureJob& job = **it;
  job.ready.get_future().wait();
  job.taken = true;
  std::optional<bool> read;
  if (job.request.key == key) {
    picture.Swap(job.picture);
    if (job.generatorAfter) SeedRandom(*job.generatorAfter);
    read = job.read;
  }
  job.picture.Free();
  if (std::all_of(g_Jobs.begin(), g_Jobs.end(), [](const std::unique_ptr<CPictureJob>& j) { return j->taken; })) {
    DropPicturesAhead();
  }
  return read;
}

void DropPicturesAhead() {
  JoinReaders();
  g_Jobs.clear();
}
