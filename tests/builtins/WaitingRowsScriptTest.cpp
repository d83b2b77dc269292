// One generated script calls every row that waits for the game world, with
// plain arguments (null characters, ids 1, zero coordinates, out-pointers to
// variables holding sentinels), and each row's result is checked.

#include <set>
#include <sstream>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "support/HeadlessRig.h"

namespace {

class WaitingRowsScriptTest : public HeadlessTest, public CBuiltinCaller {
 protected:
  CCompiledProgram program_;
};

const char* Declared(ScriptType type) {
  if (type == kTypeInt) return "int";
  if (type == kTypeFloat) return "float";
  if (type == kTypeDouble) return "double";
  if (type == kTypeString) return "string";
  return "void*";
}

TEST_F(WaitingRowsScriptTest, EveryWaitingRowGivesItsFailureResult) {
  std::set<int> waiting = {2, 3};
  for (int n = 48; n <= 63; ++n) waiting.insert(n);
  for (int n = 66; n <= 141; ++n) waiting.insert(n);
  // The rows of characters, their bags and item boxes have their bodies.
  for (int n : {50, 51, 113, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 130, 132, 133, 134, 135,
                136, 137, 139, 140, 141}) {
    waiting.erase(n);
  }
  // The rows of characters on the map, their registries and the map columns.
  for (int n : {48, 49, 52, 53, 54, 55, 56, 57, 58, 60, 61, 62, 66, 67, 72, 73, 74, 75, 76, 77, 78, 79, 81, 82, 83, 84,
                85, 86, 87, 88, 94}) {
    waiting.erase(n);
  }
  // The rows of the map picture, the view, the camera, the animation loops,
  // the compass and face windows and the use events.
  for (int n : {2, 63, 80, 89, 90, 91, 92, 93, 95, 96, 97, 98, 112, 128, 129}) waiting.erase(n);
  // The small status window.
  waiting.erase(3);
  // The rows of combat.
  for (int n : {131, 138}) waiting.erase(n);
  // The item icon.
  waiting.erase(111);
  // The exchange screen of an item box.
  waiting.erase(114);
  // The script window.
  for (int n = 99; n <= 110; ++n) waiting.erase(n);
  const CBuiltinRow* table = GetBuiltinTable();

  std::ostringstream globals, body;
  globals << "void* none; int outI; float zero;\n";
  body << "void CallAll() {\n  outI = 12345;\n";
  for (int n : waiting) {
    const CBuiltinRow& row = table[n - 1];
    const std::string name = row.name;
    body << "  ";
    if (row.result != kTypeVoid) {
      globals << Declared(row.result) << " r" << n << ";\n";
      body << "r" << n << " = ";
    }
    body << name << "(";
    for (int p = 0; p < row.parameters.count; ++p) {
      const ScriptType type = row.parameters.types[p];
      if (p > 0) body << ", ";
      if (type == PointerTo(kTypeVoid)) body << "none";
      else if (type == PointerTo(kTypeInt)) body << "&outI";
      else if (type == kTypeInt) body << (name == "InputNumber" ? 7 + p : (p == 0 ? 1 : 0));
      else if (type == kTypeFloat) body << "zero";
      else if (type == kTypeString) body << "\"x\"";
      else FAIL() << name << " has a parameter type the generator does not know";
    }
    body << ");\n";
  }
  body << "}\n";
  // Seed the result variables with values no failure result has.
  std::ostringstream seed;
  seed << "void Seed() {\n";
  for (int n : waiting) {
    const CBuiltinRow& row = table[n - 1];
    if (row.result == kTypeInt) seed << "  r" << n << " = 555;\n";
    else if (row.result == kTypeFloat) seed << "  r" << n << " = zero + 5;\n";
    else if (row.result == kTypeString) seed << "  r" << n << " = \"seed\";\n";
    else if (row.result != kTypeVoid) seed << "  r" << n << " = &outI;\n";
  }
  seed << "}\n";

  program_.Compile(globals.str() + seed.str() + body.str());
  ASSERT_EQ(program_.TakeLog(), "");
  ASSERT_TRUE(program_.Run("Seed"));
  ASSERT_TRUE(program_.Run("CallAll"));
  EXPECT_EQ(program_.Int("outI"), 12345);  // no out-parameter was written
  int checked = 0;
  for (int n : waiting) {
    const CBuiltinRow& row = table[n - 1];
    const std::string name = row.name;
    if (row.result == kTypeVoid) continue;
    std::string variable = "r";  // appended: gcc 12 warns wrongly about "r" + std::string
    variable += std::to_string(n);
    const ScriptAddr cell = program_.VariableCell(variable.c_str());
    ++checked;
    if (name == "GainCharaMagic" || name == "GainCharaSkill" || name == "Select") {
      EXPECT_EQ(ReadScript<int>(cell), -1) << name;
    } else if (name == "InputNumber") {
      EXPECT_EQ(ReadScript<int>(cell), 8) << name;
    } else if (row.result == kTypeInt) {
      EXPECT_EQ(ReadScript<int>(cell), 0) << name;
    } else if (row.result == kTypeFloat) {
      EXPECT_EQ(ReadScript<float>(cell), 0.0f) << name;
    } else if (row.result == kTypeString) {
      EXPECT_STREQ(ReadStringCell(cell).GetText(), "") << name;
    } else {
      EXPECT_EQ(ReadScript<ScriptAddr>(cell), 0u) << name;
    }
  }
  EXPECT_EQ(checked, 3);
}

}  // namespace
