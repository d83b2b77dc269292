/*
 * Runs a function beside a watch thread that sleeps on a condition variable and, once the bound
 * has passed, keeps opening the FIFO for writing until the function returns.
 */
#include "support/Fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

CFifo::CFifo(std::string path) : path_(std::move(path)) { made_ = mkfifo(path_.c_str(), 0600) == 0; }

CFifo::~CFifo() {
  // A path that mkfifo could not create, such as an existing file, is left alone.
  if (made_) unlink(path_.c_str());
}

bool CFifo::RunsWithoutBlocking(const std::function<void()>& f, int boundSeconds) const {
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;
  bool blocked = false;
  std::thread watch([&] {
    std::unique_lock lock(mutex);
    // The predicate also covers an f that finishes before this wait begins.
    if (returned.wait_for(lock, std::chrono::seconds(boundSeconds), [&] { return done; })) return;
    blocked = true;
    while (!done) {
      // Unlocked while opening and sleeping, so that the calling thread can set done.
      lock.unlock();
      // Succeeds only while a reader has the FIFO open; closing at once
      // gives that reader an empty file.
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lock.lock();
    }
  });
  f();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  returned.notify_all();
  watch.join();
  return !blocked;
}
