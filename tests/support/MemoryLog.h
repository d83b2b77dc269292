#pragma once
// A stream in memory (a compile log, a command's output): the stream to
// hand on, and what was written to it so far.

#include <cstdio>
#include <cstdlib>
#include <string>

class CMemoryLog {
 public:
  CMemoryLog() { Open(); }
  ~CMemoryLog() { Close(); }
  CMemoryLog(const CMemoryLog&) = delete;
  CMemoryLog& operator=(const CMemoryLog&) = delete;

  std::FILE* Stream() const { return stream_; }
  // Everything written so far; the log starts empty again. The stream
  // changes, so callers that keep it must ask again.
  std::string Take() {
    std::fflush(stream_);
    std::string text(text_, size_);
    Close();
    Open();
    return text;
  }

 private:
  void Open() { stream_ = open_memstream(&text_, &size_); }
  void Close() {
    std::fclose(stream_);
    std::free(text_);
    text_ = nullptr;
  }

  std::FILE* stream_ = nullptr;
  char* text_ = nullptr;
  std::size_t size_ = 0;
};
