// The settings dialog driven by the player: the main window and its pages,
// each page's effect and its cancel, the keyboard page's run through all 36
// buttons with going back and leaving, the pad page, and the settings file
// written afterwards.

#include <cstdio>
#include <fstream>
#include <iterator>

#include "foundation/platform/FrameClock.h"
#include "foundation/platform/FullScreen.h"
#include "game/kit/DataDir.h"
#include "game/saves/Config.h"
#include "game/ui/MenuRig.h"
#include "game/ui/OptionMenu.h"
#include "game/world/PlaySettings.h"
#include "game/world/WorldCalls.h"
#include "support/WorldRecords.h"

namespace {

enum Page { kScroll, kSpeed, kFps, kScreen, kBlood, kKeyboard, kPad };

class OptionMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ScenarioHeader header = ScenarioHeader::Blank();
    header.terms[8] = "Back";
    header.terms[72] = "Options";
    ASSERT_TRUE(records_.Open(dir_, header));
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir_.Path().c_str());
    g_ShowBlood = 1;
    g_OptionPage = 0;
  }
  void TearDown() override {
    SetFullScreen(false);
    ResetConfigDefaults();
    g_ShowBlood = 1;
    g_OptionPage = 0;
    CloseWorldScenario();
    MenuTest::TearDown();
  }
  // Opens the page from the main window and leaves the main window after it.
  void RunPage(int page, std::vector<std::vector<Act>> pageActs) {
    g_OptionPage = page;
    Then({kZ});
    for (auto& acts : pageActs) Then(std::move(acts));
    Then({kX});
    RunOptionMenu(1, 1);
  }
  // The words of the settings file as SaveConfig writes it now.
  std::vector<std::int32_t> ConfigWords() {
    EXPECT_TRUE(SaveConfig());
    std::ifstream in(std::string(g_DataDir) + "Config.dat", std::ios::binary);
    std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<std::int32_t> words;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      words.push_back(static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                                static_cast<std::uint32_t>(bytes[i + 3]) << 24));
    }
    return words;
  }
  // The glyphs of all of a window's lines, wrapped lines joined.
  static std::string Text(const std::string& dump) {
    std::string out;
    std::size_t at = 0;
    while (at < dump.size()) {
      std::size_t end = dump.find('\n', at);
      std::string line = dump.substr(at, end - at);
      line = line.substr(line.find(':') + 1);
      if (line.rfind("{", 0) == 0) line = line.substr(8);
      out += line;
      at = end + 1;
    }
    return out;
  }
  struct Settings {
    int margin, speed, fps, blood;
    bool fullScreen;
    bool operator==(const Settings&) const = default;
  };
  static Settings Now() { return {g_ScrollMargin, g_GameSpeed, g_ShowFps, g_ShowBlood, IsFullScreen()}; }

  TempDir dir_;
  CWorldRecords records_;
};

TEST_F(OptionMenuTest, TheMainWindowListsThePagesAndStartsOnTheLastOne) {
  RunPage(kFps, {{kX}});
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].x, 1);
  EXPECT_EQ(shown[0].w, 10);
  EXPECT_EQ(shown[0].h, 10);
  EXPECT_EQ(shown[0].style, 1);
  EXPECT_EQ(shown[0].lines,
            "0/0/0:{000000}Options\n"
            "1/2/0:{000000}移動設定\n"
            "1/2/0:{000000}ゲーム速度\n"
            "1/2/0:{000000}FPS表示\n"
            "1/2/0:{000000}画面設定\n"
            "1/2/0:{000000}残虐な表現の抑制\n"
            "1/2/0:{000000}キーボード\n"
            "1/2/0:{000000}ゲームパッド\n"
            "1/2/0:{000000}Back\n");
  // The chosen page, one tile further.
  EXPECT_EQ(shown[1].x, 2);
  EXPECT_EQ(shown[1].y, 2);
  EXPECT_EQ(shown[1].lines,
            "0/0/0:{000000}FPS表示\n"
            "1/2/0:{000000}あり\n"
            "1/2/0:{000000}なし\n"
            "1/2/0:{000000}Back\n");
  EXPECT_EQ(g_OptionPage, kFps);
}

TEST_F(OptionMenuTest, EachPageSetsItsChoiceAndCancellingChangesNothing) {
  struct Case {
    const char* name;
    Page page;
    std::vector<Act> acts;
    Settings before;
    Settings after;
  };
  const Settings start{3, 1, 1, 1, false};
  const Case cases[] = {
      {"wide margin", kScroll, {kDown, kDown, kZ}, start, {5, 1, 1, 1, false}},
      {"narrow margin", kScroll, {kUp, kUp, kUp, kZ}, start, {0, 1, 1, 1, false}},
      {"fast", kSpeed, {kDown, kZ}, start, {3, 2, 1, 1, false}},
      {"frame rate off", kFps, {kDown, kZ}, start, {3, 1, 0, 1, false}},
      // Off, the cursor starts on "なし": one up is "あり".
      {"frame rate on", kFps, {kUp, kZ}, {3, 1, 0, 1, false}, start},
      {"full screen", kScreen, {kDown, kZ}, start, {3, 1, 1, 1, true}},
      {"no blood", kBlood, {kDown, kZ}, start, {3, 1, 1, 0, false}},
      {"blood on again", kBlood, {kUp, kZ}, {3, 1, 1, 0, false}, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_ScrollMargin = c.before.margin;
    g_GameSpeed = c.before.speed;
    g_ShowFps = c.before.fps;
    g_ShowBlood = c.before.blood;
    SetFullScreen(c.before.fullScreen);
    RunPage(c.page, {c.acts});
    EXPECT_EQ(Now(), c.after);
    // The same page again, cancelled.
    RunPage(c.page, {{kX}});
    EXPECT_EQ(Now(), c.after);
  }
}

TEST_F(OptionMenuTest, TheFastSpeedTakesEffectAtOnce) {
  RunPage(kSpeed, {{kDown, kZ}});
  EXPECT_EQ(g_GameSpeed, 2);
  EXPECT_DOUBLE_EQ(GetFrameLength(), 1000.0 / 45);
  // The main window's last frames already ran at the new rate.
  ASSERT_GE(flips_.size(), 3u);
  const std::size_t n = flips_.size();
  EXPECT_NEAR(flips_[n - 1].frameTime - flips_[n - 2].frameTime, 1000.0 / 45, 0.01);
  // The settings file keeps margin, speed and frame-rate flag.
  RunPage(kScroll, {{kDown, kDown, kZ}});
  RunPage(kFps, {{kDown, kZ}});
  const std::vector<std::int32_t> words = ConfigWords();
  ASSERT_EQ(words.size(), 77u);
  EXPECT_EQ(words[1], 5);
  EXPECT_EQ(words[2], 2);
  EXPECT_EQ(words[3], 0);
}

// The keys for buttons 0 to 35: Z and X stay on buttons 6 and 7, so the
// windows after the run still answer to them.
std::vector<SDL_Scancode> NewKeys() {
  std::vector<SDL_Scancode> keys = {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D,
                                    SDL_SCANCODE_E, SDL_SCANCODE_F, SDL_SCANCODE_Z, SDL_SCANCODE_X};
  for (int k = SDL_SCANCODE_G; k <= SDL_SCANCODE_Y; ++k) {
    if (k != SDL_SCANCODE_X) keys.push_back(static_cast<SDL_Scancode>(k));
  }
  for (int k = SDL_SCANCODE_1; k <= SDL_SCANCODE_0; ++k) keys.push_back(static_cast<SDL_Scancode>(k));
  return keys;
}
int VkOf(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return 'A' + (key - SDL_SCANCODE_A);
  if (key == SDL_SCANCODE_0) return '0';
  return '1' + (key - SDL_SCANCODE_1);
}

TEST_F(OptionMenuTest, ThirtySixKeysReplaceTheKeyMap) {
  const std::vector<SDL_Scancode> keys = NewKeys();
  ASSERT_EQ(keys.size(), 36u);
  g_OptionPage = kKeyboard;
  // Z held from the main window: the page starts once it is up, and its
  // release is not taken for button 0.
  Then({Key(SDL_SCANCODE_Z, 20)});
  // A middle click never assigns.
  Then({Click(SDL_BUTTON_MIDDLE), Key(keys[0])});
  for (std::size_t i = 1; i < keys.size(); ++i) Then({Key(keys[i])});
  Then({kZ});  // the completion
  Then({kX});
  RunOptionMenu(1, 1);
  ASSERT_EQ(shown.size(), 1u + 36u + 1u + 1u);
  EXPECT_GE(shown[1].poll, shown[0].poll + 4 + 20);
  EXPECT_EQ(shown[1].x, 2);
  EXPECT_EQ(shown[1].w, 20);
  EXPECT_EQ(shown[1].h, 10);
  EXPECT_EQ(Text(shown[1].lines),
            "キーボード設定 (1/36)「フィールド移動 (左上)」に割り当てるキーを押してください。デフォルト: ←"
            "※マウス左クリックで一つ前の項目に戻ります。右クリックで設定を取り消します。");
  EXPECT_NE(Text(shown[17].lines).find("(17/36)「共通ホットキー1/10」"), std::string::npos);
  EXPECT_NE(Text(shown[17].lines).find("デフォルト: F1"), std::string::npos);
  EXPECT_NE(Text(shown[36].lines).find("「個別ホットキー10/10」"), std::string::npos);
  EXPECT_NE(Text(shown[36].lines).find("デフォルト: 0"), std::string::npos);
  EXPECT_EQ(Text(shown[37].lines), "キーボードの設定が完了しました。");
  for (int i = 0; i < kGameButtonCount; ++i) EXPECT_EQ(g_KeyMap[i], static_cast<std::uint32_t>(VkOf(keys[i]))) << i;
  const std::vector<std::int32_t> words = ConfigWords();
  ASSERT_EQ(words.size(), 77u);
  for (int i = 0; i < kGameButtonCount; ++i) EXPECT_EQ(words[5 + i], VkOf(keys[i])) << i;
}

TEST_F(OptionMenuTest, GoingBackAndLeavingTheKeyboardPageKeepTheOldKeys) {
  // A left click at the first button leaves the page.
  RunPage(kKeyboard, {{Click(SDL_BUTTON_LEFT)}});
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].x, 1);
  // After five keys a left click goes back to the fifth; a right click leaves.
  shown.clear();
  RunPage(kKeyboard, {{kZ}, {kZ}, {kZ}, {kZ}, {kZ}, {Click(SDL_BUTTON_LEFT)}, {Click(SDL_BUTTON_RIGHT)}});
  ASSERT_EQ(shown.size(), 9u);
  EXPECT_EQ(Text(shown[7].lines).rfind("キーボード設定 (5/36)", 0), 0u);
  EXPECT_EQ(shown[8].x, 1);
  for (int i = 0; i < kGameButtonCount; ++i) EXPECT_EQ(g_KeyMap[i], kDefaultKeyMap[i]) << i;
}

TEST_F(OptionMenuTest, ThePadPageTakesPadButtonsSpaceForNoneAndBackspaceToGoBack) {
  AttachPad(16);
  std::vector<std::vector<Act>> acts;
  acts.push_back({Key(SDL_SCANCODE_SPACE)});         // button 0: none
  acts.push_back({PadButton(2)});                     // button 1
  acts.push_back({Key(SDL_SCANCODE_BACKSPACE)});     // back to button 1
  for (int b = 1; b < kGameButtonCount; ++b) acts.push_back({PadButton(b % 16)});
  acts.push_back({kZ});
  RunPage(kPad, acts);
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(Text(shown[1].lines),
            "ゲームパッド設定 (1/36)「フィールド移動 (左上)」に割り当てるボタンを押してください。"
            "※BackSpace キーで一つ前の項目に戻ります。Del キーで設定を取り消します。Space キーで「割り当てなし」にします。");
  EXPECT_EQ(Text(shown[4].lines).rfind("ゲームパッド設定 (2/36)", 0), 0u);
  EXPECT_EQ(Text(shown[shown.size() - 2].lines), "ゲームパッドの設定が完了しました。");
  EXPECT_EQ(g_PadMap[0], -1);
  for (int b = 1; b < kGameButtonCount; ++b) EXPECT_EQ(g_PadMap[b], 12 + b % 16) << b;
  const std::vector<std::int32_t> words = ConfigWords();
  ASSERT_EQ(words.size(), 77u);
  EXPECT_EQ(words[41], -1);
  EXPECT_EQ(words[42], 13);

  // Delete leaves the page with the map as it was.
  shown.clear();
  RunPage(kPad, {{PadButton(5)}, {Key(SDL_SCANCODE_DELETE)}});
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(g_PadMap[0], -1);
}

}  // namespace
