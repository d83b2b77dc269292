#include "foundation/platform/KeyCodes.h"

#include <SDL.h>

namespace {

struct CRange {
  SDL_Scancode first;
  SDL_Scancode last;
  int firstCode;
};

// Runs of scancodes whose codes also run in order.
constexpr CRange kRanges[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 0x41},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, 0x31},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, 0x70},
    {SDL_SCANCODE_F13, SDL_SCANCODE_F24, 0x7C},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 0x61},
};

struct CSingle {
  SDL_Scancode scancode;
  int code;
  int generic;
};

constexpr CSingle kSingles[] = {
    {SDL_SCANCODE_0, 0x30, 0},
    {SDL_SCANCODE_KP_0, 0x60, 0},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0},
    {SDL_SCANCODE_TAB, 0x09, 0},
    {SDL_SCANCODE_RETURN, 0x0D, 0},
    {SDL_SCANCODE_KP_ENTER, 0x0D, 0},
    {SDL_SCANCODE_LSHIFT, 0xA0, 0x10},
    {SDL_SCANCODE_RSHIFT, 0xA1, 0x10},
    {SDL_SCANCODE_LCTRL, 0xA2, 0x11},
    {SDL_SCANCODE_RCTRL, 0xA3, 0x11},
    {SDL_SCANCODE_LALT, 0xA4, 0x12},
    {SDL_SCANCODE_RALT, 0xA5, 0x12},
    {SDL_SCANCODE_PAUSE, 0x13, 0},
    {SDL_SCANCODE_CAPSLOCK, 0x14, 0},
    {SDL_SCANCODE_ESCAPE, 0x1B, 0},
    {SDL_SCANCODE_SPACE, 0x20, 0},
    {SDL_SCANCODE_PAGEUP, 0x21, 0},
    {SDL_SCANCODE_PAGEDOWN, 0x22, 0},
    {SDL_SCANCODE_END, 0x23, 0},
    {SDL_SCANCODE_HOME, 0x24, 0},
    {SDL_SCANCODE_LEFT, 0x25, 0},
    {SDL_SCANCODE_UP, 0x26, 0},
    {SDL_SCANCODE_RIGHT, 0x27, 0},
    {SDL_SCANCODE_DOWN, 0x28, 0},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0},
    {SDL_SCANCODE_INSERT, 0x2D, 0},
    {SDL_SCANCODE_DELETE, 0x2E, 0},
    {SDL_SCANCODE_LGUI, 0x5B, 0},
    {SDL_SCANCODE_RGUI, 0x5C, 0},
    {SDL_SCANCODE_APPLICATION, 0x5D, 0},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0},
    {SDL_SCANCODE_KP_PLUS, 0x6B, 0},
    {SDL_SCANCODE_KP_MINUS, 0x6D, 0},
    {SDL_SCANCODE_KP_PERIOD, 0x6E, 0},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x91, 0},
    // The punctuation keys by their place on a US keyboard.
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0},
    {SDL_SCANCODE_EQUALS, 0xBB, 0},
    {SDL_SCANCODE_COMMA, 0xBC, 0},
    {SDL_SCANCODE_MINUS, 0xBD, 0},
    {SDL_SCANCODE_PERIOD, 0xBE, 0},
    {SDL_SCANCODE_SLASH, 0xBF, 0},
    {SDL_SCANCODE_GRAVE, 0xC0, 0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0},
    {SDL_SCANCODE_BACKSLASH, 0xDC, 0},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0},
    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2, 0},
    // The keys of a Japanese keyboard, with the codes that the Japanese
    // layout gives them, so that the key settings can assign them.
    {SDL_SCANCODE_INTERNATIONAL1, 0xE2, 0},  // Ro: the layout's 102nd key
    {SDL_SCANCODE_INTERNATIONAL2, 0xF2, 0},  // Katakana/Hiragana
    {SDL_SCANCODE_INTERNATIONAL3, 0xDC, 0},  // Yen, where the US backslash would be
    {SDL_SCANCODE_INTERNATIONAL4, 0x1C, 0},  // Henkan (convert)
    {SDL_SCANCODE_INTERNATIONAL5, 0x1D, 0},  // Muhenkan (non-convert)
    // The two language keys beside the space bar of some keyboards: Kana and
    // Eisu (Hangul and Hanja on Korean ones), by their Windows codes.
    {SDL_SCANCODE_LANG1, 0x15, 0},
    {SDL_SCANCODE_LANG2, 0x19, 0},
};

}  // namespace

CVkCodes ScancodeToVk(int scancode) {
  for (const CRange& range : kRanges) {
    if (scancode >= range.first && scancode <= range.last) return {range.firstCode + (scancode - range.first), 0};
  }
  for (const CSingle& single : kSingles) {
    if (single.scancode == scancode) return {single.code, single.generic};
  }
  return {};
}

int MouseButtonToVk(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return Vk::kLeftButton;
    case SDL_BUTTON_RIGHT: return Vk::kRightButton;
    case SDL_BUTTON_MIDDLE: return Vk::kMiddleButton;
    case SDL_BUTTON_X1: return Vk::kX1Button;
    case SDL_BUTTON_X2: return Vk::kX2Button;
  }
  return 0;
}
