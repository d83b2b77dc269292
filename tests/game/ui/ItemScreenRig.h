#pragma once
// The item screens on the window rig: a scenario of a few items, a hero with
// two slots, and a key script that answers each window of the screens as it
// starts to wait. Every wait is recorded as the window's geometry and lines,
// so a test reads what the player saw at that moment.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/kit/WindowRig.h"
#include "game/kit/WindowWatch.h"
#include "game/ui/ItemScreens.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/ItemStack.h"
#include "game/world/WorldCalls.h"
#include "support/WindowDump.h"
#include "support/WorldRecords.h"

namespace item_screen_rig {

enum {
  kHeadSlot = 1, kHandSlot = 2,
  kKeyCategory = 1, kArrowCategory = 2,
  kStone = 1, kSword = 2, kHelm = 3, kOldKey = 4, kArrow = 5, kHeavy = 6, kTome = 7, kPebble = 8, kBow = 9,
  kCap = 10, kClub = 11, kKeptTome = 12, kRune = 13,
  kLore = 1,
  kSpark = 1,
  kHero = 1, kMage = 2,
};

inline constexpr std::uint32_t kText = 0x111111, kEnough = 0x333333, kLacking = 0x444444;

// One window of the screens as the player met it.
struct Seen {
  int x, y, w, h, style;
  std::string lines;
  bool waiting;  // false for a window drawn without waiting
  int poll;      // the last poll before it
};

// Position, size and style of a window seen, for comparing in one go.
inline std::tuple<int, int, int, int, int> Geometry(const Seen& s) { return {s.x, s.y, s.w, s.h, s.style}; }

class ItemScreenTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    records.Slot(kHeadSlot, "Head");
    records.Slot(kHandSlot, "Hand");
    auto* key = records.Category(kKeyCategory, "Key");
    key->m_NoDiscard = key->m_NoSell = key->m_NoTransfer = 1;
    records.Category(kArrowCategory, "Arrows");
    records.Magic(kSpark, "Spark");
    records.Skill(kLore, "Lore", 3);
    auto* rune = records.ItemOf<CItemData>(kRune, "Rune", 1);
    rune->m_SkillRequirements.Set(LinkChain<CSkillRequirement>({kLore}));
    rune->m_SkillRequirements.Head()->m_Level = 1;
    auto* stone = records.ItemOf<CItemData>(kStone, "Stone", 1);
    stone->m_Price = 3;
    records.ItemOf<CItemData>(kPebble, "Pebble", 0)->m_Price = 30;
    records.Equipment<CWeaponData>(kSword, "Sword", 2, {kHandSlot})->m_Price = 30;
    records.Equipment<CArmorData>(kHelm, "Helm", 2, {kHeadSlot});
    records.Equipment<CArmorData>(kCap, "Cap", 2, {kHeadSlot});
    records.Equipment<CWeaponData>(kClub, "Club", 5, {kHandSlot});
    records.Equipment<CArmorData>(kHeavy, "Heavy", 2, {kHeadSlot})->m_RequiredLevel = 10;
    auto* bow = records.Equipment<CWeaponData>(kBow, "Bow", 1, {kHandSlot});
    bow->m_Projectile = 1;
    bow->m_AmmoCategory.SetId(kArrowCategory);
    records.ItemOf<CItemData>(kOldKey, "Old Key", 1)->m_Categories.Set(LinkChain<CItemCategoryLink>({kKeyCategory}));
    records.ItemOf<CAccessoryData>(kArrow, "Arrow", 1)->m_Categories.Set(
        LinkChain<CItemCategoryLink>({kArrowCategory}));
    auto* tome = records.ItemOf<CMagicBookData>(kTome, "Tome", 1);
    tome->m_Magic.SetId(kSpark);
    tome->m_Consumed = 1;
    records.ItemOf<CMagicBookData>(kKeptTome, "Kept", 1)->m_Magic.SetId(kSpark);
    records.Template(kHero, "Hero", 10, 20, {kHeadSlot, kHandSlot});
    records.Template(kMage, "Mage", 10, 20, {});
    ScenarioHeader header;
    header.colors[1] = kText;
    header.colors[3] = kEnough;
    header.colors[4] = kLacking;
    ASSERT_TRUE(records.Open(dir, header));
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
    hero->SetName("Hero", "Al");
    g_ControlledChara = hero.get();
    ResetCursors();
    SetInputFeeder([this](int poll) {
      lastPoll_ = poll;
      Feed(poll);
    });
    SetWindowWatch([this](const CMessageWindow& window, bool waiting) { OnWait(window, waiting); });
  }
  void TearDown() override {
    SetWindowWatch({});
    g_ControlledChara = nullptr;
    mage.reset();
    hero.reset();
    ClearItemBoxes();
    CloseWorldScenario();
    WindowTest::TearDown();
  }

  // The run-long cursors back at their start, for a key script that counts
  // from the top.
  static void ResetCursors() { g_ItemMenuCursor = g_BoxScreenCursor = g_SellMenuCursor = 0; }
  CItemData* Item(int id) { return Rec<CItemData>(ScenarioTable::Items, id); }
  CItemBag& Bag() { return *hero->GetBag(); }
  void Give(int id, int count) { ASSERT_EQ(Bag().Add(Item(id), count), 0); }
  CChara& Mage() {
    if (!mage) {
      mage = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kMage), 1);
      mage->SetName("Mage", "Mage");
    }
    return *mage;
  }

  // The answers, one text per wait in order: U and D move the cursor, Z
  // confirms, X cancels, digits type, C clears a number, E is Enter and each
  // '.' leaves a few polls idle (for a window the screens do not own). Waits
  // beyond the script are cancelled.
  void Keys(std::vector<std::string> script) {
    script_ = std::move(script);
    next_ = 0;
    events_.clear();  // poll numbers may start again with the next run
    seen.clear();
  }

  // The serialised character, bag and box records, to show a refusal
  // changed nothing.
  Bytes State(CItemBag* box = nullptr) {
    Bytes all;
    for (CChara* c : {hero.get(), mage.get()}) {
      if (!c) continue;
      Bytes b = SaveToBytes([c](CFileStream& s) { return c->Save(s); });
      all.insert(all.end(), b.begin(), b.end());
    }
    for (CItemBag* bag : {hero->GetBag(), mage ? mage->GetBag() : nullptr, box}) {
      if (!bag) continue;
      Bytes b = SaveToBytes([bag](CFileStream& s) { return bag->Save(s); });
      all.insert(all.end(), b.begin(), b.end());
    }
    return all;
  }

  // The texts of the windows seen joined, for looking for one message.
  std::string AllLines() const {
    std::string all;
    for (const Seen& w : seen) all += w.lines + "-- " + std::to_string(w.poll) + "\n";
    return all;
  }

  // Dump lines: an option with its value, a text line, an empty line.
  static std::string Opt(int value, const std::string& text) {
    return "1/2/" + std::to_string(value) + ":" + T() + text + "\n";
  }
  static std::string Txt(const std::string& text) { return "0/0/0:" + T() + text + "\n"; }
  // The windows that waited, in order.
  std::vector<Seen> Waited() const {
    std::vector<Seen> out;
    for (const Seen& s : seen) {
      if (s.waiting) out.push_back(s);
    }
    return out;
  }
  // Whether some window waited showing exactly these lines.
  bool WaitedWith(const std::string& lines) const {
    for (const Seen& s : seen) {
      if (s.waiting && s.lines == lines) return true;
    }
    return false;
  }

  static std::string T() { return "{111111}"; }
  static std::string E() { return "{333333}"; }
  static std::string L() { return "{444444}"; }

  TempDir dir;
  CWorldRecords records;
  std::unique_ptr<CChara> hero;
  std::unique_ptr<CChara> mage;
  std::vector<Seen> seen;
  // Called at every wait before its keys are given, to look at the screen.
  std::function<void(const CMessageWindow&)> onWait;

 private:
  void OnWait(const CMessageWindow& window, bool waiting) {
    seen.push_back({window.GetX(), window.GetY(), window.GetWidth(), window.GetHeight(), window.GetStyle(),
                     DumpWindowLines(window), waiting, lastPoll_});
    if (!waiting) return;
    if (onWait) onWait(window);
    const std::string keys = next_ < script_.size() ? script_[next_++] : "X";
    int poll = lastPoll_ + 3;
    for (char k : keys) {
      if (k != '.') Tap(poll, Code(k));
      poll += 3;
    }
  }
  static SDL_Scancode Code(char k) {
    switch (k) {
      case 'U': return SDL_SCANCODE_UP;
      case 'D': return SDL_SCANCODE_DOWN;
      case 'Z': return SDL_SCANCODE_Z;
      case 'X': return SDL_SCANCODE_X;
      case 'C': return SDL_SCANCODE_DELETE;
      case 'E': return SDL_SCANCODE_RETURN;
      case '0': return SDL_SCANCODE_0;
      default: return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (k - '1'));
    }
  }

  std::vector<std::string> script_;
  std::size_t next_ = 0;
  int lastPoll_ = 0;
};

}  // namespace item_screen_rig
