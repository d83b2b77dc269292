#pragma once
// The status screen's text (CChara::ShowStatus shows it in a window of
// 20 x 20 tiles with scroll arrows, the face window beside it).

class CChara;
class CMessageWindow;

// The character's status lines in their order: name and level, experience,
// the three gauges with their bars, money, the four values, attributes,
// condition, group, party, speed, hit rates and the two counters.
void PushStatusLines(CMessageWindow& window, const CChara& chara);
