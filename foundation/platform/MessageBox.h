#pragma once
#include <functional>
#include <string>

// The system message boxes through which the program reports what the user
// must see. Both are modal: the game does not advance while one is open.
// Before a box opens, its text also goes to standard error, once, as one
// line that begins with the program's name (see ProgramLine): a box on a
// screen nobody watches would otherwise wait unseen. Where no box can be
// shown (no display, or a quit signal is pending) that line is all there is
// and a question answers No.

// Formats printf-style into the shared format buffer (see FormatText) and shows
// the text with one OK button.
void ErrorBox(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ErrorBox whose line on standard error ends with a note that the box leaves
// out: the platform's reason, or what the user can do about it (UTF-8).
void ErrorBoxWithNote(const std::string& note, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Formats printf-style into a 1024-byte buffer of its own and shows the text
// with Yes and No buttons; true for Yes.
bool YesNoBox(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Where the boxes go instead of the screen. Tests install one that records the
// texts and answers from a queue, so that no box ever opens or blocks.
class IMessageBoxSink {
 public:
  virtual ~IMessageBoxSink() = default;
  virtual void ShowError(const char* text) = 0;
  virtual bool AskYesNo(const char* text) = 0;
  // The box's line, just before the box (or in place of one that a quit
  // signal keeps shut); standard error unless the sink records it.
  virtual void WriteLine(const std::string& line);
};

// Installs the sink; null restores the real boxes.
void SetMessageBoxSink(IMessageBoxSink* sink);

// What the real path hands the system's box: the program's caption and the
// text, both converted to UTF-8 as the platform takes them.
struct SystemBoxRequest {
  std::string caption;
  std::string text;
  bool yesNo;
};

// Shows a system box; false when none can be shown (no display). Sets *yes
// for a yes/no box.
using SystemBoxPresenter = std::function<bool(const SystemBoxRequest& request, bool* yes)>;

// Tests: show the real path's boxes through a presenter of their own instead
// of SDL's; an empty function restores SDL's boxes.
void SetSystemBoxPresenter(SystemBoxPresenter presenter);
