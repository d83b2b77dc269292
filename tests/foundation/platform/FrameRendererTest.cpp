#include "foundation/platform/FrameRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/TempDir.h"

namespace {

// Names as OpenGL drivers give them: the software rasterisers must be told
// apart from real graphics hardware, which keeps its own renderer.
TEST(FrameRendererTest, OnlySoftwareRasterisersAreTakenForSoftware) {
  struct Case {
    const char* name;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Mesa X11 Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Mesa 22.3.6)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSoftwareRasteriser(c.name), c.software) << c.name;
  }
}

// The device folders of a virtual machine without graphics, of Mesa's
// hardware drivers and of NVIDIA's own.
TEST(FrameRendererTest, AGraphicsDeviceIsANodeOfDirectRenderingOrOfNvidia) {
  struct Case {
    const char* what;
    std::vector<const char*> nodes;  // files made under the folder
    bool lacks;
  };
  const Case cases[] = {
      {"no graphics at all", {"null", "tty0"}, true},
      {"a dri folder without nodes", {"dri/by-path-placeholder"}, true},
      {"a direct rendering card", {"dri/card0"}, false},
      {"a render node only", {"dri/renderD128"}, false},
      {"NVIDIA's driver", {"nvidiactl", "nvidia0"}, false},
  };
  for (const Case& c : cases) {
    TempDir dev;
    for (const char* node : c.nodes) {
      std::filesystem::create_directories((dev.Path() / node).parent_path());
      dev.WriteBytes(node, {});
    }
    EXPECT_EQ(LacksGraphicsDevice(dev.Path().c_str()), c.lacks) << c.what;
  }
  TempDir odd;
  odd.WriteBytes("dri", {});  // not a folder: what it holds cannot be read
  EXPECT_FALSE(LacksGraphicsDevice(odd.Path().c_str())) << "an unreadable folder counts as holding a device";
}

}  // namespace
