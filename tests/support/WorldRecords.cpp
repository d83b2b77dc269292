/*
 * Gathers heap-made records in one map per scenario table, links each map into a chain, writes the
 * chains to a file and opens that file as the scenario. Records still pending belong to
 * CWorldRecords, whose destructor deletes them. The free functions close the scenario again and
 * carry save data between byte buffers and file streams.
 */
#include "support/WorldRecords.h"

#include "scenario/ScenarioOpen.h"

CWorldRecords::~CWorldRecords() {
  for (auto& table : pending_) {
    for (auto& [id, record] : table) delete record;
  }
}

void SetFlatCurves(CCharaData* data, std::initializer_list<std::pair<int, int>> curves) {
  for (const auto& [curve, value] : curves) data->m_Growth[curve] = CGrowthParam(value, value, 1.0f);
}

CCharaData* CWorldRecords::Template(int id, const char* name, int levelLimit, int bagCapacity,
                                    std::initializer_list<int> slots) {
  auto* data = Add<CCharaData>(ScenarioTable::Charas, id, name);
  data->m_LevelLimit = levelLimit;
  data->m_BagCapacity = bagCapacity;
  for (CGrowthParam& curve : data->m_Growth) curve = CGrowthParam(0, 0, 1.0f);
  if (slots.size() > 0) data->m_EquipSlots.Set(LinkChain<CEquipSlotLink>(slots));
  return data;
}

void CWorldRecords::MoveInto(ScenarioTables& tables) {
  for (int t = 0; t < kScenarioTableCount; ++t) {
    CNamedNode* head = nullptr;
    CNamedNode* last = nullptr;
    // The map runs in ascending id, so records added as 7, 2, 5 are chained 2, 5, 7.
    for (auto& [id, record] : pending_[t]) {
      if (last) {
        last->SetNext(record);
      } else {
        head = record;
      }
      last = record;
    }
    // Emptied so that the destructor does not delete records the chain now holds.
    pending_[t].clear();
    if (head) tables.Set(static_cast<ScenarioTable>(t), head);
  }
}

bool CWorldRecords::Open(const TempDir& dir, const ScenarioHeader& header) {
  ScenarioTables tables;
  MoveInto(tables);
  Bytes payload;
  std::string reason;
  if (!BuildScenarioPayload(header, tables, payload, &reason)) return false;
  const std::string path = dir.File("Main.lx2");
  return WriteScenarioFile(path, payload) && OpenScenario(path.c_str());
}

void CloseWorldScenario() {
  delete g_Scenario;
  g_Scenario = nullptr;
}

Bytes SaveToBytes(const std::function<bool(CFileStream&)>& save) {
  Bytes bytes;
  if (!CollectBytes([&save](CFileStream& stream) { return save(stream); }, bytes)) bytes.clear();
  return bytes;
}

bool OpenOverBytes(const TempDir& dir, const Bytes& bytes, CFileStream& stream) {
  // Numbering the files (bytes1.bin, bytes2.bin) keeps a later call from overwriting one that an
  // earlier stream still reads.
  static int counter = 0;
  const std::string name = "bytes" + std::to_string(++counter) + ".bin";
  dir.WriteBytes(name, bytes);
  return stream.Open(dir.File(name).c_str(), false);
}
