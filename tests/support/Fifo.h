#pragma once
// A FIFO where a data file is expected. Opening one for reading waits until
// a writer comes, so a reader that does not refuse it hangs the player; the
// watch turns such a hang into a failed expectation instead of a stuck test.

#include <functional>
#include <string>

class CFifo {
 public:
  // Makes the FIFO at path; it is removed again with the object.
  explicit CFifo(std::string path);
  ~CFifo();
  CFifo(const CFifo&) = delete;
  CFifo& operator=(const CFifo&) = delete;

  bool Made() const { return made_; }

  // Runs f. When f has not returned within the bound, a writer opens the
  // FIFO again and again until f returns, so a reader stuck in its open goes
  // on; the result is then false. The bound is far above what a refusal
  // takes, for slow and busy machines.
  bool RunsWithoutBlocking(const std::function<void()>& f, int boundSeconds = 20) const;

 private:
  std::string path_;
  bool made_ = false;
};
