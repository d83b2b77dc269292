// The option lines that let the player pick a character.

#include "MapFixture.h"
#include "foundation/graphics/FakeGlyphs.h"
#include "game/kit/GameFonts.h"
#include "game/world/TargetSearch.h"
#include "scenario/Scenario.h"
#include "support/WindowDump.h"

namespace {

class CharaOptionsTest : public MapTest {
 protected:
  void ExtendRecords() override {
    records.Attribute(1, "fire")->m_Color = 0xFF0000;
    records.Attribute(2, "ice")->m_Color = 0x0000FF;
    auto* mage = records.Template(2, "Mage", 10, 10, {});
    mage->m_Attributes.Set(LinkChain<CCharaAttributeLink>({1, 2}));
  }
  void SetUp() override {
    MapTest::SetUp();
    glyphs_ = CFakeGlyphs::Standard();
    // Covers printable ASCII, from the space to the tilde.
    for (unsigned c = 0x20; c < 0x7F; ++c) glyphs_.Add(c, 6, 12, 1, 10, 8, 64);
    // The relation words, as the run-time (Shift-JIS) bytes give them.
    const char* words = "自分友好中立敵対";
    // Takes two bytes at a time as one glyph code, lead byte high. The casts matter: a plain char
    // may be signed, and a byte above 0x7F would then spoil the code. Testing both bytes ends the
    // loop at the terminator.
    for (const char* p = words; p[0] && p[1]; p += 2) {
      const unsigned code = (static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]);
      glyphs_.Add(code, 14, 12, 1, 10, 16, 64);
    }
    g_GameFont = &glyphs_;
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed.
    g_GameFont = nullptr;
    MapTest::TearDown();
  }
  CFakeGlyphs glyphs_;
};

TEST_F(CharaOptionsTest, EachOptionShowsAttributesFactionAndRelation) {
  CChara* viewer = Walker();
  auto* mage = new CChara(Rec<CCharaData>(ScenarioTable::Charas, 2), 1);
  ClearGroups();
  AddGroup(kFaction1, new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kFaction1)));
  AddGroup(kFaction2, new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kFaction2)));
  viewer->SetGroup(FindGroup(kFaction1));
  mage->SetGroup(FindGroup(kFaction2));
  // Sets how the viewer's faction regards the other one; 2 shows as hostile. The viewer's own
  // faction gets the word for self instead.
  FindGroup(kFaction1)->SetRelation(FindGroup(kFaction2), 2);
  CCharaRef* list = new CCharaRef(0, viewer);
  list->SetNext(new CCharaRef(1, mage));
  CMessageWindow window;
  window.Init(0, 0, 30, 10, 0);
  // Counts characters, not lines: two options fill four lines.
  EXPECT_EQ(PushCharaOptions(list, &window, viewer), 2);
  char text[16];
  // The mask keeps six hex digits, so the tag always fits the buffer.
  std::snprintf(text, sizeof text, "{%06X}", CScenario::GetTextColor() & 0xFFFFFFu);
  const std::string t = text;
  // Each character has an option line with its handle as the value and a faction line with value
  // 0. A dash stands for no attributes, and the text colour returns after each coloured name.
  const std::string expected = "1/2/" + std::to_string(static_cast<int>(viewer->GetHandle())) + ":" + t + "W (-)\n" +
                               "2/4/0:" + t + "F1 (自分)\n" +
                               "1/2/" + std::to_string(static_cast<int>(mage->GetHandle())) + ":" + t + "Mage ({FF0000}fire" +
                               t + ", {0000FF}ice" + t + ")\n" + "2/4/0:" + t + "F2 (敵対)\n";
  EXPECT_EQ(DumpWindowLines(window), expected);
  // The value of an option must lead back to its character, so each line of kind 1 has to carry
  // one of the two handles.
  int values = 0;
  for (const auto& line : window.Lines()) {
    if (line->kind == 1) {
      EXPECT_TRUE(line->value == static_cast<int>(viewer->GetHandle()) ||
                  line->value == static_cast<int>(mage->GetHandle()));
      ++values;
    }
  }
  EXPECT_EQ(values, 2);
  delete list;
}

}  // namespace
