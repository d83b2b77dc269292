// Steps, their timing and the position queries, driven frame by frame
// through the map pass.

#include "MapFixture.h"
#include "game/world/CharaCommand.h"
#include "game/world/DisorderEntry.h"
#include "scenario/SmallRecords.h"

namespace {

class MovementTest : public MapTest {
 protected:
  static constexpr int kBrief = 1;
  // An ailment that runs out after a second.
  void ExtendRecords() override {
    auto* end = new CDisorderEndCondition();
    end->m_Kind = 0;
    end->m_Value = 1;
    records.Disorder(kBrief, "Brief")->m_EndConditions.Set(end);
  }
  // Frames until the running step ends (the pass that ends it included).
  static int FramesOfStep(CChara* c) {
    int frames = 0;
    while (c->IsStepping() && frames < 100) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(MovementTest, StepLengthsFollowSpeedAndCarryTheFraction) {
  FlatMap(8, 1, 1);
  CChara* c = WalkerAt(0, 0);
  ASSERT_TRUE(c->TryStep(2, 0, 1));
  EXPECT_EQ(c->GetStepFrames(), 6);
  // The step starts in the update, the same frame's pass raises the counter
  // to 2, and the pass of counter N ends it: N passes, N frames a cell.
  EXPECT_EQ(FramesOfStep(c), 6);
  c->FixStatus(10, 3.0f);  // speed 8
  std::vector<int> lengths;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(c->TryStep(2, 0, 1));
    lengths.push_back(c->GetStepFrames());
    FramesOfStep(c);
  }
  EXPECT_EQ(lengths, (std::vector<int>{3, 4, 4, 4}));
  c->FixStatus(10, 0.0f);
  ASSERT_TRUE(c->TryStep(0, 0, 2));  // dashing at 200 %
  EXPECT_EQ(c->GetStepFrames(), 3);
  EXPECT_EQ(c->GetStepSpeedMode(), 2);
}

TEST_F(MovementTest, AnAilmentThatRanOutLeavesTheFractionToCarry) {
  // The end of an ailment asks for one recomputation; one every frame after
  // it would throw away the fraction each step carries to the next.
  FlatMap(8, 1, 1);
  CChara* c = WalkerAt(0, 0);
  c->FixStatus(10, 3.0f);  // speed 8
  ASSERT_TRUE(c->AddDisorder(Rec<CDisorderData>(ScenarioTable::Disorders, kBrief)));
  auto frame = [&] {
    c->UpdateStatus();
    Frame();
  };
  for (int i = 0; i < 100 && c->GetDisorders(); ++i) frame();
  ASSERT_EQ(c->GetDisorders(), nullptr);
  std::vector<int> lengths;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(c->TryStep(2, 0, 1));
    lengths.push_back(c->GetStepFrames());
    for (int n = 0; n < 100 && c->IsStepping(); ++n) frame();
  }
  EXPECT_EQ(lengths, (std::vector<int>{3, 4, 4, 4}));
}

TEST_F(MovementTest, RefusedStepsChangeNothingButADestinationStillTurns) {
  FlatMap(3, 1, 1);
  CChara* c = WalkerAt(1, 0);
  CChara* other = WalkerAt(2, 0);
  c->m_Variant = 1;
  EXPECT_FALSE(c->TryStep(2, 0, 1));  // occupied in mode 0
  EXPECT_EQ(c->m_Variant, 2);
  EXPECT_EQ(c->m_X, 1);
  EXPECT_FALSE(c->TryStep(3, 0, 1));  // outside the map
  EXPECT_EQ(c->m_Variant, 3);
  struct Case {
    const char* why;
    std::function<void()> set, undo;
  };
  const Case cases[] = {
      {"speed 0", [&] { c->FixStatus(10, -5.0f); }, [&] { c->FixStatus(10, 0.0f); }},
      {"acting", [&] { c->SetActionCounter(0); }, [&] { c->SetActionCounter(-1); }},
      {"life 0", [&] { c->Status(kLife) = 0.0f; }, [&] { c->Status(kLife) = 50.0f; }},
  };
  for (const Case& k : cases) {
    c->m_Variant = 1;
    k.set();
    EXPECT_FALSE(c->TryStep(0, 2, 1)) << k.why;
    EXPECT_EQ(c->m_Variant, 1) << k.why;
    k.undo();
  }
  ASSERT_TRUE(c->TryStep(0, 0, 1));
  c->m_Variant = 3;
  EXPECT_FALSE(c->TryStep(2, 2, 1));  // a running step
  EXPECT_EQ(c->m_Variant, 3);
  (void)other;
}

TEST_F(MovementTest, ASteppingCharacterReportsTheCellItLeaves) {
  BuildMap(2, 1, [&](int x, int y) { return new CMapCell(x, y, 0, 2 + x, Surface(kGround), 4); });
  CChara* c = WalkerAt(0, 0);
  ASSERT_TRUE(c->TryStep(2, 0, 1));
  ASSERT_EQ(c->GetStepFrames(), 6);
  int x = 0, y = 0, level = 0;
  float fx = 0, fy = 0, fl = 0;
  Frame();
  Frame();  // counter 3 of 6
  c->GetCellPos(x, y, level);
  EXPECT_EQ(std::vector<int>({x, y, level}), std::vector<int>({0, 0, 2}));
  c->GetPos(fx, fy, fl);
  EXPECT_FLOAT_EQ(fx, 0.5f);
  EXPECT_FLOAT_EQ(fl, 2.5f);
  EXPECT_TRUE(c->CheckPos(0, -1, 2));
  EXPECT_FALSE(c->CheckPos(1, -1, -1));
  FramesOfStep(c);
  c->GetCellPos(x, y, level);
  EXPECT_EQ(std::vector<int>({x, y, level}), std::vector<int>({1, 0, 3}));
}

TEST_F(MovementTest, ScreenOffsetsFromTheDestinationAndTheOrigin) {
  FlatMap(3, 1, 1);
  CChara* c = WalkerAt(0, 0);
  ASSERT_TRUE(c->TryStep(2, 0, 1));
  int dx = 0, dy = 0;
  c->GetScreenOffset(dx, dy, false);
  EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(16, 8));
  c->GetScreenOffset(dx, dy, true);
  EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(-4, -2));
}

TEST_F(MovementTest, PositionTestsIgnoreNegativeComponentsAndTakeBoundsInEitherOrder) {
  FlatMap(6, 6, 1);
  CChara* c = WalkerAt(3, 4);
  EXPECT_TRUE(c->CheckPos(3, 4, 1));
  EXPECT_TRUE(c->CheckPos(-1, 4, -1));
  EXPECT_FALSE(c->CheckPos(3, 4, 2));
  EXPECT_TRUE(c->CheckRect(5, 5, -1, 2, 2, -1));
  EXPECT_TRUE(c->CheckRect(2, 2, 0, 5, 5, 1));
  EXPECT_TRUE(c->CheckRect(-1, 4, -1, 9, 4, 9));
  EXPECT_FALSE(c->CheckRect(0, 0, -1, 2, 9, -1));
}

TEST_F(MovementTest, TwoCellsOneDrawAndTheQueue) {
  FlatMap(3, 1, 1);
  CChara* c = WalkerAt(0, 0);
  int draws = 0;
  SetCharaCallHook([&](const char* name, CChara* who) {
    if (std::string(name) == "DrawChip" && who == c) ++draws;
  });
  ASSERT_TRUE(c->TryStep(2, 0, 1));
  for (int frame = 1; frame <= 6; ++frame) {
    Frame();
    EXPECT_EQ(draws, frame);
  }
  EXPECT_FALSE(c->IsStepping());
  // Against the wall: three counts in one frame, no move.
  c->QueueCommand(2, 3, 1);
  c->m_X = 2;  // stands at the edge now
  c->PutAt(2, 0, -1, 2, 2);
  c->QueueCommand(2, 3, 1);
  Frame();
  EXPECT_EQ(c->GetCommands(), nullptr);
  EXPECT_EQ(c->m_X, 2);
  EXPECT_TRUE(c->IsIdle());
  // A wait ends the frame's work.
  c->QueueCommand(-1, 2, 1);
  c->QueueCommand(0, 1, 1);
  Frame();
  EXPECT_FALSE(c->IsStepping());
  EXPECT_FALSE(c->IsIdle());
  Frame();
  Frame();
  EXPECT_TRUE(c->IsStepping());
  EXPECT_EQ(c->m_X, 1);
  // A turn without stepping.
  FramesOfStep(c);
  c->QueueCommand(3, 0, 1);
  Frame();
  EXPECT_EQ(c->m_Variant, 3);
  EXPECT_TRUE(c->IsIdle());
  // Knocked out: idle once the fall has run out.
  c->Status(kLife) = 0;
  EXPECT_FALSE(c->IsIdle());
  c->SetFall(0.0f);
  EXPECT_TRUE(c->IsIdle());
  SetCharaCallHook({});
}

TEST_F(MovementTest, AConfusedCharacterStepsWhereTheGeneratorSays) {
  FlatMap(5, 5, 1);
  CChara* c = WalkerAt(2, 2);
  c->SetAilmentFlag(kConfused, true);
  for (int seed = 1; seed <= 8; ++seed) {
    c->PutAt(2, 2, -1, 0, 2);
    SeedRandom(seed);
    const bool random = RandInt(2) != 0;
    const int expected = random ? RandInt(4) : 1;
    SeedRandom(seed);
    ASSERT_TRUE(c->TryStep(1, 2, 1));
    EXPECT_EQ(c->m_Variant, expected) << seed;
    FramesOfStep(c);
  }
}

}  // namespace
