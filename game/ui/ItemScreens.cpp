/*
 * Gives the stack's and the bag's screen members bodies that open no window, push nothing and
 * change nothing; a caller continues at once, with 0 or false where a value is returned.
 */
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"

int CItemStack::PushOptions(const CItemStack*, CMessageWindow*, int) { return 0; }
int CItemStack::PushPriceOptions(const CItemStack*, CMessageWindow*, int) { return 0; }
void CItemStack::PushPriceLine(CMessageWindow*, int) const {}
bool CItemStack::DrawIcon(CMessageWindow*, int, int) const { return false; }
void CItemStack::ShowDetails(int, int, CChara*) const {}

void CItemBag::PushStatusLines(CMessageWindow*) {}
int CItemBag::ItemMenu(int, int, CItemBag*, CChara*, int) { return 0; }
void CItemBag::OpenBoxScreen(int, int, CChara*) {}
void CItemBag::TransferMoney(int, int, CItemBag*) {}
int CItemBag::SellMenu(int, int, int) { return 0; }
