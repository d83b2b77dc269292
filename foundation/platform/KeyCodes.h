#pragma once
// The keys by their Windows virtual-key codes, which scripts, the settings
// file and the menus use. Keys are mapped by position (scancode), so a
// layout's letters land where the games expect them.

// Virtual-key codes that the platform layer itself reads.
namespace Vk {
inline constexpr int kLeftButton = 0x01, kRightButton = 0x02, kMiddleButton = 0x04;
inline constexpr int kX1Button = 0x05, kX2Button = 0x06;
inline constexpr int kBack = 0x08, kTab = 0x09, kReturn = 0x0D;
inline constexpr int kShift = 0x10, kControl = 0x11, kMenu = 0x12;
inline constexpr int kEscape = 0x1B, kSpace = 0x20;
inline constexpr int kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
inline constexpr int kDelete = 0x2E;
}  // namespace Vk

// The code of a key (its platform scancode), and the generic code that a left or right modifier
// also sets (0 when none). Code 0 means the key is not read.
struct CVkCodes {
  int code = 0;
  int generic = 0;
};
CVkCodes ScancodeToVk(int scancode);

// The code of a mouse button (1 left, 2 middle, 3 right, 4 and 5 the side
// buttons, as the platform numbers them); 0 for others.
int MouseButtonToVk(int button);
