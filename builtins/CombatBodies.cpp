// The built-ins that reach combat: setting a status value with the
// knock-out it may bring, and giving experience with its level-ups. Values
// that are not finite do nothing: the status screens later turn the gauges
// and the experience into ints.

#include <cmath>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/WorldArgs.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"

namespace builtins {

void FixCharaStatusBody() {
  CChara* c = ArgChara(0);
  const float value = ArgFloat(2);
  if (!c || !std::isfinite(value)) return;
  c->FixStatus(ArgInt(1), value);
  // Die counts a knock-out once, so a second call on a fallen character
  // counts nothing.
  if (c->GetStatus(kLife) <= 0.0f) c->Die();
}

void GainCharaExpBody() {
  CChara* c = ArgChara(0);
  const float points = ArgFloat(1);
  if (c && std::isfinite(points)) c->GainExp(points);
}

}  // namespace builtins
