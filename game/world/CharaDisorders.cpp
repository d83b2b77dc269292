// The character's side of its ailments at work: the list head changes when
// entries run out, so the character keeps the head the entries give back.

#include "game/world/Chara.h"
#include "game/world/DisorderEntry.h"

void CChara::UpdateDisorders(float x, float y, float z) {
  if (disorders_) disorders_ = CDisorderEntry::Update(disorders_, *this, x, y, z);
}

void CChara::TakeDisorderDamage(float damage, const CNamedNode* attribute) {
  if (disorders_) disorders_ = CDisorderEntry::TakeDamage(disorders_, *this, damage, attribute);
}
