#pragma once
// The game flow's control messages and the two load failures. Each is a plain
// class thrown by value and caught by type: the class itself is the whole
// message. The integer is set to 0 by every thrower and read by no handler.

template <typename Tag>
class CFlowException {
 public:
  int code = 0;
};

// Go back to the title. Caught by the game-flow loop.
using CInitHandler = CFlowException<struct InitTag>;
// Start a new game. Caught by the game-flow loop.
using CNewHandler = CFlowException<struct NewTag>;
// A save slot has been loaded; resume play in the loaded state. Caught by the
// game-flow loop.
using CLoadHandler = CFlowException<struct LoadTag>;
// Leave the running map function and go on with the next map. Caught by the
// game-flow loop.
using CExitHandler = CFlowException<struct ExitTag>;
// A scenario or map file is newer than the program. Caught by the scenario
// opener and the map loader, which close the file and return false.
using CVersionErrorHandler = CFlowException<struct VersionErrorTag>;
// A save file's script-variable block does not match the compiled scripts.
// Caught by the save readers.
using CScriptLoadErrorHandler = CFlowException<struct ScriptLoadErrorTag>;
