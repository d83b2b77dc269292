#include "foundation/platform/InputSettings.h"

namespace {
// No pad code until the settings say so: pad code 0 would otherwise be
// assigned to every button, and pushing the stick would press them all.
struct CNoPadCodes {
  CNoPadCodes() {
    for (std::int32_t& code : g_PadMap) code = -1;
  }
};
}  // namespace

std::uint32_t g_KeyMap[kGameButtonCount] = {};
std::int32_t g_PadMap[kGameButtonCount];
int g_GameSpeed = 1;
int g_ShowFps = 1;

namespace {
CNoPadCodes g_NoPadCodes;
}
