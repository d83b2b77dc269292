#include "foundation/platform/ProgramLine.h"

#include <cstdio>

#include "foundation/core/ProgramCaption.h"
#include "foundation/platform/TextConvert.h"

namespace {

// A message of several lines ("the file" above "what is wrong") becomes one
// line, so that each box leaves exactly one line behind.
std::string OnOneLine(const std::string& text) {
  std::string line;
  bool inBreak = false;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      inBreak = true;
      continue;
    }
    if (inBreak && !line.empty()) line += ' ';
    inBreak = false;
    line += c;
  }
  return line;
}

}  // namespace

std::string ProgramLine(const char* text, const std::string& note) {
  std::string line = std::string(kProgramName) + ": " + OnOneLine(Cp932ToUtf8(text));
  if (!note.empty()) line += ' ' + OnOneLine(note);
  return line;
}

void WriteProgramLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}
