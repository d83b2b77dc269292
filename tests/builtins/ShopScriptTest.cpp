// The shop and inn rows from a compiled script: the goods list's refusals,
// nothing shown without a controlled character, and a visit that returns.

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "game/ui/ShopFixture.h"

namespace {

constexpr char kShopScript[] = R"(
int r[8];
void Goods() {
  InitShop();
  r[0] = AddShopItem(0, 10, 1);
  r[1] = AddShopItem(99, 10, 1);
  r[2] = AddShopItem(1, 10, 0);
  r[3] = AddShopItem(1, -1, 3);
}
void Visit() {
  r[4] = ExecuteShop("Hi", 50, 0);
  r[5] = ExecuteInn("Hi", "rest.wav", 10, 1, 0);
}
void Empty() { InitShop(); }
)";

class ShopScriptTest : public ShopTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    program_.Compile(kShopScript);
    ASSERT_EQ(program_.TakeLog(), "");
  }
  int R(int i) { return ReadScript<std::int32_t>(program_.VariableCell("r") + 4 * i); }
  CCompiledProgram program_;
};

TEST_F(ShopScriptTest, TheGoodsRowsRefuseAndAppend) {
  ASSERT_TRUE(program_.Run("Goods"));
  EXPECT_EQ(R(0), 0);
  EXPECT_EQ(R(1), 0);
  EXPECT_EQ(R(2), 0);
  EXPECT_EQ(R(3), 1);
  ASSERT_EQ(CListNode::Count(g_ShopItems), 1);
  EXPECT_EQ(g_ShopItems->GetPrice(), 150);
  EXPECT_EQ(g_ShopItems->GetBundle(), 3);
  ASSERT_TRUE(program_.Run("Empty"));
  EXPECT_EQ(g_ShopItems, nullptr);
}

TEST_F(ShopScriptTest, WithoutAControlledCharacterNothingIsShown) {
  g_ControlledChara = nullptr;
  ForgetFlips();
  ASSERT_TRUE(program_.Run("Visit"));
  EXPECT_EQ(R(4), 0);
  EXPECT_EQ(R(5), 0);
  EXPECT_TRUE(flips_.empty());
}

TEST_F(ShopScriptTest, AVisitReturnsOneWhenThePlayerLeaves) {
  Answer({"dz", "ddz"});  // leave the shop (buy is not offered: no goods), then the inn
  ASSERT_TRUE(program_.Run("Visit"));
  EXPECT_TRUE(AllAnswered());
  EXPECT_EQ(R(4), 1);
  EXPECT_EQ(R(5), 1);
}

}  // namespace
