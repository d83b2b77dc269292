#pragma once
// The game buttons by role. Their keys and pad buttons are configurable;
// GetButtonInput takes these numbers and gives 2 for "pressed in this
// frame", 3 for "held".

enum GameButton {
  kButtonMoveFirst = 0,  // 0..3 move in map direction (button - view) & 3
  kButtonUp = 4,         // cursor
  kButtonDown = 5,
  kButtonConfirm = 6,  // also attack
  kButtonCancel = 7,   // also the camp menu
  kButtonTurnLeft = 8,
  kButtonTurnRight = 9,
  kButtonPrevMember = 10,
  kButtonNextMember = 11,
  kButtonRun = 12,
  kButtonScrollUp = 13,
  kButtonScrollDown = 14,
  kButtonFastText = 15,
};

// The pad code of the pad's first button, whatever the assignment.
inline constexpr int kPadFirstButton = 12;
