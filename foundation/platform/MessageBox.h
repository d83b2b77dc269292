#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// Error boxes that a thread other than the window's had to show, kept in
// the order they came, to be shown on the window's thread once it is free.
// Only error boxes are held: a question needs its answer at once.
class CHeldMessageBoxes {
 public:
  void Add(std::string text, std::string note) { boxes_.push_back({std::move(text), std::move(note)}); }
  // Shows what is held, in order, as ErrorBox would have, and forgets it.
  void Show();
  bool IsEmpty() const { return boxes_.empty(); }

 private:
  struct CBox {
    std::string text;
    std::string note;
  };
  std::vector<CBox> boxes_;
};

// While it lives, the error boxes of the thread that made it go to held
// instead of the screen (and their lines to standard error wait with them).
class CHoldMessageBoxes {
 public:
  explicit CHoldMessageBoxes(CHeldMessageBoxes& held);
  ~CHoldMessageBoxes();
  CHoldMessageBoxes(const CHoldMessageBoxes&) = delete;
  CHoldMessageBoxes& operator=(const CHoldMessageBoxes&) = delete;

 private:
  CHeldMessageBoxes* saved_;
};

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
