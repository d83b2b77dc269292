#pragma once
// A hero with a full action gauge, slots, items, magic and skills, and a
// player that answers the menus: each menu window, as it starts waiting, is
// known by its size and lines, recorded (name, place, size, lines) and
// answered by the next step of the test's script, which names the key to tap
// until the next window comes. A step may set the cursor its window starts
// on: a window is watched once its choice has begun, so the cursor is set
// while the window before it waits (again at every window on the way, since
// a menu keeps the cursor of its last choice), or at once for the first
// step. Windows of other screens (the item menu, the system menu) get the
// step's key for them and take no step.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/kit/WindowRig.h"
#include "game/kit/WindowWatch.h"
#include "game/ui/CampMenu.h"
#include "game/ui/SlotDialog.h"
#include "game/world/Chara.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/LearnedEntries.h"
#include "game/world/UseEvents.h"
#include "game/world/WorldCalls.h"
#include "support/WindowDump.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

enum CampIds {
  kHead = 1, kRight = 2, kLeft = 3, kBody = 4,
  kSword = 1, kGreatSword = 2, kBow = 3, kArrows = 4, kHelm = 5, kStone = 6, kCharm = 7,
  kHeal = 1, kCostly = 2, kDrain = 3,
  kSwim = 1, kClimb = 2,
  kHeroTemplate = 1
};

class CampTest : public WindowTest {
 protected:
  struct Seen {
    std::string name;
    int x, y, w, h, style;
    std::string dump;
  };
  struct Step {
    std::string window;
    SDL_Scancode key;
    // Sets the cursor the window starts on, before it opens.
    std::function<void()> before;
    // Looks at the screen as the window starts to wait.
    std::function<void()> at;
    // The key for windows other than these menus' own (another screen's),
    // while this step is the last one taken.
    SDL_Scancode otherKey;
  };

  void SetUp() override {
    WindowTest::SetUp();
    records.Slot(kHead, "頭");
    records.Slot(kRight, "右手");
    records.Slot(kLeft, "左手");
    records.Slot(kBody, "体");
    records.Template(kHeroTemplate, "Hero", 10, 20, {kHead, kRight, kLeft, kBody});
    records.Equipment<CWeaponData>(kSword, "Sword", 1, {kRight})->m_Attack = 5;
    records.Equipment<CWeaponData>(kGreatSword, "Great", 1, {kRight, kLeft});
    auto* bow = records.Equipment<CWeaponData>(kBow, "Bow", 1, {kRight});
    bow->m_Projectile = 1;
    bow->m_AmmoCategory.SetId(2);
    records.Category(2, "arrows");
    records.ItemOf<CAccessoryData>(kArrows, "Arrows", 1)->m_Categories.Set(LinkChain<CItemCategoryLink>({2}));
    // A helm that widens the bag by 10: taking it off with a full bag fails.
    records.Equipment<CArmorData>(kHelm, "Helm", 1, {kHead})->m_Modifiers.Set(MakeModifier<CArmorModifier>(7, 10.0f));
    records.ItemOf<CItemData>(kStone, "Stone", 25);
    records.ItemOf<CItemData>(kCharm, "Charm", 1);
    records.Magic(kHeal, "Heal")->m_LifeCost = 3;
    records.Magic(kCostly, "Costly")->m_LifeCost = 50;
    records.Magic(kDrain, "Drain")->m_MagicCost = 40;
    records.Skill(kSwim, "Swim", 5);
    records.Skill(kClimb, "Climb", 3);
    SetInputFeeder([this](int poll) { Drive(poll); });
    SetWindowWatch([this](const CMessageWindow& window, bool waiting) {
      if (waiting) Watch(window);
    });
    SetCharaCallHook([this](const char* name, CChara*) { calls.push_back(name); });
    SetWorldCallHook([this](const char* name) { calls.push_back(name); });
    g_CampMenuCursor = 0;
    g_MagicMenuCursor = 0;
    g_SlotDialogCursor = 0;
  }
  void TearDown() override {
    SetWindowWatch({});
    SetCharaCallHook({});
    SetWorldCallHook({});
    ClearUseEvents();  // a cast posts one, which must not reach the next test
    TearDownWorld();
    CloseWorldScenario();
    WindowTest::TearDown();
  }

  // Opens the scenario and makes the hero: level 1, action 100 of 100, life
  // 40 of 60, magic 30 of 30, the hero controlled.
  void Start(const ScenarioHeader& header = ScenarioHeader()) {
    ASSERT_TRUE(records.Open(dir, header));
    hero = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kHeroTemplate), 1);
    hero->SetName("Hero", "Hiro");
    for (auto [index, value] : {std::pair{3, 100.0f}, {4, 60.0f}, {5, 30.0f}, {0, 100.0f}, {1, 40.0f}, {2, 30.0f}}) {
      hero->FixStatus(index, value);
    }
    g_ControlledChara = hero;
  }
  template <class Record>
  Record* Item(int id) {
    return Rec<Record>(ScenarioTable::Items, id);
  }
  CEquipSlot* SlotAt(int index) { return static_cast<CEquipSlot*>(CListNode::GetAt(hero->GetSlots(), index)); }
  Bytes Saved(CSavable& object) {
    return SaveToBytes([&object](CFileStream& s) { return object.Save(s); });
  }

  // The script: each window, the key that answers it, and the cursor to set
  // before it opens.
  void Then(const char* window, SDL_Scancode key, std::function<void()> before = {},
            SDL_Scancode otherKey = SDL_SCANCODE_UNKNOWN) {
    steps.push_back({window, key, std::move(before), {}, otherKey == SDL_SCANCODE_UNKNOWN ? key : otherKey});
    if (steps.size() == 1) PrepareNext();
  }
  // A step that looks at the screen as its window starts to wait.
  void ThenLook(const char* window, SDL_Scancode key, std::function<void()> at) {
    steps.push_back({window, key, {}, std::move(at), key});
    if (steps.size() == 1) PrepareNext();
  }
  void PrepareNext() {
    if (!steps.empty() && steps.front().before) steps.front().before();
  }

  // Which of these menus' windows it is, by its size and lines; "" for
  // another screen's window.
  static std::string Classify(const CMessageWindow& window) {
    const auto& lines = window.Lines();
    const std::string first = lines.empty() ? "" : LineText(*lines.front());
    auto has = [&](const std::string& text) {
      for (const auto& line : lines) {
        if (LineText(*line).find(text) != std::string::npos) return true;
      }
      return false;
    };
    const int w = window.GetWidth(), h = window.GetHeight();
    if (w == 10 && (h == 11 || h == 12)) return "CampMenu";
    if (w == 15 && h == 20 && first == CScenario::GetTermMagic()) return "MagicList";
    if (w == 15 && h == 20 && first == CScenario::GetTermSkill()) return "SkillList";
    if (w == 15 && h == 10 && first == CScenario::GetTermEquip()) return "EquipList";
    if (w == 15 && h == 6 && has(CScenario::GetTermUseMagic())) return "MagicCommand";
    if (w == 15 && h == 6 && (has("装備設定") || has("装備変更"))) return "SlotDialog";
    if (w == 20 && h == 5 && has("は編成されていません。")) return "NoParty";
    if (w == 20 && h == 5 && has("アイテム容量が不足しています。")) return "SlotTooHeavy";
    if (w == 20 && h == 5 && (has("が不足しています。") || has("に登録しました。"))) return "MagicNote";
    return "";
  }

  void Watch(const CMessageWindow& window) {
    const std::string name = Classify(window);
    if (name.empty()) {
      ++others;
      key_ = otherKey_;
      keyFrom_ = poll_ + 2;
      PrepareNext();
      return;
    }
    seen.push_back({name, window.GetX(), window.GetY(), window.GetWidth(), window.GetHeight(), window.GetStyle(),
                    DumpWindowLines(window)});
    if (steps.empty()) {
      // Off the script: leave every window.
      ADD_FAILURE() << "unexpected window " << name;
      key_ = otherKey_ = SDL_SCANCODE_X;
    } else {
      Step step = std::move(steps.front());
      steps.pop_front();
      EXPECT_EQ(step.window, name);
      if (step.at) step.at();
      key_ = step.key;
      otherKey_ = step.otherKey;
    }
    keyFrom_ = poll_ + 2;
    PrepareNext();
  }
  // Taps the key from the next poll on, before any window asks.
  void Press(SDL_Scancode key) {
    key_ = key;
    keyFrom_ = 0;
  }
  // Taps the current key every other poll, releasing before a new key.
  void Drive(int poll) {
    poll_ = poll;
    if (poll > 5000) throw RunawayLoop{};
    if (down_ != SDL_SCANCODE_UNKNOWN) {
      Push(down_, false);
      down_ = SDL_SCANCODE_UNKNOWN;
      return;
    }
    if (key_ == SDL_SCANCODE_UNKNOWN || poll < keyFrom_) return;
    Push(key_, true);
    down_ = key_;
  }
  void Push(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
    SDL_PushEvent(&event);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Seen& s : seen) names.push_back(s.name);
    return names;
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
  static std::string Colour(std::uint32_t colour) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "{%06X}", colour & 0xFFFFFFu);
    return tag;
  }

  TempDir dir;
  CWorldRecords records;
  CChara* hero = nullptr;
  std::deque<Step> steps;
  std::vector<Seen> seen;
  std::vector<std::string> calls;
  // Windows of other screens seen on the way.
  int others = 0;

 private:
  SDL_Scancode key_ = SDL_SCANCODE_UNKNOWN;
  SDL_Scancode otherKey_ = SDL_SCANCODE_X;
  SDL_Scancode down_ = SDL_SCANCODE_UNKNOWN;
  int keyFrom_ = 0;
  int poll_ = 0;
};
