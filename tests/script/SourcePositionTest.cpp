// Positions kept in four bytes: every position a node or statement is
// given comes back as the same pointer while its file is current.

#include <gtest/gtest.h>

#include "ScriptTestRig.h"
#include "script/runtime/SourcePosition.h"

namespace {

using SourcePositionTest = ScriptNodeTest;

TEST_F(SourcePositionTest, EveryPositionComesBackWhileItsFileIsCurrent) {
  static const char kElsewhere[] = "a text outside every file";
  char onStack[4] = "abc";
  const char* text = Line(1);
  const char* positions[] = {
      nullptr,
      text,                      // the first byte
      Line(2) + 3,               // inside
      text + std::strlen(text),  // the end, where the last token stops
      kElsewhere + 2,            // outside the file
      onStack,
      kElsewhere + 2,  // the same outside position again
  };
  for (const char* position : positions) {
    CSourcePosition kept(position);
    EXPECT_EQ(static_cast<const char*>(kept), position);
  }
  static_assert(sizeof(CSourcePosition) == 4);
}

TEST_F(SourcePositionTest, APositionInAFileNeedsThatFileCurrent) {
  static const char kElsewhere[] = "outside";
  CSourcePosition inFile(Line(3));
  CSourcePosition outside(kElsewhere);
  CSourceFile* file = g_CurrentSourceFile;
  g_CurrentSourceFile = nullptr;
  EXPECT_EQ(static_cast<const char*>(inFile), nullptr);
  EXPECT_EQ(static_cast<const char*>(outside), kElsewhere);
  g_CurrentSourceFile = file;
  EXPECT_EQ(static_cast<const char*>(inFile), Line(3));
}

}  // namespace
