// The failure results of the rows whose bodies come with the game world.
// They change nothing, write no out-parameter and never look at a character
// argument, so a script that calls them early runs on harmlessly.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"

namespace builtins {

void FailVoid() {}

void FailInt() {
  ReturnInt(0);
}

void FailMinusOne() {
  ReturnInt(-1);
}

void FailNull() {
  ReturnAddr(0);
}

void FailFloat() {
  ReturnFloat(0.0f);
}

void FailDouble() {
  ReturnDouble(0.0);
}

void FailEmptyString() {
  ReturnString(CString());
}

void FailCancelValue() {
  ReturnInt(ArgInt(1));
}

}  // namespace builtins
