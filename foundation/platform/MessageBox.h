#pragma once
// The system message boxes through which the program reports what the user
// must see. Both are modal: the game does not advance while one is open.
// Where no box can be shown (no display, or a quit signal is pending) the
// text goes to standard error and a question answers No.

// Formats printf-style into the shared format buffer (see FormatText) and shows
// the text with one OK button.
void ErrorBox(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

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
};

// Installs the sink; null restores the real boxes.
void SetMessageBoxSink(IMessageBoxSink* sink);
