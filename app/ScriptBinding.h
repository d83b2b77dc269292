#pragma once
// What start-up, the game flow, the title and shutdown ask of the script
// program: build it, run a named function or map function, (re)initialise
// and free its variables, and tear it down. The binding in force is the
// compiled program g_Script; tests put their own bodies in place to drive
// the flow without compiling scripts.

#include <functional>

class CScript;
class CScriptObject;

// The compiled program, created at start-up and deleted by the shutdown.
extern CScript* g_Script;
// The head of the live-object list that records the compiled program's
// nodes, statements and symbols (apart from the built-ins' list).
extern CScriptObject* g_ProgramLiveObjects;

struct CScriptBinding {
  // Registers the built-ins, makes the program's live-object list current,
  // creates the program and loads the archive; false stops start-up.
  std::function<bool()> initScriptEngine;
  // Runs a non-static void function without parameters; false (after its
  // message) when it cannot. Flow exceptions pass through.
  std::function<bool(const char*)> runFunction;
  std::function<bool(const char*)> runMapFunction;
  // Whether the program exists at all (the variables are reset only then).
  std::function<bool()> exists;
  // Whether the program has program-wide variables (the global save file
  // is written only then).
  std::function<bool()> hasProgramVariables;
  std::function<void()> initVariables;
  std::function<void()> freeVariables;
  // Frees the variables, deletes the program, every script object still
  // recorded and the built-in table. Harmless when nothing was built.
  std::function<void()> destroy;
};

// The binding in force.
CScriptBinding& ScriptBinding();
// Puts a binding in place; a default-constructed one restores the program's.
void SetScriptBinding(const CScriptBinding& binding);
