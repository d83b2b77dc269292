/*
 * Turns a scenario or a map into bytes and writes them as a scrambled file, in two separate steps.
 * BuildScenarioPayload and BuildMapPayload check their input and save it field by field through
 * CollectBytes, which gathers the plain bytes by way of a temporary file. WriteScenarioFile and
 * WriteMapFile then scramble such a payload with the key of their kind and replace the target. The
 * order of the write calls is the file layout, so moving one changes the format. The builders give
 * a reason when they refuse; the file writers return only true or false.
 */
#include "tools/lib/ScenarioWriter.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/core/FileStream.h"
#include "foundation/core/ScramblerConstants.h"
#include "scenario/ChipRecords.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/MapElement.h"
#include "scenario/SmallRecords.h"

namespace {

// Callers that don't want the text may pass null.
void SetReason(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
}

// The text passes through c_str(), so it ends at the first zero byte.
bool WriteText(CFileStream& stream, const std::string& text) {
  CString value(text.c_str());
  return value.Save(stream);
}

// Both coordinate lists have to be equally long and as long as the count the record saves;
// otherwise the count in the file would disagree with the positions.
template <class Record>
bool ChipsMatch(const Record& record) {
  if (record.m_ChipX.size() != record.m_ChipY.size()) return false;
  return static_cast<std::int64_t>(record.m_ChipX.size()) == record.SavedChipCount();
}

// The enum value is the index, so the names have to stay in the order of ScenarioTable.
const char* TableName(ScenarioTable table) {
  static const char* const kNames[kScenarioTableCount] = {
      "attributes", "ailments", "magic", "item categories", "equipment slots", "items", "skills",
      "factions", "character templates", "surfaces (list A)", "surfaces", "objects (list A)", "objects"};
  return kNames[static_cast<int>(table)];
}

// The slot a table is written from: lists A are copies of the real tables.
ScenarioTable SourceOf(ScenarioTable table) {
  if (table == ScenarioTable::SurfaceListA) return ScenarioTable::Surfaces;
  if (table == ScenarioTable::ObjectListA) return ScenarioTable::Objects;
  return table;
}

}  // namespace

// A new header starts with the customary terms, sounds and colours, so a caller changes just those
// that differ.
ScenarioHeader::ScenarioHeader() {
  for (int i = 0; i < kTermCount; ++i) terms[i] = kCustomaryTerms[i];
  for (int i = 0; i < kSystemSoundCount; ++i) systemSounds[i] = kCustomarySystemSounds[i];
  for (int i = 0; i < kColorCount; ++i) colors[i] = kCustomaryColors[i];
}

// Built from the customary header and then emptied; fields not cleared here, such as the save
// slots and the font name, keep their defaults.
ScenarioHeader ScenarioHeader::Blank() {
  ScenarioHeader header;
  for (std::string& term : header.terms) term.clear();
  for (std::string& sound : header.systemSounds) sound.clear();
  for (std::uint32_t& color : header.colors) color = 0;
  header.titleMusic.clear();
  header.gameOverMusic.clear();
  return header;
}

// Deleting an empty slot's null head does nothing.
ScenarioTables::~ScenarioTables() {
  for (CNamedNode* head : heads_) delete head;
}

// Takes ownership of head. A null head empties the slot.
void ScenarioTables::Set(ScenarioTable table, CNamedNode* head) {
  CNamedNode*& slot = heads_[static_cast<int>(table)];
  // Setting the head that is already there must not delete it, or the slot would keep a dangling
  // pointer.
  if (slot != head) delete slot;
  slot = head;
}

// The caller owns the new record. Null comes back only for a value outside the enum, and
// WriteTable doesn't test for it, so a new table needs a case here.
CNamedNode* MakePlaceholder(ScenarioTable table) {
  switch (table) {
    case ScenarioTable::Attributes: return new CAttributeData();
    case ScenarioTable::Disorders: return new CDisorderData();
    case ScenarioTable::Magic: return new CMagicData();
    case ScenarioTable::ItemCategories: return new CItemCategoryData();
    case ScenarioTable::EquipSlots: return new CEquipSlotData();
    case ScenarioTable::Items: return new CItemData();
    case ScenarioTable::Skills: return new CSkillData();
    case ScenarioTable::Groups: return new CGroupData();
    case ScenarioTable::Charas: return new CCharaData();
    case ScenarioTable::SurfaceListA:
    case ScenarioTable::Surfaces: return new CSurfaceData();
    case ScenarioTable::ObjectListA:
    case ScenarioTable::Objects: return new CObjectData();
  }
  return nullptr;
}

// Gaps between ids are accepted, repeats and steps back are not: 1, 3, 7 passes, while 1, 3, 3 is
// refused at the second 3. An empty chain passes.
bool CheckTable(ScenarioTable table, const CNamedNode* head, std::string* reason) {
  const std::string name = TableName(table);
  int previous = 0;
  for (const CNamedNode* record = head; record; record = record->GetNextNamed()) {
    const int id = record->GetId();
    if (id < 1) {
      SetReason(reason, name + ": a record has id " + std::to_string(id) + "; real records are numbered from 1");
      return false;
    }
    if (record != head && id <= previous) {
      SetReason(reason, name + ": ids are not strictly ascending at id " + std::to_string(id));
      return false;
    }
    previous = id;
    bool chipsOk = true;
    if (table == ScenarioTable::Surfaces || table == ScenarioTable::SurfaceListA) {
      // The cast goes by the table alone, so a surface table must hold nothing but CSurfaceData;
      // the same holds for objects below.
      chipsOk = ChipsMatch(*static_cast<const CSurfaceData*>(record));
    } else if (table == ScenarioTable::Objects || table == ScenarioTable::ObjectListA) {
      chipsOk = ChipsMatch(*static_cast<const CObjectData*>(record));
    }
    if (!chipsOk) {
      SetReason(reason, name + ": record " + std::to_string(id) + " holds chip positions that do not match its count");
      return false;
    }
  }
  return true;
}

// The lists of terms, sounds, colours, rates and numbers are written without a count in front, so
// their lengths are part of the format. The first failed write ends the work.
bool WriteScenarioHeader(CFileStream& stream, const ScenarioHeader& h) {
  if (!WriteText(stream, h.title) || !stream.WriteInt(h.version)) return false;
  for (const std::string* text : {&h.filePath, &h.caption, &h.info1, &h.info2, &h.startMap, &h.titleFunction,
                                  &h.gameOverFunction, &h.menuCommandLabel, &h.menuCommandFunction}) {
    if (!WriteText(stream, *text)) return false;
  }
  if (!stream.WriteInt(h.saveSlots)) return false;
  for (const std::string& term : h.terms) {
    if (!WriteText(stream, term)) return false;
  }
  if (!WriteText(stream, h.titleMusic) || !WriteText(stream, h.gameOverMusic)) return false;
  for (const std::string& sound : h.systemSounds) {
    if (!WriteText(stream, sound)) return false;
  }
  if (!WriteText(stream, h.fontName)) return false;
  for (std::uint32_t color : h.colors) {
    // The cast keeps the 32 bits as they are: 0xFFFFFFFF is written as -1.
    if (!stream.WriteInt(static_cast<std::int32_t>(color))) return false;
  }
  for (float rate : h.regenRates) {
    if (!stream.WriteFloat(rate)) return false;
  }
  for (std::int32_t number : h.numbers) {
    if (!stream.WriteInt(number)) return false;
  }
  return true;
}

// A table starts with a flag. An empty one is 0 followed by one blank record; a filled one is 1
// followed by its records.
bool WriteTable(CFileStream& stream, ScenarioTable table, CNamedNode* head, std::string* reason) {
  if (!head) {
    CNamedNode* placeholder = MakePlaceholder(table);
    const bool ok = stream.WriteInt(0) && placeholder->Save(stream);
    delete placeholder;
    if (!ok) SetReason(reason, "the file cannot be written");
    return ok;
  }
  // Checked before the flag is written, so a refused table adds no bytes of its own.
  if (!CheckTable(table, head, reason)) return false;
  // Save is called on the head alone, so that call has to write the rest of the chain as well.
  if (!stream.WriteInt(1) || !head->Save(stream)) {
    SetReason(reason, std::string(TableName(table)) + ": the table cannot be written");
    return false;
  }
  return true;
}

bool WriteTables(CFileStream& stream, const ScenarioTables& tables, std::string* reason) {
  for (int i = 0; i < kScenarioTableCount; ++i) {
    const auto table = static_cast<ScenarioTable>(i);
    // Surfaces and objects are each saved twice, once for list A and once for the table itself. A
    // head set in a list A slot is therefore not written.
    if (!WriteTable(stream, table, tables.Head(SourceOf(table)), reason)) return false;
  }
  return true;
}

bool BuildScenarioPayload(const ScenarioHeader& header, const ScenarioTables& tables, Bytes& payload,
                          std::string* reason) {
  // The general reason stands for failures of the header or of the temporary file; WriteTable
  // replaces it with a more exact one when a table is refused.
  std::string why = "the file cannot be written";
  const bool ok = CollectBytes(
      [&](CFileStream& stream) { return WriteScenarioHeader(stream, header) && WriteTables(stream, tables, &why); },
      payload);
  if (!ok) SetReason(reason, why);
  return ok;
}

// All the checks come before CollectBytes, so a refused map leaves payload untouched. The columns
// are saved in the order given, which the caller has to choose; a 20 x 15 map needs 300 of them.
bool BuildMapPayload(const MapHeader& header, const std::vector<CMapCell*>& columns, Bytes& payload,
                     std::string* reason) {
  if (header.width < 1 || header.height < 1) {
    SetReason(reason, "a map needs a width and a height of at least 1");
    return false;
  }
  // Widened before multiplying, since 70000 x 70000 would not fit in 32 bits.
  const std::size_t cells = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  if (columns.size() != cells) {
    SetReason(reason, "the columns do not match the map's size");
    return false;
  }
  // The save loop below calls through each pointer without testing it.
  for (const CMapCell* column : columns) {
    if (!column) {
      SetReason(reason, "a column has no block");
      return false;
    }
  }
  const bool ok = CollectBytes(
      [&](CFileStream& stream) {
        if (!WriteText(stream, header.leading) || !stream.WriteInt(header.version) || !WriteText(stream, header.name) ||
            !WriteText(stream, header.mapFunction) || !WriteText(stream, header.picture) ||
            !stream.WriteInt(header.viewCenterX) || !stream.WriteInt(header.viewCenterY) ||
            !stream.WriteInt(header.width) || !stream.WriteInt(header.height)) {
          return false;
        }
        for (CMapCell* column : columns) {
          if (!column->Save(stream)) return false;
        }
        return true;
      },
      payload);
  if (!ok) SetReason(reason, "the file cannot be written");
  return ok;
}

// The records save themselves into a CFileStream, so the bytes take a detour through a temporary
// file. Bytes is cleared first and stays empty when the file cannot be made or the call fails.
bool CollectBytesImpl(bool (*call)(CFileStream&, void*), void* context, Bytes& bytes) {
  bytes.clear();
  std::string pattern = (std::filesystem::temp_directory_path() / "lumox-writer-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  // mkstemp reserves a unique name; its descriptor is closed because the stream opens the file
  // again by name.
  close(fd);
  bool ok = false;
  {
    CFileStream stream;
    ok = stream.Open(pattern.c_str(), true) && call(stream, context);
    // Close stands first so that it runs after a failed call too, and its own failure counts. The
    // file has to be closed before it is read back.
    ok = stream.Close() && ok;
  }
  if (ok) {
    std::ifstream in(pattern, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ok = static_cast<bool>(in) || in.eof();
  }
  // Reached after success and failure alike, so the temporary file doesn't stay behind.
  std::remove(pattern.c_str());
  return ok;
}

bool WriteScrambledFile(const std::string& path, const Bytes& payload, const char* key) {
  // Through a new file renamed over the old one: killed half-way or on a full
  // disk, the writer leaves the old file whole.
  CFileStream stream;
  if (!stream.OpenReplace(path.c_str())) return false;
  // An empty payload skips the write, as an empty vector may give a null pointer.
  if (!payload.empty() && !stream.Write(payload.data(), static_cast<int>(payload.size()))) return false;
  // Scrambling comes before Commit, so the plain bytes never take the target's name; an earlier
  // return leaves without committing.
  return stream.SaveScrambled(key) && stream.Commit();
}

// Scenario files use a fixed key of their own, different in name from the maps' key, so a payload
// has to go to the writer of its kind.
bool WriteScenarioFile(const std::string& path, const Bytes& payload) {
  return WriteScrambledFile(path, payload, scrambler::kScenarioFileKey);
}

bool WriteMapFile(const std::string& path, const Bytes& payload) {
  return WriteScrambledFile(path, payload, scrambler::kMapFileKey);
}
