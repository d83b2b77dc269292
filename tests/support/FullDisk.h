#pragma once
// A nearly full disk for one test: while it lives, no file of the process
// can grow beyond the given size, and a write past it fails the way a write
// to a full disk does (the write returns an error; SIGXFSZ is ignored so it
// does not end the process). Nothing needs mounting or privileges.

#include <sys/resource.h>

#include <csignal>

class CFullDisk {
 public:
  explicit CFullDisk(rlim_t bytesLeft) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytesLeft;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~CFullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }
  CFullDisk(const CFullDisk&) = delete;
  CFullDisk& operator=(const CFullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = nullptr;
};
