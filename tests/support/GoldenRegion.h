#pragma once
// A region of a picture against a committed golden bitmap under tests/data,
// pixel for pixel in the low 24 bits. With LUMOX_UPDATE_GOLDENS=1 the golden
// is rewritten instead; on a mismatch the region as drawn and a difference
// picture (magenta where they differ) go to golden-failures/ in the working
// folder. Review a changed golden by looking at it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/graphics/Dib.h"

inline void ExpectRegionMatchesGolden(const CDib& picture, int x, int y, int w, int h, const std::string& name) {
  CDib region(w, h);
  picture.PlainStamp(&region, 0, 0, x, y, w, h);
  const std::string path = std::string(LUMOX_TEST_DATA_DIR) + "/" + name + ".bmp";
  const char* update = std::getenv("LUMOX_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(region.SaveFile(path.c_str())) << path;
    return;
  }
  CDib golden;
  ASSERT_TRUE(golden.LoadFile(path.c_str())) << "missing golden " << path;
  ASSERT_TRUE(golden.HasSize(w, h)) << path;
  CDib diff(w, h);
  int differing = 0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const bool match = (region.Row(j)[i] & 0xFFFFFF) == (golden.Row(j)[i] & 0xFFFFFF);
      diff.Row(j)[i] = match ? 0 : 0xFF00FF;
      differing += !match;
    }
  }
  if (differing > 0) {
    const std::string base = std::filesystem::path(name).filename().string();
    std::filesystem::create_directories("golden-failures");
    region.SaveFile(("golden-failures/" + base + "-actual.bmp").c_str());
    diff.SaveFile(("golden-failures/" + base + "-diff.bmp").c_str());
  }
  EXPECT_EQ(differing, 0) << name << ": see golden-failures/ in " << std::filesystem::current_path();
}
