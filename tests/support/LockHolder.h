#pragma once
// Another running copy of the player: a child process that takes the
// single-instance lock where this process would (the folder and suffix in
// force, or the suffix given) and holds it until it is killed.

#include <sys/types.h>

#include <optional>
#include <string>

class CLockHolder {
 public:
  explicit CLockHolder(std::optional<std::string> suffix = std::nullopt);
  ~CLockHolder() { Kill(); }
  CLockHolder(const CLockHolder&) = delete;
  CLockHolder& operator=(const CLockHolder&) = delete;

  bool Taken() const { return taken_; }
  // Ends the child as a crash would: the lock is never given back by it.
  void Kill();

 private:
  pid_t pid_ = -1;
  bool taken_ = false;
};
