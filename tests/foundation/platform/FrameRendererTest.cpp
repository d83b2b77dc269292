#include "foundation/platform/FrameRenderer.h"

#include <gtest/gtest.h>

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

}  // namespace
