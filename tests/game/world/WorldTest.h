#pragma once
// The base of the world tests: a temporary folder, records to open as the
// scenario, and a seeded generator; the scenario, the boxes and the common
// slots are cleaned up after every test.

#include <gtest/gtest.h>

#include <string>

#include "foundation/core/Random.h"
#include "foundation/core/Savable.h"
#include "game/world/WorldCalls.h"
#include "support/ByteBuilder.h"
#include "support/HeadlessRig.h"
#include "support/WorldRecords.h"

// How window dumps mark the text colours 1, 3 and 4 that the item and magic
// text tests give their scenario, and the word before a requirement.
inline const std::string T = "{111111}", E = "{333333}", L = "{444444}", kNeed = "必要";

class WorldTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SeedRandom(1);
  }
  void TearDown() override {
    ClearItemBoxes();
    ClearCommonShortcuts();
    CloseWorldScenario();
    HeadlessTest::TearDown();
  }
  void Open() { ASSERT_TRUE(records.Open(dir)); }

  Bytes Saved(CSavable& object) {
    return SaveToBytes([&object](CFileStream& s) { return object.Save(s); });
  }
  // Loads the bytes into the object; the result of Load.
  bool LoadInto(CSavable& object, const Bytes& bytes) {
    CFileStream stream;
    if (!OpenOverBytes(dir, bytes, stream)) return false;
    return object.Load(stream);
  }

  TempDir dir;
  CWorldRecords records;
};
