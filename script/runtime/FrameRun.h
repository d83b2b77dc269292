#pragma once
// The statement loop of a frame, compiled into the two places that run
// frames: CCallFrame::Call and the call node's own call.

#include "script/runtime/ScriptFunction.h"
#include "script/runtime/SourceFile.h"

// Only a checked function runs its statements; one whose check did not
// succeed leaves the result cell as it was.
inline void CCallFrame::RunStatements() {
  while (CStatement* statement = next_.statement) {
    next_.statement = nullptr;  // a statement that names no successor ends the run
    statement->Execute(next_.code);
  }
}

// The tables of the function's own source file: a call within one file
// finds them installed already and leaves them as they are.
template <bool Enter>
inline void CCallFrame::RunBody() {
  if (Enter) next_ = {function_->GetEntry(), kEnter};
  CSourceFile* file = function_->GetFile();
  if (file == nullptr || file->HasTablesInstalled()) [[likely]] RunStatements();
  else RunInstallingTables(file);
}
