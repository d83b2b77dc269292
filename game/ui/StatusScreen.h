#pragma once
// The status screen: the character's status in a window of 20 x 20 tiles
// with scroll arrows, the face window beside it. Opened through
// CChara::ShowStatus, which reaches it through the world's screen hook.

class CChara;
class CMessageWindow;

// The character's status lines in their order: name and level, experience,
// the three gauges with their bars, money, the four values, attributes,
// condition, group, party, speed, hit rates and the two counters.
void PushStatusLines(CMessageWindow& window, const CChara& chara);

// The screen at tile (x, y), waiting for the player.
void ShowStatusScreen(CChara& chara, int x, int y);
