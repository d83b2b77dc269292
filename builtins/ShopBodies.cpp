// The rows of the shop and the inn.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "foundation/core/CString.h"
#include "game/ui/Shop.h"
#include "game/world/ShopItems.h"

namespace builtins {

void InitShopBody() { InitShop(); }

void AddShopItemBody() { ReturnInt(AddShopItem(ArgInt(0), ArgInt(1), ArgInt(2))); }

// The texts are copied out of script memory first: the screens run frame
// loops during which nothing may hold a pointer into it.
void ExecuteShopBody() {
  const CString greeting = ArgString(0);
  ReturnInt(ExecuteShop(greeting.GetText(), ArgInt(1), ArgInt(2)));
}

void ExecuteInnBody() {
  const CString greeting = ArgString(0);
  const CString restSound = ArgString(1);
  ReturnInt(ExecuteInn(greeting.GetText(), restSound.GetText(), ArgInt(2), ArgInt(3), ArgInt(4)));
}

}  // namespace builtins
