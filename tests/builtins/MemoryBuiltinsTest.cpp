// Raw memory for scripts: table layouts, zero-filled blocks and the guards of
// the free built-ins, counted by the script memory's live blocks.

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "support/HeadlessRig.h"

namespace {

// Each test takes the count of live blocks first and compares it after allocating and freeing, so
// a leaked block shows as a difference.
class MemoryBuiltinsTest : public HeadlessTest, public CBuiltinCaller {
 protected:
  // Live blocks other than the result cells and the test's own cells.
  std::uint32_t LiveBlocks() const { return GetScriptMemoryStats().liveBlocks - OwnCells(); }
  // Table entries are script addresses of 4 bytes, so entry 1 lies at table + 4.
  ScriptAddr Entry(ScriptAddr table, int i) { return ReadScript<ScriptAddr>(table + 4 * i); }
};

TEST_F(MemoryBuiltinsTest, TwoDimensionalTableLayout) {
  const std::uint32_t before = LiveBlocks();
  // Two rows of three elements, 4 bytes each.
  const ScriptAddr a = ReadScript<ScriptAddr>(Call("AllocArray2D", {I(2), I(3), I(4)}));
  ASSERT_NE(a, 0u);
  // One block for the row addresses and one for all the elements, so the rows lie end to end: row
  // 1 starts 3 x 4 = 12 bytes after row 0.
  EXPECT_EQ(LiveBlocks(), before + 2);
  EXPECT_EQ(Entry(a, 1), Entry(a, 0) + 12);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(ReadScript<int>(Entry(a, i) + 4 * j), 0);  // fresh blocks read 0
  // Every element is written before any is read back. The values 0, 1, 2, 10, 11, 12 all differ,
  // so rows that overlapped would show.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) WriteScript<int>(Entry(a, i) + 4 * j, 10 * i + j);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(ReadScript<int>(Entry(a, i) + 4 * j), 10 * i + j);
  // The script overwrites a[0]; the free still takes the right blocks.
  WriteScript<ScriptAddr>(a, Entry(a, 1));
  Call("FreeArray2D", {P(a)});
  EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(MemoryBuiltinsTest, ThreeDimensionalTableLayout) {
  const std::uint32_t before = LiveBlocks();
  // Two planes of three rows of four 8-byte elements, in three blocks: 2 plane addresses, 6 row
  // addresses and the data.
  const ScriptAddr planes = ReadScript<ScriptAddr>(Call("AllocArray3D", {I(2), I(3), I(4), I(8)}));
  ASSERT_NE(planes, 0u);
  EXPECT_EQ(LiveBlocks(), before + 3);
  const ScriptAddr rowTable = Entry(planes, 0);
  const ScriptAddr data = Entry(rowTable, 0);
  for (int i = 0; i < 2; ++i) {
    // Plane 1 begins at the fourth row address, 12 bytes into the row table.
    EXPECT_EQ(Entry(planes, i), rowTable + 4 * (i * 3));
    // Rows are 4 x 8 = 32 bytes apart, so the last, i = 1 and j = 2, is row 5 at data + 160.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Entry(rowTable, i * 3 + j), data + (i * 3 + j) * 4 * 8);
  }
  // The last element is inside the data block.
  WriteScript<double>(Entry(rowTable, 5) + 3 * 8, 1.25);
  // 192 bytes: the double just written at 160 + 24 = 184 fills the last eight.
  EXPECT_EQ(ScriptBlockSize(data), 2u * 3 * 4 * 8);
  Call("FreeArray2D", {P(planes)});  // another kind: ignored
  EXPECT_EQ(LiveBlocks(), before + 3);
  // The free may not rely on the table's contents, which a script can overwrite.
  WriteScript<ScriptAddr>(planes, 0);
  Call("FreeArray3D", {P(planes)});
  EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(MemoryBuiltinsTest, GuardsGiveNullOrDoNothing) {
  const std::uint32_t before = LiveBlocks();
  // A zero or negative size in each position, then 65536 x 65536 = 2^32, which would wrap to 0 in
  // 32 bits and pass for a small request.
  const std::vector<std::vector<CArg>> refused2D = {
      {I(0), I(3), I(4)}, {I(2), I(-1), I(4)}, {I(2), I(3), I(0)}, {I(65536), I(65536), I(4)}};
  for (const auto& args : refused2D) EXPECT_EQ(ReadScript<ScriptAddr>(Call("AllocArray2D", args)), 0u);
  // 1024 to the fourth power is 2^40, which also wraps to 0 in 32 bits.
  EXPECT_EQ(ReadScript<ScriptAddr>(Call("AllocArray3D", {I(1024), I(1024), I(1024), I(1024)})), 0u);
  EXPECT_EQ(ReadScript<ScriptAddr>(Call("AllocArray3D", {I(1), I(0), I(1), I(1)})), 0u);
  EXPECT_EQ(ReadScript<ScriptAddr>(Call("malloc", {I(-5)})), 0u);
  EXPECT_EQ(ReadScript<ScriptAddr>(Call("malloc", {I(0)})), 0u);
  // A refused request leaves no part of its table behind.
  EXPECT_EQ(LiveBlocks(), before);

  const ScriptAddr block = ReadScript<ScriptAddr>(Call("malloc", {I(16)}));
  ASSERT_NE(block, 0u);
  EXPECT_EQ(ReadScript<std::uint64_t>(block + 8), 0u);
  const ScriptAddr table = ReadScript<ScriptAddr>(Call("AllocArray2D", {I(2), I(2), I(1)}));
  const ScriptAddr variable = NewCell();
  const std::uint32_t live = LiveBlocks();
  const std::uint64_t refused = GetScriptMemoryStats().refusedFrees;
  // Null, an address inside a block, a table of the other kind, a variable's cell and an address
  // that was never handed out.
  for (ScriptAddr bad : {ScriptAddr{0}, block + 4, table, variable, ScriptAddr{0x12345678}})
    Call("free", {P(bad)});
  // The other way round: a plain block is no table.
  Call("FreeArray2D", {P(block)});
  EXPECT_EQ(LiveBlocks(), live);
  EXPECT_EQ(GetScriptMemoryStats().refusedFrees, refused);  // none of them reached the script memory
  Call("free", {P(block)});
  Call("free", {P(block)});  // a double free is ignored
  // Two frees of the block lower the count by one only.
  EXPECT_EQ(LiveBlocks(), live - 1);
  Call("FreeArray2D", {P(table)});
  EXPECT_EQ(LiveBlocks(), before);
}

// The same layout seen through the script's own pointer arithmetic, with the tables made and freed
// by compiled code.
TEST_F(MemoryBuiltinsTest, ScriptsIndexTheirTables) {
  CCompiledProgram program;
  program.Compile(
      "int** a; int sum; int fresh; int gap; void* m;\n"
      "void Fill() {\n"
      "  int i; int j;\n"
      "  a = (int**)AllocArray2D(2, 3, 4);\n"
      "  fresh = a[1][2];\n"
      "  gap = (int)a[1] - (int)a[0];\n"
      "  for (i = 0; i < 2; i++) for (j = 0; j < 3; j++) a[i][j] = i * 10 + j;\n"
      "  for (i = 0; i < 2; i++) for (j = 0; j < 3; j++) sum = sum + a[i][j];\n"
      "  m = malloc(8);\n"
      "}\n"
      "void Release() { FreeArray2D(a); free(m); free(m); }\n");
  ASSERT_EQ(program.TakeLog(), "");
  // Taken after compiling, so that only what Fill and Release do is counted.
  const std::uint32_t before = LiveBlocks();
  const std::uint64_t refused = GetScriptMemoryStats().refusedFrees;
  ASSERT_TRUE(program.Run("Fill"));
  EXPECT_EQ(program.Int("fresh"), 0);
  EXPECT_EQ(program.Int("gap"), 12);
  EXPECT_EQ(program.Int("sum"), 0 + 1 + 2 + 10 + 11 + 12);
  // Two blocks for the table and one from malloc.
  EXPECT_EQ(LiveBlocks(), before + 3);
  ASSERT_TRUE(program.Run("Release"));
  EXPECT_EQ(LiveBlocks(), before);
  EXPECT_EQ(GetScriptMemoryStats().refusedFrees, refused);  // the second free never reached the memory
}

}  // namespace
