// A slot file of a large game: 8 registered characters in a party and 20 item
// boxes of 50 stacks each. Saving writes the fields, scrambles them with the
// title and replaces the file (on the memory file system where there is one,
// so the sync costs little); loading unscrambles and reads the fields back
// after the reset's clearing. Beside them, in the same run, the anchors copy
// the same number of bytes in memory and write and read them through a plain
// stream. No pass mark.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/core/FileStream.h"
#include "game/kit/DataDir.h"
#include "game/saves/SaveSlot.h"
#include "game/world/Chara.h"
#include "game/world/Group.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/ItemStack.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/WorldCalls.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "tools/lib/RecordBuilders.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

constexpr int kCharas = 8;
constexpr int kBoxes = 20;
constexpr int kStacksPerBox = 50;
constexpr int kPartyKey = 1;

void BuildTables(ScenarioTables& tables) {
  CItemData* head = nullptr;
  for (int id = kStacksPerBox; id >= 1; --id) {
    auto* item = Named<CAccessoryData>(id, ("item" + std::to_string(id)).c_str());
    item->SetNext(head);
    head = item;
  }
  tables.Set(ScenarioTable::Items, head);
  auto* hero = Named<CCharaData>(1, "hero");
  hero->m_LevelLimit = 50;
  hero->m_BagCapacity = 100000;
  tables.Set(ScenarioTable::Charas, hero);
}

// The scenario and the game state, made once for the whole run in a
// temporary folder that is also the data folder of the slot files.
struct BenchWorld {
  std::string folder;
  bool ready = false;

  BenchWorld() {
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "lumox-slot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder = pattern;
    ScenarioTables tables;
    BuildTables(tables);
    ScenarioHeader header = ScenarioHeader::Blank();
    header.title = "SlotBench";
    Bytes payload;
    const std::string path = folder + "/Main.lx2";
    if (!BuildScenarioPayload(header, tables, payload) || !WriteScenarioFile(path, payload)) return;
    OpenScenario(path.c_str());
    if (!g_Scenario) return;
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", folder.c_str());
    ready = MakeGame();
  }
  ~BenchWorld() {
    ClearWorld();
    delete g_Scenario;
    g_Scenario = nullptr;
    g_DataDir[0] = '\0';
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  static CItemData* Item(int id) {
    for (CItemData* item = g_Scenario->m_Items; item; item = item->Next()) {
      if (item->GetId() == id) return item;
    }
    return nullptr;
  }

  static bool MakeGame() {
    if (!RegisterParty(kPartyKey, "party")) return false;
    for (int key = 1; key <= kCharas; ++key) {
      auto* chara = new CChara(g_Scenario->m_Charas, 10 + key);
      if (!RegisterChara(key, chara)) return false;
      chara->SetParty(FindParty(kPartyKey), true);
      for (int id = 1; id <= 10; ++id) chara->GetBag()->Add(Item(id), key);
      chara->GetBag()->ChangeMoney(1000 * key);
    }
    g_ControlledChara = FindRegisteredChara(1);
    for (int key = 1; key <= kBoxes; ++key) {
      if (!CreateItemBox(key, "box", 100000)) return false;
      CItemBag* box = FindItemBox(key);
      for (int id = 1; id <= kStacksPerBox; ++id) {
        if (box->Add(Item(id), id) != 0) return false;
      }
      box->ChangeMoney(key);
    }
    return true;
  }

  // What the game-state reset clears before a slot is read.
  static void ClearWorld() {
    g_ControlledChara = nullptr;
    ClearParties();
    ClearRegisteredCharas();
    ClearItemBoxes();
    ClearGroups();
  }
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

long SlotSize() {
  std::error_code ignored;
  const auto size = std::filesystem::file_size(World().folder + "/" + SaveSlotFileName(0), ignored);
  return ignored ? 0 : static_cast<long>(size);
}

void BM_SaveSlotWriteAndScramble(benchmark::State& state) {
  if (!World().ready) return state.SkipWithError("game not made");
  for (auto _ : state) {
    if (!WriteSaveSlot(0)) return state.SkipWithError("slot not written");
  }
  state.counters["bytes"] = static_cast<double>(SlotSize());
}
BENCHMARK(BM_SaveSlotWriteAndScramble);

void BM_SaveSlotUnscrambleAndRead(benchmark::State& state) {
  if (!World().ready || !WriteSaveSlot(0)) return state.SkipWithError("slot not written");
  for (auto _ : state) {
    BenchWorld::ClearWorld();
    CFileStream stream;
    if (OpenSaveSlot(0, stream) != SlotOpenResult::kOpened) return state.SkipWithError("slot not opened");
    if (!ReadSlotFields(stream)) return state.SkipWithError("slot not read");
    benchmark::DoNotOptimize(g_ItemBoxes);
  }
  if (CListNode::Count(FindItemBox(kBoxes)->GetStacks()) != kStacksPerBox) state.SkipWithError("boxes not whole");
}
BENCHMARK(BM_SaveSlotUnscrambleAndRead);

// The anchors: the same number of bytes copied in memory, and written and
// read back through a plain stream without scrambling or replacing.
void BM_Anchor_CopySlotBytes(benchmark::State& state) {
  if (!World().ready || !WriteSaveSlot(0)) return state.SkipWithError("slot not written");
  const std::vector<unsigned char> from(static_cast<std::size_t>(SlotSize()), 0x5A);
  std::vector<unsigned char> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(from.size());
}
BENCHMARK(BM_Anchor_CopySlotBytes);

void BM_Anchor_WriteAndReadSlotBytes(benchmark::State& state) {
  if (!World().ready || !WriteSaveSlot(0)) return state.SkipWithError("slot not written");
  const std::vector<unsigned char> block(static_cast<std::size_t>(SlotSize()), 0x5A);
  std::vector<unsigned char> back(block.size());
  const std::string path = World().folder + "/anchor.bin";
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
}
BENCHMARK(BM_Anchor_WriteAndReadSlotBytes);

}  // namespace
