/*
 * Turns a fault into its message, either as a formatted string or in an error box; both methods
 * pick the format by the same tests, so a new kind needs a case in each.
 */
#include "script/runtime/ScriptFault.h"

#include "foundation/core/Format.h"
#include "foundation/platform/MessageBox.h"
#include "script/ScriptMessages.h"

const char* CScriptFault::GetMessage() const {
  switch (kind_) {
    case Kind::CallDepth: return FormatText(kScriptCallDepthFaultFormat, function_.GetText());
    case Kind::OutOfMemory:
      // For this kind address_ holds a byte count: 5000 selects the text message, 0 the frame
      // message.
      if (address_ != 0) return FormatText(kScriptTextMemoryFaultFormat, function_.GetText(), address_);
      return FormatText(kScriptFrameMemoryFaultFormat, function_.GetText());
    case Kind::BadAddress: break;
  }
  return FormatText(kScriptAddressFaultFormat, address_);
}

void CScriptFault::Show() const {
  switch (kind_) {
    case Kind::CallDepth: ErrorBox(kScriptCallDepthFaultFormat, function_.GetText()); return;
    case Kind::OutOfMemory:
      if (address_ != 0) ErrorBox(kScriptTextMemoryFaultFormat, function_.GetText(), address_);
      else ErrorBox(kScriptFrameMemoryFaultFormat, function_.GetText());
      return;
    case Kind::BadAddress: break;
  }
  ErrorBox(kScriptAddressFaultFormat, address_);
}
