#pragma once
// The game buttons by role (their keys are configurable; GetButtonInput
// takes these numbers). A state of 2 is "pressed in this frame", 3 "held".

enum GameButton {
  kButtonMoveFirst = 0,  // 0..3 move in map direction (button - view) & 3
  kButtonOk = 6,         // also attack
  kButtonCancel = 7,     // also the camp menu
  kButtonTurnLeft = 8,
  kButtonTurnRight = 9,
  kButtonPrevMember = 10,
  kButtonNextMember = 11,
  kButtonRun = 12,
};

// The pad code of the pad's first button, whatever the assignment.
inline constexpr int kPadFirstButton = 12;
