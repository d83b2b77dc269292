// The cost of a character's status recomputation with eight occupied slots
// (a two-slot ranged weapon with ammunition and six armors of four modifiers
// each) and four ailments, and of saving and loading 100 such characters
// through a stream over a file on the memory file system. Each sits beside
// an anchor of plain work on as many values or bytes in the same run. No
// pass mark.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/core/FileStream.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/DisorderEntry.h"
#include "game/world/EquipSlot.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/ScenarioWriter.h"
#include "tools/lib/RecordBuilders.h"

namespace {

// Equipment slot ids run from 1 to this number. Item ids follow the same range, so a change here
// also changes the number of armors and of stacks the hero carries.
constexpr int kSlots = 8;
constexpr int kAilments = 4;
constexpr int kCharas = 100;

// Links the nodes in vector order and returns the first, or null for an empty vector. The last
// node's own link is left as it was.
template <class Node>
Node* ChainOf(const std::vector<Node*>& nodes) {
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->SetNext(nodes[i + 1]);
  return nodes.empty() ? nullptr : nodes.front();
}

// Each new modifier goes in front of the chain, so the list 8, 7, 1, 0 comes out in the order 0,
// 1, 7, 8.
CArmorModifier* FourModifiers() {
  CArmorModifier* head = nullptr;
  for (int type : {8, 7, 1, 0}) {
    auto* m = new CArmorModifier();
    m->m_Type = type;
    m->m_Value = 1.5f;
    m->SetNext(head);
    head = m;
  }
  return head;
}

// Fills the tables with records that refer to each other by id: the ids given to the links here
// must match those given to Named, or the bow, its ammunition and the armors no longer fit
// together.
void BuildTables(ScenarioTables& tables) {
  std::vector<CEquipSlotData*> slots;
  for (int i = 1; i <= kSlots; ++i) slots.push_back(Named<CEquipSlotData>(i, "slot"));
  tables.Set(ScenarioTable::EquipSlots, ChainOf(slots));
  tables.Set(ScenarioTable::ItemCategories, Named<CItemCategoryData>(1, "arrows"));
  std::vector<CDisorderData*> ailments;
  for (int i = 1; i <= kAilments; ++i) {
    auto* d = Named<CDisorderData>(i, "ailment");
    auto* e = new CDisorderEffect();
    // Ailments 1 to 4 get effect types 3 to 6, so no two of them share a type.
    e->m_Type = 2 + i;
    e->m_Value = -1.0f;
    d->m_Effects.Set(e);
    ailments.push_back(d);
  }
  tables.Set(ScenarioTable::Disorders, ChainOf(ailments));

  std::vector<CItemData*> items;
  auto* bow = Named<CWeaponData>(1, "bow");
  // The bow takes slots 1 and 2, which is why the armors below begin at slot 3.
  bow->m_Slots.Set(LinkTo<CEquipItemSlotLink>(1, LinkTo<CEquipSlotLink>(2)));
  bow->m_Projectile = 1;
  bow->m_MaxRange = 6;
  // The same category id is linked to the arrows below; this is what pairs them with the bow.
  bow->m_AmmoCategory.SetId(1);
  items.push_back(bow);
  auto* arrows = Named<CAccessoryData>(2, "arrows");
  arrows->m_Categories.Set(LinkTo<CItemCategoryLink>(1));
  items.push_back(arrows);
  // An armor's id is also its slot number: 3 to 8, six armors in all.
  for (int slot = 3; slot <= kSlots; ++slot) {
    auto* armor = Named<CArmorData>(slot, "armor");
    armor->m_Slots.Set(LinkTo<CEquipItemSlotLink>(slot));
    armor->m_Defense = 2;
    armor->m_Modifiers.Set(FourModifiers());
    items.push_back(armor);
  }
  tables.Set(ScenarioTable::Items, ChainOf(items));

  auto* hero = Named<CCharaData>(1, "hero");
  hero->m_LevelLimit = 50;
  hero->m_BagCapacity = 1000;
  CListNode* slotLinks = nullptr;
  // Counting down while putting each link in front leaves the chain in rising order, 1 to 8. The
  // stacks below are built the same way.
  for (int i = kSlots; i >= 1; --i) slotLinks = LinkTo<CEquipSlotLink>(i, slotLinks);
  hero->m_EquipSlots.Set(static_cast<CEquipSlotLink*>(slotLinks));
  CItemStackData* stacks = nullptr;
  for (int id = kSlots; id >= 1; --id) {
    auto* s = LinkTo<CItemStackData>(id, stacks);
    // Item 2 is the arrows, a stack of 50; the bow and each armor come as a single piece.
    s->m_Count = id == 2 ? 50 : 1;
    stacks = s;
  }
  hero->m_Items.Set(stacks);
  tables.Set(ScenarioTable::Charas, hero);
}

// The scenario, opened once for the whole run from a temporary folder.
struct BenchWorld {
  // Stays empty until the temporary folder exists, which tells the destructor whether there is
  // anything to remove.
  std::string folder;
  BenchWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumox-chara-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(pattern.data())) return;
    folder = pattern;
    ScenarioTables tables;
    BuildTables(tables);
    Bytes payload;
    const std::string path = folder + "/Main.lx2";
    if (BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload) && WriteScenarioFile(path, payload)) {
      // The result is not looked at here; WorldReady judges success by whether g_Scenario is set.
      OpenScenario(path.c_str());
    }
  }
  ~BenchWorld() {
    delete g_Scenario;
    g_Scenario = nullptr;
    // With an error code, remove_all reports a failed deletion without throwing out of the
    // destructor.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

// The first benchmark to ask builds the world, and later ones share it until the process exits. A
// failed set-up is not tried again.
bool WorldReady() {
  static BenchWorld world;
  return g_Scenario != nullptr;
}

// Needs an open scenario. The table holds one character, so its head is the hero; every ailment in
// the table is then added.
std::unique_ptr<CChara> MakeLoadedChara() {
  auto c = std::make_unique<CChara>(g_Scenario->m_Charas, 30);
  for (CDisorderData* d = g_Scenario->m_Disorders; d; d = d->Next()) c->AddDisorder(d);
  return c;
}

// A file on the memory file system where there is one.
std::string StreamPath() {
  const std::filesystem::path shm("/dev/shm");
  const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  // The process id keeps two runs at the same time from writing to one file. Both stream
  // benchmarks of a run use the same path, one after the other.
  return (base / ("lumox-chara-bench-" + std::to_string(getpid()) + ".bin")).string();
}

void BM_Anchor_SumThirtyTwoFloatsTimesTwenty(benchmark::State& state) {
  std::vector<float> values(32 * 20, 1.25f);
  for (auto _ : state) {
    // Makes the compiler assume the values may have changed, so the sum of the 640 floats is
    // worked out anew in each iteration.
    benchmark::DoNotOptimize(values.data());
    float sum = std::accumulate(values.begin(), values.end(), 0.0f);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Anchor_SumThirtyTwoFloatsTimesTwenty);

void BM_RecalcStatusEightSlotsFourAilments(benchmark::State& state) {
  if (!WorldReady()) return state.SkipWithError("scenario not opened");
  auto c = MakeLoadedChara();
  // With fewer ailments the recomputation would have less to do and the figure would not match the
  // benchmark's name.
  if (CListNode::Count(c->GetDisorders()) != kAilments) return state.SkipWithError("ailments not taken");
  for (auto _ : state) {
    c->RecalcStatus();
    benchmark::DoNotOptimize(c->GetStatus(kDefense));
  }
}
BENCHMARK(BM_RecalcStatusEightSlotsFourAilments);

void BM_Anchor_WriteAndReadBackTheSameBytes(benchmark::State& state) {
  if (!WorldReady()) return state.SkipWithError("scenario not opened");
  const std::string path = StreamPath();
  auto c = MakeLoadedChara();
  CFileStream probe;
  probe.Open(path.c_str(), true);
  c->Save(probe);
  probe.Close();
  // One saved character gives the record size, and the block is a hundred times that. If no
  // positive size is reported, 1600 bytes stand in, making 160,000.
  const std::vector<unsigned char> block(static_cast<std::size_t>(probe.GetSize() > 0 ? probe.GetSize() : 1600) *
                                         kCharas, 0x5A);
  std::vector<unsigned char> back(block.size());
  for (auto _ : state) {
    CFileStream out;
    out.Open(path.c_str(), true);
    out.Write(block.data(), static_cast<int>(block.size()));
    out.Close();
    CFileStream in;
    in.Open(path.c_str(), false);
    in.Read(back.data(), static_cast<int>(back.size()));
    benchmark::DoNotOptimize(back.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_Anchor_WriteAndReadBackTheSameBytes);

void BM_SaveAndLoadHundredCharacters(benchmark::State& state) {
  if (!WorldReady()) return state.SkipWithError("scenario not opened");
  const std::string path = StreamPath();
  std::vector<std::unique_ptr<CChara>> charas;
  // Built before the timed loop, so that only saving and loading are measured.
  for (int i = 0; i < kCharas; ++i) charas.push_back(MakeLoadedChara());
  for (auto _ : state) {
    CFileStream out;
    out.Open(path.c_str(), true);
    for (auto& c : charas) c->Save(out);
    out.Close();
    CFileStream in;
    in.Open(path.c_str(), false);
    for (int i = 0; i < kCharas; ++i) {
      // Starts without a character record, so its contents must come from the stream. Records lie
      // back to back and are read in the order saved; making and destroying this object is part of
      // the measured time.
      CChara loaded(nullptr, 1);
      if (!loaded.Load(in)) return state.SkipWithError("a record did not load");
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndLoadHundredCharacters);

}  // namespace
