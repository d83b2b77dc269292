#pragma once
// What start-up, the game flow, the title and shutdown ask of the script
// program: build it, run a named function or map function, (re)initialise
// and free its variables, and tear it down. The bodies here are interim until
// the script program is in place: no scripts are compiled, and every named
// function is reported missing with the script engine's own messages. Tests
// put their own bodies in place to drive the flow.

#include <functional>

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
  std::function<void()> initVariables;
  std::function<void()> freeVariables;
  // Frees the variables, deletes the program, every script object still
  // recorded and the built-in table. Harmless when nothing was built.
  std::function<void()> destroy;
};

// The binding in force.
CScriptBinding& ScriptBinding();
// Puts a binding in place; a default-constructed one restores the interim one.
void SetScriptBinding(const CScriptBinding& binding);
