// The frame stack: calls take their cells from it and give them back, deep
// chains spread over several segments, and whatever way a run ends (a stop,
// a flow exception, the reset that frees the variables first) the whole
// stack is free afterwards.

#include "ProgramTestRig.h"
#include "foundation/core/FlowExceptions.h"
#include "script/runtime/NativeStack.h"
#include "script/runtime/ScriptFunction.h"
#include "../support/ExhaustedMemory.h"

namespace {

class FrameStackTest : public SourceProgramTest {
 protected:
  void SetUp() override {
    SourceProgramTest::SetUp();
    // A built-in that leaves the run as a load started from a script does.
    CScriptObject** program = g_LiveObjectList;
    SetLiveObjectList(&g_BuiltinLiveObjects);
    BeginBuiltinFunction("Leave", kTypeVoid, [] { throw CLoadHandler(); });
    EndBuiltinParameters();
    SetLiveObjectList(program);
  }
  void TearDown() override {
    DeleteCurrentCallFrame();
    SourceProgramTest::TearDown();
  }

  void Build(const std::string& text) {
    Compile(text);
    ASSERT_EQ(TakeLog(), "");
    script_->InitVariables();
  }
  static std::uint64_t StackInUse() { return g_FrameStack.BytesInUse(); }
  static std::uint32_t LiveBlocks() { return GetScriptMemoryStats().liveBlocks; }
};

// The depth at which a chain stops does not depend on how much each frame
// holds, though large frames spread the chain over many segments.
TEST_F(FrameStackTest, TheDepthMessageComesAtTheSameDepthForSmallAndLargeFrames) {
  Build("int small, large;\n"
        "void Small() { small++; Small(); }\n"
        "void Large() { int a[1000]; string s; large++; s = \"x\"; a[999] = large; Large(); }\n"
        "void RunSmall() { Small(); }\n"
        "void RunLarge() { Large(); }\n");
  EXPECT_FALSE(script_->RunFunction("RunSmall"));
  EXPECT_FALSE(script_->RunFunction("RunLarge"));
  ASSERT_EQ(Boxes().Texts().size(), 2u);
  EXPECT_NE(Boxes().Texts()[0].find("'Small'"), std::string::npos) << Boxes().Texts()[0];
  EXPECT_NE(Boxes().Texts()[1].find("'Large'"), std::string::npos) << Boxes().Texts()[1];
  EXPECT_EQ(Boxes().Texts()[1].find("不正なアドレス"), std::string::npos);
  EXPECT_GT(IntVariable("small"), 1000);
  EXPECT_EQ(IntVariable("large"), IntVariable("small"));
  EXPECT_GT(g_FrameStack.SegmentCount(), 1u);
  EXPECT_EQ(StackInUse(), 0u);
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
}

TEST_F(FrameStackTest, RecursionFillsAndEmptiesTheStackManyTimes) {
  Build("int total;\n"
        "int Down(int n, string tag) { int pad[200]; string s; s = tag + n; pad[0] = n;\n"
        "  if (n == 0) return 0; return Down(n - 1, s) + pad[0] - n + 1; }\n"
        "void Main() { int round; for (round = 0; round < 10; round++) total += Down(2000, \"t\"); }\n");
  // Two thousand frames deep, as the player runs it: on the game's large
  // stack (the sanitizer's frames would not fit the test's own).
  auto run = [this] {
    bool ran = false;
    RunOnLargeStack(kGameStackSize, [&] { ran = script_->RunFunction("Main"); });
    return ran;
  };
  std::uint32_t blocks = LiveBlocks();
  ASSERT_TRUE(run());
  EXPECT_EQ(IntVariable("total"), 10 * 2000);
  EXPECT_EQ(StackInUse(), 0u);
  std::size_t segments = g_FrameStack.SegmentCount();
  EXPECT_GT(segments, 1u);
  // Every text of every frame went with it; a second run takes no new segments.
  EXPECT_EQ(LiveBlocks(), blocks);
  ASSERT_TRUE(run());
  EXPECT_EQ(g_FrameStack.SegmentCount(), segments);
  EXPECT_EQ(StackInUse(), 0u);
}

// A flow exception leaves the chain current; the game-flow loop's reset
// frees the program's variables and then deletes the frames.
TEST_F(FrameStackTest, AFlowExceptionFromInsideCallsGivesTheWholeStackBack) {
  Build("string kept;\n"
        "void Deep(int n) { string s; s = \"level \" + n; if (n == 0) Leave(); else Deep(n - 1); }\n"
        "void Main() { kept = \"k\"; Deep(500); }\n");
  std::uint32_t blocks = LiveBlocks();
  EXPECT_THROW(script_->RunFunction("Main"), CLoadHandler);
  EXPECT_GT(StackInUse(), 0u);
  script_->FreeVariables();
  DeleteCurrentCallFrame();
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
  EXPECT_EQ(StackInUse(), 0u);
  // The program's string went with its variables, each frame's with the frame.
  EXPECT_LT(LiveBlocks(), blocks);
  script_->InitVariables();
  EXPECT_EQ(LiveBlocks(), blocks);
  ASSERT_THROW(script_->RunFunction("Main"), CLoadHandler);
  DeleteCurrentCallFrame();
  EXPECT_EQ(StackInUse(), 0u);
}

// The callee's frame is on the stack while its arguments are evaluated; a
// flow exception from a call inside them leaves it out of the chain.
TEST_F(FrameStackTest, AFlowExceptionInsideArgumentsLeavesNothingBehind) {
  Build("int Throw() { Leave(); return 1; }\n"
        "int Take(string a, int b) { return b; }\n"
        "int Wrap(int n) { return Take(\"text \" + n, Throw()); }\n"
        "void Main() { Wrap(7); }\n");
  std::uint32_t blocks = LiveBlocks();
  EXPECT_THROW(script_->RunFunction("Main"), CLoadHandler);
  DeleteCurrentCallFrame();
  EXPECT_EQ(StackInUse(), 0u);
  EXPECT_EQ(LiveBlocks(), blocks);
}

// A text the script memory cannot hold stops the run with the out-of-memory
// message, never the bad-address one; so does a frame.
TEST_F(FrameStackTest, FailedAllocationsStopWithTheOutOfMemoryMessage) {
  Build("string t;\n"
        "void Grow() { int i; t = \"x\"; for (i = 0; i < 17; i++) t += t; }\n"
        "void Huge() { int a[100000000]; a[0] = 1; }\n"
        "void Main() { Huge(); }\n");
  ASSERT_TRUE(script_->RunFunction("Grow"));  // the frame stack has its first segment
  {
    CExhaustedMemory exhausted;
    EXPECT_FALSE(script_->RunFunction("Grow"));
    EXPECT_FALSE(script_->RunFunction("Main"));
  }
  ASSERT_EQ(Boxes().Texts().size(), 2u);
  EXPECT_NE(Boxes().Texts()[0].find("関数 'Grow' の変数の領域を確保できない"), std::string::npos) << Boxes().Texts()[0];
  EXPECT_NE(Boxes().Texts()[1].find("関数 'Huge' の変数の領域を確保できない"), std::string::npos) << Boxes().Texts()[1];
  EXPECT_EQ(StackInUse(), 0u);
  EXPECT_TRUE(script_->RunFunction("Grow"));
  EXPECT_EQ(StringVariable("t").size(), 1u << 17);
}

// A text that cannot grow says so and how long it had to become; the stop
// leaves the old text whole. The loop counter tells which doubling failed.
TEST_F(FrameStackTest, ATextThatCannotGrowSaysSo) {
  Build("string t;\nint n;\n"
        "void Double() { t = \"x\"; for (n = 0; n < 27; n++) t += t; }\n"
        "void Start() { n = 0; }\n");
  ASSERT_TRUE(script_->RunFunction("Start"));  // the frame stack has its first segment
  {
    CExhaustedMemory exhausted;
    EXPECT_FALSE(script_->RunFunction("Double"));
  }
  int n = IntVariable("n");
  ASSERT_GT(n, 0);
  ASSERT_LT(n, 27);
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"関数 'Double' の変数の領域を確保できないため (文字列を " +
                                                      std::to_string(2u << n) +
                                                      " バイトに伸ばせません)、スクリプトの実行を中止しました。"});
  EXPECT_EQ(StringVariable("t"), std::string(1u << n, 'x'));
  EXPECT_EQ(StackInUse(), 0u);
}

// A program-wide array whose block could not be had at initialisation stops
// the run that uses it with the out-of-memory message.
TEST_F(FrameStackTest, AGlobalArrayWithoutItsBlockStopsWithTheOutOfMemoryMessage) {
  Build("int big[20000000];\nint small;\n"
        "void UseBig() { big[1] = 2; }\n"
        "void UseSmall() { small = 1; }\n");
  ASSERT_TRUE(script_->RunFunction("UseSmall"));  // the frame stack has its first segment
  script_->FreeVariables();
  {
    CExhaustedMemory exhausted;
    script_->InitVariables();
  }
  EXPECT_TRUE(script_->RunFunction("UseSmall"));
  EXPECT_FALSE(script_->RunFunction("UseBig"));
  ASSERT_EQ(Boxes().Texts().size(), 1u);
  EXPECT_NE(Boxes().Texts()[0].find("関数 'UseBig' の変数の領域を確保できない"), std::string::npos) << Boxes().Texts()[0];
}

}  // namespace
