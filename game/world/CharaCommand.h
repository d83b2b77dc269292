#pragma once
// One queued command of a character: steps in a direction, a turn (count 0)
// or a wait (direction -1, count frames). Commands are never saved.

#include "foundation/core/ListNode.h"

class CCharaCommand : public CListNode {
 public:
  CCharaCommand(int direction, int count, int speedMode)
      : direction(direction), count(count), speedMode(speedMode) {}
  CListNode* Clone() const override { return new CCharaCommand(0, 0, 1); }
  CCharaCommand* Next() const { return static_cast<CCharaCommand*>(GetNext()); }

  int direction;
  int count;
  int speedMode;
};
