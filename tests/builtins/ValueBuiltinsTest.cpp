// Strings, formats, random numbers and math, called through call frames.

#include <climits>
#include <cmath>
#include <numbers>

#include "BuiltinRig.h"
#include "foundation/core/Random.h"
#include "support/HeadlessRig.h"

namespace {

// Pins the exact results of the value rows, since scripts depend on them. Arguments are wrapped by
// type (S, I, F, D, P) and results read by the matching CallInt, CallFloat, CallDouble or
// CallString. Tables of cases cover comparisons and refused formats, fixed seeds make random draws
// repeatable, and out-pointers go through cells of script memory. The generator's seed is global
// state, so the random test sets or reads it before it relies on it.
class ValueBuiltinsTest : public HeadlessTest, public CBuiltinCaller {};

TEST_F(ValueBuiltinsTest, StringLengthsAndComparisons) {
  // The length counts bytes, not characters: three characters of two bytes each give 6.
  EXPECT_EQ(CallInt("strlen", {S("あいう")}), 6);
  EXPECT_EQ(CallInt("strlen", {S("")}), 0);
  struct Case {
    const char* name;
    std::string a, b;
    int expected;
  };
  // Results are exactly -1, 0 or 1. Byte 0x81 is 129 and sorts above 'A' (65), where a signed char
  // would make it negative and sort it below. Folding goes to lower case: '[' is 0x5B, under 'a'
  // (0x61) but over 'A' (0x41).
  const Case cases[] = {
      {"strcmp", "\x81\x40", "A", 1},  // bytes compare unsigned
      {"strcmp", "A", "\x81\x40", -1},
      {"strcmp", "", "", 0},
      {"strcmp", "abc", "abd", -1},
      {"strcmp", "abcd", "abc", 1},
      {"stricmp", "abc", "ABD", -1},
      {"stricmp", "ABC", "abc", 0},
      {"stricmp", "\x83\x41", "\x83\x61", 0},  // trail bytes on ASCII letters fold too
      {"stricmp", "[", "a", -1},                // '[' sorts below the folded 'a'
  };
  for (const Case& c : cases) EXPECT_EQ(CallInt(c.name, {S(c.a), S(c.b)}), c.expected) << c.name << " " << c.a << " " << c.b;
}

TEST_F(ValueBuiltinsTest, FormatsTakeOneConversionOfTheValuesKind) {
  EXPECT_EQ(CallString("FormFloat", {S("%.2f"), F(1.5f)}), "1.50");
  // A doubled percent sign prints one and does not count as a conversion, so this format still has
  // exactly one.
  EXPECT_EQ(CallString("FormDouble", {S("x=%+8.3e%%"), D(-2.5)}), "x=-2.500e+00%");
  EXPECT_EQ(CallString("FormDouble", {S("%lf"), D(0.25)}), "0.250000");
  EXPECT_EQ(CallString("FormInt", {S("%05d"), I(42)}), "00042");
  // The length l is accepted, while ll and h are among the refused formats below.
  EXPECT_EQ(CallString("FormInt", {S("%ld"), I(7)}), "7");
  EXPECT_EQ(CallString("FormInt", {S("%#x|%c"), I(255)}), "%#x|%c");  // two conversions
  EXPECT_EQ(CallString("FormInt", {S("[%-4X]"), I(171)}), "[AB  ]");
  // Each breaks the rule and comes back unchanged.
  for (const char* bad : {"%s", "%n", "%d%d", "%*d", "%lld", "%10000d", "%.10000d", "100%", "abc", "%hd", "%p", "%f"})
    EXPECT_EQ(CallString("FormInt", {S(bad), I(5)}), bad) << bad;
  EXPECT_EQ(CallString("FormDouble", {S("%d"), D(1.0)}), "%d");
  EXPECT_EQ(CallString("FormFloat", {S("%s"), F(1.0f)}), "%s");
  // The widest allowed conversion stays far inside the buffer.
  EXPECT_EQ(CallString("FormInt", {S("%9999d"), I(1)}).size(), 9999u);
}

TEST_F(ValueBuiltinsTest, RandomNumbersComeFromTheProjectsGenerator) {
  Call("Randomize", {I(0)});
  std::vector<int> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(CallInt("Rand", {I(1000)}));
  // The list depends on the generator and on one draw per call, so a change to either breaks it.
  EXPECT_EQ(drawn, (std::vector<int>{38, 719, 238, 437, 855, 797, 365, 285, 450, 612}));

  // Rand(0), Rand(-3) and equal bounds draw nothing.
  const std::uint32_t seed = GetRandomSeed();
  EXPECT_EQ(CallInt("Rand", {I(0)}), 0);
  EXPECT_EQ(CallInt("Rand", {I(-3)}), 0);
  EXPECT_EQ(CallInt("Rand2", {I(5), I(5)}), 5);
  // An unchanged seed proves that the three calls drew nothing; a hidden draw would shift the
  // numbers that follow.
  EXPECT_EQ(GetRandomSeed(), seed);

  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 1000; ++i) {
    // The bounds come in reverse order and both ends belong to the range. With seven possible
    // values, 1000 draws practically cannot miss 3 or 9.
    const int v = CallInt("Rand2", {I(9), I(3)});
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 9);
    sawLow |= v == 3;
    sawHigh |= v == 9;
    const float f = CallFloat("FRand", {F(1.0f)});
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  for (int i = 0; i < 100; ++i) {
    // The span of this range does not fit in an int.
    const int v = CallInt("Rand2", {I(INT_MIN), I(INT_MAX)});
    (void)v;  // any int; it must not trap
    const float f = CallFloat("FRand2", {F(4.0f), F(2.0f)});
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 4.0f);
  }
  // A negative seed takes the clock.
  Clock().Set(12345.5);
  Call("Randomize", {I(-1)});
  const std::uint32_t fromClock = GetRandomSeed();
  // The test clock still has the same time, so seeding from it directly must give the seed that
  // Randomize(-1) gave.
  RandomizeByTime();
  EXPECT_EQ(fromClock, GetRandomSeed());
}

TEST_F(ValueBuiltinsTest, MathFollowsTheCLibrary) {
  // The first argument is y and the second x, so (1, 0) points straight up.
  EXPECT_DOUBLE_EQ(CallDouble("atan2", {D(1.0), D(0.0)}), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(CallDouble("atan2", {D(0.0), D(-1.0)}), std::numbers::pi);
  // The remainder takes the sign of the dividend: -7 = -3 * 2 - 1.
  EXPECT_DOUBLE_EQ(CallDouble("fmod", {D(-7.0), D(2.0)}), -1.0);
  EXPECT_EQ(CallInt("abs", {I(-5)}), 5);
  // INT_MIN has no positive counterpart in an int, so it comes back as it is.
  EXPECT_EQ(CallInt("abs", {I(INT_MIN)}), INT_MIN);
  EXPECT_TRUE(std::isnan(CallDouble("sqrt", {D(-1.0)})));
  EXPECT_TRUE(std::isinf(CallDouble("log", {D(0.0)})));
  EXPECT_DOUBLE_EQ(CallDouble("pow", {D(2.0), D(10.0)}), 1024.0);
  EXPECT_DOUBLE_EQ(CallDouble("fabs", {D(-3.5)}), 3.5);
  EXPECT_DOUBLE_EQ(CallDouble("log10", {D(1000.0)}), 3.0);

  const ScriptAddr whole = NewCell();
  // Both parts keep the sign: -2.75 splits into -2.0 in the cell and -0.75 as the result. With a
  // null pointer only the fraction is given.
  EXPECT_DOUBLE_EQ(CallDouble("modf", {D(-2.75), P(whole)}), -0.75);
  EXPECT_DOUBLE_EQ(ReadScript<double>(whole), -2.0);
  EXPECT_DOUBLE_EQ(CallDouble("modf", {D(-2.75), P(0)}), -0.75);
  // A forged address stops the run with the script engine's fault.
  EXPECT_THROW(Call("modf", {D(1.5), P(12)}), CScriptFault);
}

}  // namespace
