#pragma once
// Holds back what the process writes to standard error, from construction
// until Release or Drop: the lines of every library alike, written straight
// to the descriptor. Probing the platform's drivers makes the libraries of
// those that are not there complain (Wayland's "XDG_RUNTIME_DIR is invalid"
// on a machine with no display at all); when the probe fails the program
// says why in one line of its own instead, and when it succeeds the held
// lines are passed on unchanged.

class CHeldStandardError {
 public:
  // Without a temporary file to hold them in, nothing is held back.
  CHeldStandardError();
  // Releases what is still held.
  ~CHeldStandardError();
  CHeldStandardError(const CHeldStandardError&) = delete;
  CHeldStandardError& operator=(const CHeldStandardError&) = delete;

  // Standard error is given back and what was held is written to it.
  void Release();
  // Standard error is given back and what was held is forgotten.
  void Drop();

 private:
  void Restore(bool pass);

  int saved_ = -1;  // the real standard error while holding
  int held_ = -1;   // the temporary file that takes its place
};
