// The failure results of the rows whose bodies come with the game world.
// They change nothing, write no out-parameter and never look at a character
// argument, so a script that calls them early runs on harmlessly.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"

namespace builtins {

int FailVoid() { return 0; }

int FailInt() {
  ReturnInt(0);
  return 0;
}

int FailMinusOne() {
  ReturnInt(-1);
  return 0;
}

int FailNull() {
  ReturnAddr(0);
  return 0;
}

int FailFloat() {
  ReturnFloat(0.0f);
  return 0;
}

int FailDouble() {
  ReturnDouble(0.0);
  return 0;
}

int FailEmptyString() {
  ReturnString(CString());
  return 0;
}

int FailCancelValue() {
  ReturnInt(ArgInt(1));
  return 0;
}

}  // namespace builtins
