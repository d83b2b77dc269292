#pragma once
// The project's own writer of scenario data files and map files, for test
// fixtures and the demo scenario. Records are written through their own Save,
// so the writer cannot drift from the readers; only the two file headers
// are written here, because the player never writes either file.
//
// Payloads (the plain contents) and scrambling are separate steps, so tests
// can patch or cut the bytes in between.

#include <cstdint>
#include <string>
#include <vector>

#include "scenario/CustomaryValues.h"
#include "scenario/ScenarioTable.h"

class CFileStream;
class CMapCell;
class CNamedNode;

using Bytes = std::vector<unsigned char>;

// Everything of a scenario file before its tables. The defaults are the
// customary values; Blank() gives every text "" and every number 0.
struct ScenarioHeader {
  std::string title;
  std::int32_t version = kCurrentFileVersion;
  std::string filePath;
  std::string caption;
  std::string info1;
  std::string info2;
  std::string startMap;
  std::string titleFunction;
  std::string gameOverFunction;
  std::string menuCommandLabel;
  std::string menuCommandFunction;
  std::int32_t saveSlots = 0;
  std::string terms[kTermCount];
  std::string titleMusic = kCustomaryTitleMusic;
  std::string gameOverMusic = kCustomaryGameOverMusic;
  std::string systemSounds[kSystemSoundCount];
  std::string fontName;
  std::uint32_t colors[kColorCount] = {};
  float regenRates[kRegenRateCount] = {};
  std::int32_t numbers[kCombatNumberCount] = {};

  ScenarioHeader();
  static ScenarioHeader Blank();
};

// The thirteen table heads a scenario file is written from; owned. A table
// left unset is written as one placeholder record (the class's constructed
// record with id 0 and no name). Lists A are written as copies of the
// surface and object tables, whatever their own slots hold.
class ScenarioTables {
 public:
  ScenarioTables() = default;
  ~ScenarioTables();
  ScenarioTables(const ScenarioTables&) = delete;
  ScenarioTables& operator=(const ScenarioTables&) = delete;

  // Takes the chain; a previous one is deleted.
  void Set(ScenarioTable table, CNamedNode* head);
  CNamedNode* Head(ScenarioTable table) const { return heads_[static_cast<int>(table)]; }

 private:
  CNamedNode* heads_[kScenarioTableCount] = {};
};

// The placeholder record of a table: constructed defaults, id 0, no name;
// kind 0 for items and magic.
CNamedNode* MakePlaceholder(ScenarioTable table);

// Checks what the readers rely on: ids strictly ascending, real records
// numbered from 1, chip positions matching the count their Save writes.
bool CheckTable(ScenarioTable table, const CNamedNode* head, std::string* reason);

// The header from the title to the combat numbers.
bool WriteScenarioHeader(CFileStream& stream, const ScenarioHeader& header);
// One table: its word (1 for real records, 0 for a placeholder), then the
// chain through the records' own Save; a null head writes a placeholder.
bool WriteTable(CFileStream& stream, ScenarioTable table, CNamedNode* head, std::string* reason);
// All thirteen tables in file order.
bool WriteTables(CFileStream& stream, const ScenarioTables& tables, std::string* reason);

// The plain contents of a scenario file. False, with the reason, when a
// table is refused or the bytes cannot be written.
bool BuildScenarioPayload(const ScenarioHeader& header, const ScenarioTables& tables, Bytes& payload,
                          std::string* reason = nullptr);

// Everything of a map file before its columns.
struct MapHeader {
  std::string leading;
  std::int32_t version = kCurrentFileVersion;
  std::string name;
  std::string mapFunction;  // the file's second text
  std::string picture = "_Map.bmp";
  std::int32_t viewCenterX = 128;
  std::int32_t viewCenterY = 128;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The plain contents of a map file: the header, then each column (row by
// row, x inner) through its bottom block's Save. columns holds width x
// height bottom blocks, index width * y + x, not owned. Refuses a width or
// height below 1 and a missing column.
bool BuildMapPayload(const MapHeader& header, const std::vector<CMapCell*>& columns, Bytes& payload,
                     std::string* reason = nullptr);

// Writes the bytes, scrambled with the key text, to a new file that replaces
// path only when it is whole (CFileStream::OpenReplace); on failure the old
// file stays as it was.
bool WriteScrambledFile(const std::string& path, const Bytes& payload, const char* key);
// The same with the scenario-file key and the map-file key.
bool WriteScenarioFile(const std::string& path, const Bytes& payload);
bool WriteMapFile(const std::string& path, const Bytes& payload);

// Runs a writing step on a stream over a temporary file and returns the
// bytes it wrote; false when the step fails or the file cannot be used.
template <class Step>
bool CollectBytes(Step step, Bytes& bytes);
bool CollectBytesImpl(bool (*call)(CFileStream&, void*), void* context, Bytes& bytes);

template <class Step>
bool CollectBytes(Step step, Bytes& bytes) {
  return CollectBytesImpl([](CFileStream& stream, void* context) { return (*static_cast<Step*>(context))(stream); },
                          &step, bytes);
}
