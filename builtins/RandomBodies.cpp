// Random numbers, all from the project's one generator.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "foundation/core/Random.h"

namespace builtins {

void RandomizeBody() {
  const int seed = ArgInt(0);
  if (seed >= 0) SeedRandom(static_cast<std::uint32_t>(seed));
  else RandomizeByTime();
}

void RandBody() {
  const int n = ArgInt(0);
  ReturnInt(n >= 1 ? RandInt(n) : 0);
}

// Either order of the bounds; equal bounds draw nothing. The generator's
// range works in 64 bits, so the widest pair cannot divide by zero.
void Rand2Body() {
  const int a = ArgInt(0);
  const int b = ArgInt(1);
  if (a == b) ReturnInt(a);
  else ReturnInt(a < b ? RandIntRange(a, b) : RandIntRange(b, a));
}

void FRandBody() {
  ReturnFloat(RandFloat(ArgFloat(0)));
}

void FRand2Body() {
  ReturnFloat(RandFloatRange(ArgFloat(0), ArgFloat(1)));
}

}  // namespace builtins
