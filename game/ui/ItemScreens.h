#pragma once
// The item screens' own state and the arithmetic of their money. The screens
// themselves are members of the bag and the stack (game/world/ItemBag.h,
// ItemStack.h); their bodies live in this folder.

#include <cstdint>
#include <functional>

class CMessageWindow;

// The command cursors that live for the whole run (never saved): each list of
// commands starts where the player last chose.
extern int g_ItemMenuCursor;
extern int g_BoxScreenCursor;
extern int g_SellMenuCursor;

// Money is computed in 64 bits so that no price, count or rate can overflow;
// what reaches a bag is kept inside the signed 32-bit range.

// The sell value of one item: price x rate / 100, cut towards zero.
std::int64_t SellValue(int price, int rate);
// The gain of selling count items, cut towards zero, limited to the 32-bit
// range (a bag's money saturates anyway).
int SaleGain(int price, int count, int rate);
// What a transfer of the asked amount actually moves: nothing for an amount
// below 1; at most what is held, and at most what the receiver can still hold
// below the largest 32-bit value, so no money is lost on the way.
int TransferAmount(int asked, int held, int receiverMoney);
