#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "script/Arithmetic.h"
#include "script/nodes/ConstantExpression.h"
#include "script/runtime/ScriptMemory.h"
#include "support/ExhaustedMemory.h"

namespace {

ScriptAddr FaultAddress(ScriptAddr address, std::uint32_t width) {
  try {
    ScriptBytes(address, width);
  } catch (const CScriptFault& fault) {
    return fault.GetAddress();
  }
  return 0xFFFFFFFF;  // no fault
}

TEST(ScriptMemoryTest, BlocksAreZeroFilledAndAboveTheGuard) {
  for (std::uint32_t size : {1u, 4u, 8u, 100u, 70000u}) {
    ScriptAddr a = ScriptAlloc(size);
    ASSERT_GE(a, kScriptGuardSize);
    for (std::uint32_t i = 0; i < size; ++i) ASSERT_EQ(ReadScript<std::int8_t>(a + i), 0);
    // Dirty it; a reused block must come back clean.
    for (std::uint32_t i = 0; i < size; ++i) WriteScript<std::int8_t>(a + i, 0x5A);
    ScriptFree(a);
    ScriptAddr b = ScriptAlloc(size);
    for (std::uint32_t i = 0; i < size; ++i) ASSERT_EQ(ReadScript<std::int8_t>(b + i), 0);
    ScriptFree(b);
  }
}

TEST(ScriptMemoryTest, ValuesRoundTripAtAnyAlignment) {
  ScriptAddr a = ScriptAlloc(32);
  for (ScriptAddr offset = 0; offset < 8; ++offset) {
    WriteScript<std::int8_t>(a + offset, -5);
    EXPECT_EQ(ReadScript<std::int8_t>(a + offset), -5);
    WriteScript<std::int32_t>(a + offset, -123456789);
    EXPECT_EQ(ReadScript<std::int32_t>(a + offset), -123456789);
    WriteScript<double>(a + offset, -2.75);
    EXPECT_EQ(ReadScript<double>(a + offset), -2.75);
    WriteScript<float>(a + offset, 1.5f);
    EXPECT_EQ(ReadScript<float>(a + offset), 1.5f);
  }
  // Little-endian, like the saved variable block.
  WriteScript<std::int32_t>(a, 0x04030201);
  EXPECT_EQ(ReadScript<std::int8_t>(a), 1);
  EXPECT_EQ(ReadScript<std::int8_t>(a + 3), 4);
  ScriptFree(a);
}

TEST(ScriptMemoryTest, BadAddressesFaultWithTheirAddress) {
  ScriptAddr a = ScriptAlloc(8);
  ScriptAddr top = GetScriptMemoryStats().top;
  EXPECT_EQ(FaultAddress(0, 4), 0u);
  EXPECT_EQ(FaultAddress(12345, 4), 12345u);
  EXPECT_EQ(FaultAddress(kScriptGuardSize - 1, 4), kScriptGuardSize - 1);
  EXPECT_EQ(FaultAddress(top - 2, 4), top - 2);  // straddles the end
  EXPECT_EQ(FaultAddress(top, 1), top);
  EXPECT_EQ(FaultAddress(0xFFFFFFFE, 8), 0xFFFFFFFEu);  // would wrap
  EXPECT_EQ(FaultAddress(top - 4, 4), 0xFFFFFFFFu);     // the last word is fine
  EXPECT_NE(std::string(CScriptFault::BadAddress(0x1234).GetMessage()).find("00001234"), std::string::npos);
  ScriptFree(a);
}

TEST(ScriptMemoryTest, ForgedAndDoubleFreesAreRefusedAndCounted) {
  ScriptAddr a = ScriptAlloc(16);
  ScriptAddr b = ScriptAlloc(16);
  auto before = GetScriptMemoryStats().refusedFrees;
  ScriptFree(a);
  ScriptFree(a);          // twice
  ScriptFree(b + 4);      // not a block start
  ScriptFree(0x7FFFFFF0); // never handed out
  EXPECT_EQ(GetScriptMemoryStats().refusedFrees, before + 3);
  // The allocator still hands out distinct blocks.
  ScriptAddr c = ScriptAlloc(16);
  ScriptAddr d = ScriptAlloc(16);
  EXPECT_NE(c, d);
  EXPECT_NE(d, b);
  ScriptFree(b);
  ScriptFree(c);
  ScriptFree(d);
}

TEST(ScriptMemoryTest, StringCellsAssignReadAndFree) {
  ScriptAddr cell = ScriptAlloc(kStringCellSize);
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "");
  std::uint32_t liveBefore = GetScriptMemoryStats().liveBlocks;
  AssignStringCell(cell, "abc");
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "abc");
  EXPECT_EQ(ReadStringCell(cell).GetLength(), 3);
  AssignStringCell(cell, "");
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "");
  AssignStringCell(cell, "xyz");
  AssignStringCell(cell, ReadStringCell(cell));  // its own value
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "xyz");
  FreeStringCell(cell);
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, liveBefore);  // nothing leaked
  ScriptFree(cell);
}

TEST(ScriptMemoryTest, ForgedStringCellsFault) {
  ScriptAddr cell = ScriptAlloc(kStringCellSize);
  AssignStringCell(cell, "abc");
  ScriptAddr text = ReadScript<ScriptAddr>(cell);
  // A length beyond the text's block.
  WriteScript<std::int32_t>(cell + 4, 0x7FFFFFFF);
  EXPECT_THROW(ReadStringCell(cell), CScriptFault);
  EXPECT_THROW(AssignStringCell(cell, "x"), CScriptFault);
  WriteScript<std::int32_t>(cell + 4, -1);
  EXPECT_THROW(ReadStringCell(cell), CScriptFault);
  // A text address that is no block.
  WriteScript<std::int32_t>(cell + 4, 3);
  WriteScript<ScriptAddr>(cell, 12345);
  EXPECT_THROW(ReadStringCell(cell), CScriptFault);
  EXPECT_THROW(AssignStringCell(cell, "x"), CScriptFault);
  WriteScript<ScriptAddr>(cell, text);
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "abc");
  FreeStringCell(cell);
  ScriptFree(cell);
}

// Large blocks: a free run is split for a smaller request and neighbours
// coalesce. All other space is taken first, so the runs found are these.
TEST(ScriptMemoryTest, FreeRunsSplitAndCoalesce) {
  constexpr std::uint32_t kBlock = 4u << 20;
  CExhaustedMemory exhausted;
  ScriptAddr region = exhausted.FreeLargestRegion();
  ASSERT_NE(region, 0u);
  ScriptAddr a = ScriptAlloc(kBlock);
  ScriptAddr b = ScriptAlloc(kBlock);
  ScriptAddr c = ScriptAlloc(kBlock);
  ScriptAddr fence = ScriptAlloc(kBlock);  // keeps the three apart from the rest of the region
  ASSERT_EQ(a, region);
  ASSERT_EQ(b, a + kBlock);
  ASSERT_EQ(c, b + kBlock);
  ASSERT_EQ(fence, c + kBlock);
  // Split: half of a freed block is handed out from its start, then the rest.
  ScriptFree(b);
  EXPECT_EQ(ScriptAlloc(kBlock / 2), b);
  EXPECT_EQ(ScriptAlloc(kBlock / 2), b + kBlock / 2);
  ScriptFree(b);
  ScriptFree(b + kBlock / 2);
  // Coalesce: a, b and c freed in any order make one run of three blocks.
  ScriptFree(a);
  ScriptFree(c);
  ScriptAddr whole = ScriptAlloc(3 * kBlock);
  EXPECT_EQ(whole, a);
  EXPECT_EQ(ScriptBlockSize(whole), 3 * kBlock);
  for (std::uint32_t i = 0; i < 3 * kBlock; i += 4093) ASSERT_EQ(ReadScript<std::int8_t>(whole + i), 0);
  ScriptFree(whole);
  // With the fence gone the region is whole again.
  ScriptFree(fence);
  EXPECT_EQ(ScriptAlloc(CExhaustedMemory::kLargestRegion), region);
  ScriptFree(region);
}

// A run that ends at the top lowers the top when it is freed.
TEST(ScriptMemoryTest, TheLastRunFreedLowersTheTop) {
  std::uint32_t before = GetScriptMemoryStats().top;
  {
    CExhaustedMemory exhausted;
    EXPECT_GT(GetScriptMemoryStats().top, before);
  }
  EXPECT_LE(GetScriptMemoryStats().top, before);
}

TEST(ScriptMemoryTest, SmallBlocksComeBackToTheirClass) {
  ScriptAddr a = ScriptAlloc(24);
  ScriptAddr b = ScriptAlloc(20);
  EXPECT_EQ(ScriptBlockSize(a), 24u);
  EXPECT_EQ(ScriptBlockSize(b), 24u);
  ScriptFree(a);
  EXPECT_EQ(ScriptBlockSize(a), 0u);
  EXPECT_EQ(ScriptAlloc(17), a);  // the freed slot of the class, first
  ScriptFree(a);
  ScriptFree(b);
}

// A text grown by appends keeps memory in proportion to its length, and its
// space serves the next text once it is freed.
TEST(ScriptMemoryTest, AGrownTextsSpaceIsReused) {
  ScriptAddr cell = ScriptAlloc(kStringCellSize);
  std::uint64_t before = GetScriptMemoryStats().bytesInUse;
  std::uint32_t blocks = GetScriptMemoryStats().liveBlocks;
  for (int i = 0; i < 17000; ++i) AppendStringCell(cell, "abcdefgh", 8);
  CString text = ReadStringCell(cell);
  ASSERT_EQ(text.GetLength(), 136000);
  EXPECT_EQ(std::string(text.GetText() + 135992), "abcdefgh");
  EXPECT_LT(GetScriptMemoryStats().bytesInUse - before, 2u << 20);
  std::uint32_t top = GetScriptMemoryStats().top;
  FreeStringCell(cell);
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, blocks);
  for (int i = 0; i < 17000; ++i) AppendStringCell(cell, "abcdefgh", 8);
  EXPECT_LE(GetScriptMemoryStats().top, top);
  // Appends to a cell that holds a text assigned whole, and an empty append.
  AssignStringCell(cell, "x");
  AppendStringCell(cell, "yz", 2);
  AppendStringCell(cell, "", 0);
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "xyz");
  FreeStringCell(cell);
  // Pages of small blocks may stay for the next small texts.
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, blocks);
  EXPECT_LT(GetScriptMemoryStats().bytesInUse - before, 2u << 20);
  ScriptFree(cell);
}

TEST(ScriptMemoryTest, AFailedTextAllocationIsTheOutOfMemoryFault) {
  ScriptAddr cell = ScriptAlloc(kStringCellSize);
  AssignStringCell(cell, "short");
  {
    CExhaustedMemory exhausted;
    std::string large(100000, 'x');
    for (int step = 0; step < 2; ++step) {
      try {
        if (step == 0) AssignStringCell(cell, large.c_str());
        else AppendStringCell(cell, large.data(), static_cast<std::uint32_t>(large.size()));
        ADD_FAILURE() << "no fault";
      } catch (const CScriptFault& fault) {
        EXPECT_EQ(fault.GetKind(), CScriptFault::Kind::OutOfMemory) << step;
        // The length the text had to become: the new one, or the old one and the new.
        EXPECT_EQ(fault.GetTextSize(), step == 0 ? 100000u : 100005u);
      }
      EXPECT_STREQ(ReadStringCell(cell).GetText(), "short");  // the old text stays whole
    }
  }
  FreeStringCell(cell);
  ScriptFree(cell);
}

TEST(ScriptTypesTest, TypeNames) {
  struct Case { ScriptType type; const char* name; } cases[] = {
      {0, "void"}, {1, "void *"}, {0x00120002, "int **"}, {0x00410001, "string *"}, {0x00130000, "void"},
      {kTypeChar, "char"}, {kTypeDouble, "double"}, {0x00210003, "float ***"}};
  for (const Case& c : cases) {
    CTypeName name(c.type);
    EXPECT_STREQ(name.Get(), c.name) << std::hex << c.type;
  }
}

TEST(ScriptTypesTest, FloatToIntKeepsTheLow32BitsAndNeverTraps) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double value; std::int32_t result; } cases[] = {
      {3e9, -1294967296}, {2147483648.0, INT_MIN}, {-2.7, -2}, {3.9, 3}, {nan, 0}, {inf, 0}, {-inf, 0},
      {1e30, 0}, {-9e18, 494665728}, {-9.3e18, 0}, {9223372036854775808.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(FloatToInt(c.value), c.result) << c.value;
  EXPECT_EQ(FloatToChar(1000.5), -24);
  EXPECT_EQ(FloatToChar(2147483648.0), 0);
  EXPECT_EQ(IntToChar(300), 44);
  EXPECT_EQ(static_cast<int>(static_cast<std::int8_t>(0xFF)), -1);
}

TEST(ScriptTypesTest, TruthValues) {
  EXPECT_FALSE(FloatTruth(std::nanf("")));
  EXPECT_FALSE(FloatTruth(0.0));
  EXPECT_FALSE(FloatTruth(-0.0));
  EXPECT_TRUE(FloatTruth(0.5));
  EXPECT_TRUE(ValueOps<CString>::ToBool("0"));
  EXPECT_FALSE(ValueOps<CString>::ToBool(""));
  EXPECT_EQ(ValueOps<CString>::ToInt("123"), 1);
}

TEST(ScriptTypesTest, SharedArithmeticWrapsAndNeverTraps) {
  EXPECT_EQ(WrapAdd(INT_MAX, 1), INT_MIN);
  EXPECT_EQ(WrapSub(INT_MIN, 1), INT_MAX);
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  EXPECT_EQ(WrapNeg(INT_MIN), INT_MIN);
  EXPECT_EQ(ShiftLeft(1, 31), INT_MIN);
  EXPECT_EQ(ShiftLeft(1, 32), 1);
  EXPECT_EQ(ShiftLeft(3, -1), ShiftLeft(3, 31));
  EXPECT_EQ(ShiftRight(-8, 1), -4);
  EXPECT_EQ(ShiftRight(-1, 31), -1);
  EXPECT_EQ(SafeDiv(7, 0), 0);
  EXPECT_EQ(SafeMod(7, 0), 7);
  EXPECT_EQ(SafeDiv(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(SafeMod(INT_MIN, -1), 0);
  EXPECT_EQ(SafeMod(7, -3), 1);
  EXPECT_EQ(SafeMod(-7, 3), -1);
  EXPECT_EQ(WrapAddChar(127, 1), -128);
  EXPECT_EQ(WrapAddChar(-128, -1), 127);
}

TEST(ScriptLiteralTest, IntegerLiterals) {
  struct Case { const char* text; std::int32_t value; } cases[] = {
      {"0x1F", 31}, {"0X1f", 31}, {"010", 10}, {"0xFFFFFFFF", -1}, {"4294967295", -1},
      {"2147483648", INT_MIN}, {"0x100000001", 1}, {"0", 0}, {"0x", 0}};
  for (const Case& c : cases) {
    std::string source = std::string(c.text) + ";rest";
    const char* start = source.c_str();
    EXPECT_EQ(ConvertIntLiteral(start, start + std::strlen(c.text)), c.value) << c.text;
    EXPECT_EQ(source, std::string(c.text) + ";rest");
  }
}

TEST(ScriptLiteralTest, FractionLiterals) {
  const char* f = "1.5f;";
  EXPECT_EQ(ConvertFloatLiteral(f, f + 4), 1.5f);
  const char* d = "1.5 .5 .";
  EXPECT_EQ(ConvertDoubleLiteral(d, d + 3), 1.5);
  EXPECT_EQ(ConvertDoubleLiteral(d + 4, d + 6), 0.5);
  EXPECT_EQ(ConvertDoubleLiteral(d + 7, d + 8), 0.0);
}

TEST(ScriptLiteralTest, StringEscapes) {
  struct Case { std::string source; std::string decoded; } cases[] = {
      {"a\\tb", "a\tb"}, {"a\\0b", "a"}, {"a\\qb", "aqb"}, {"a\\\r\nb", "a\\b"}, {"\\r\\n\\\"\\'\\\\", "\r\n\"'\\"},
      {"\x95\x5C" "x", "\x95\x5C" "x"}, {"end\\", "end"}};
  for (const Case& c : cases) {
    std::string copy = c.source;
    CString value = ConvertStringLiteral(copy.data(), copy.data() + copy.size());
    EXPECT_EQ(std::string(value.GetText()), c.decoded) << c.source;
    EXPECT_EQ(copy, c.source);
  }
}

}  // namespace
