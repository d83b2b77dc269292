/*
 * Loads a scenario's settings and record tables from a stream and answers lookups into them. The
 * constructor checks the version word, then reads the header and the tables strictly in file
 * order, stopping at the first failed read. Links between records are resolved in a separate pass,
 * ResolveLinks, which the constructor does not run. The static getters and the sound functions go
 * through g_Scenario, so they fall back to an empty value or do nothing while it is null.
 */
#include "scenario/Scenario.h"

#include "foundation/core/FileStream.h"
#include "scenario/FileVersion.h"
#include "scenario/SoundStub.h"

CScenario* g_Scenario = nullptr;

namespace {

// The cast keeps the bit pattern, so a stored -1 becomes 0xFFFFFFFF. On failure word keeps its
// earlier value.
bool ReadWord(CFileStream& stream, std::uint32_t& word) {
  std::int32_t value = 0;
  if (!stream.ReadInt(value)) return false;
  word = static_cast<std::uint32_t>(value);
  return true;
}

// A table of one record class: the table word, then the chain from a head
// that is always read, whatever the word says.
template <class Record>
bool ReadTable(CFileStream& stream, std::uint32_t& word, Record*& head) {
  if (!ReadWord(stream, word)) return false;
  // The head goes into the caller's member before Load runs, so a chain that fails half-way is
  // still owned and freed by the destructor.
  head = new Record();
  return head->Load(stream);
}

// Items and magic: the head's class comes from its kind word.
template <class Record, class MakeHead>
bool ReadKindTable(CFileStream& stream, std::uint32_t& word, Record*& head, MakeHead makeHead) {
  if (!ReadWord(stream, word)) return false;
  head = makeHead(stream);
  // makeHead may give null; the table then counts as failed and its head stays null.
  return head && head->Load(stream);
}

}  // namespace

CScenario::CScenario(CFileStream& stream) {
  std::int32_t version = 0;
  if (!stream.ReadInt(version)) return;
  // This can throw, and a throwing constructor skips the destructor. It therefore has to come
  // before any table head is allocated.
  CheckFileVersion(version);
  m_Complete = ReadHeader(stream) && ReadTables(stream);
  // An older file still has a term read into this slot, and the customary text then replaces it.
  // Doing this before ReadHeader would let the file's term overwrite it.
  if (version < kCurrentFileVersion) m_Terms[kTermShortcut] = kCustomaryTerms[kTermShortcut];
}

// Each head owns the rest of its chain. After a partial load the tables not reached are null, and
// deleting null does nothing.
CScenario::~CScenario() {
  delete m_Attributes;
  delete m_Disorders;
  delete m_Magic;
  delete m_ItemCategories;
  delete m_EquipSlots;
  delete m_Items;
  delete m_Skills;
  delete m_Groups;
  delete m_Charas;
  delete m_SurfaceListA;
  delete m_Surfaces;
  delete m_ObjectListA;
  delete m_Objects;
}

bool CScenario::ReadHeader(CFileStream& stream) {
  // The array order is the file order, so moving an entry would shift the texts into the wrong
  // members. m_KeyTitle is absent because the caller has already read it.
  CString* texts[] = {&m_FilePath,     &m_Caption,       &m_Info1,
                      &m_Info2,        &m_StartMap,      &m_TitleFunction,
                      &m_GameOverFunction, &m_MenuCommandLabel, &m_MenuCommandFunction};
  for (CString* text : texts) {
    if (!text->Load(stream)) return false;
  }
  if (!m_SaveSlots.Load(stream)) return false;
  for (CString& term : m_Terms) {
    if (!term.Load(stream)) return false;
  }
  if (!m_TitleMusic.Load(stream) || !m_GameOverMusic.Load(stream)) return false;
  for (CString& sound : m_SystemSounds) {
    if (!sound.Load(stream)) return false;
  }
  if (!m_FontName.Load(stream)) return false;
  for (std::uint32_t& color : m_Colors) {
    if (!ReadWord(stream, color)) return false;
  }
  for (CFloat& rate : m_RegenRates) {
    if (!rate.Load(stream)) return false;
  }
  for (CInt& number : m_Numbers) {
    if (!number.Load(stream)) return false;
  }
  return true;
}

bool CScenario::ReadTables(CFileStream& stream) {
  std::uint32_t* w = m_TableWords;
  // The && chain fixes the table order and stops at the first failure. If the items at w[5] fail,
  // m_Skills and every later head stay null and their words stay 0.
  return ReadTable(stream, w[0], m_Attributes) && ReadTable(stream, w[1], m_Disorders) &&
         ReadKindTable(stream, w[2], m_Magic, LoadMagicRecord) && ReadTable(stream, w[3], m_ItemCategories) &&
         ReadTable(stream, w[4], m_EquipSlots) && ReadKindTable(stream, w[5], m_Items, LoadItemRecord) &&
         ReadTable(stream, w[6], m_Skills) && ReadTable(stream, w[7], m_Groups) &&
         ReadTable(stream, w[8], m_Charas) && ReadTable(stream, w[9], m_SurfaceListA) &&
         ReadTable(stream, w[10], m_Surfaces) && ReadTable(stream, w[11], m_ObjectListA) &&
         ReadTable(stream, w[12], m_Objects);
}

// The null checks allow for a partial load. Item categories, equip slots and the two A lists are
// not visited.
void CScenario::ResolveLinks() {
  if (m_Attributes) m_Attributes->ResolveLinks();
  if (m_Disorders) m_Disorders->ResolveLinks();
  if (m_Magic) m_Magic->ResolveLinks();
  if (m_Items) m_Items->ResolveLinks();
  if (m_Skills) m_Skills->ResolveLinks();
  if (m_Groups) m_Groups->ResolveLinks();
  if (m_Charas) m_Charas->ResolveLinks();
  if (m_Surfaces) m_Surfaces->ResolveLinks();
  if (m_Objects) m_Objects->ResolveLinks();
}

CNamedNode* CScenario::TableHead(ScenarioTable table) const {
  switch (table) {
    case ScenarioTable::Attributes: return m_Attributes;
    case ScenarioTable::Disorders: return m_Disorders;
    case ScenarioTable::Magic: return m_Magic;
    case ScenarioTable::ItemCategories: return m_ItemCategories;
    case ScenarioTable::EquipSlots: return m_EquipSlots;
    case ScenarioTable::Items: return m_Items;
    case ScenarioTable::Skills: return m_Skills;
    case ScenarioTable::Groups: return m_Groups;
    case ScenarioTable::Charas: return m_Charas;
    case ScenarioTable::SurfaceListA: return m_SurfaceListA;
    case ScenarioTable::Surfaces: return m_Surfaces;
    case ScenarioTable::ObjectListA: return m_ObjectListA;
    case ScenarioTable::Objects: return m_Objects;
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer.
  return nullptr;
}

CNamedNode* ScenarioTableHead(ScenarioTable table) { return g_Scenario ? g_Scenario->TableHead(table) : nullptr; }

const char* CScenario::Term(int index) {
  if (!g_Scenario || index < 0 || index >= kTermCount) return "";
  return g_Scenario->m_Terms[index].GetText();
}

// The fallback 0 is also plain black, so a caller cannot tell a bad index from a black entry.
std::uint32_t CScenario::Color(int index) {
  if (!g_Scenario || index < 0 || index >= kColorCount) return 0;
  return g_Scenario->m_Colors[index];
}

float CScenario::RegenRate(int index) {
  if (!g_Scenario || index < 0 || index >= kRegenRateCount) return 0.0f;
  return g_Scenario->m_RegenRates[index].value;
}

int CScenario::Number(int index) {
  if (!g_Scenario || index < 0 || index >= kCombatNumberCount) return 0;
  return g_Scenario->m_Numbers[index].value;
}

namespace {

// The index is not range-checked here, so callers must pass one below kSystemSoundCount; the
// wrappers below use 0 to 5.
void PlaySystemSound(int index) {
  if (g_Scenario) PlaySoundEffect(g_Scenario->m_SystemSounds[index].GetText(), false);
}

}  // namespace

void PlayConfirmSound() { PlaySystemSound(0); }
void PlayCancelSound() { PlaySystemSound(1); }
void PlayMenuSound() { PlaySystemSound(2); }
void PlayCursorSound() { PlaySystemSound(3); }
void PlayLevelUpSound() { PlaySystemSound(4); }
void PlayMissSound() { PlaySystemSound(5); }

void PlayTitleMusic() {
  if (g_Scenario) PlayBgm(g_Scenario->m_TitleMusic.GetText(), true);
}

void PlayGameOverMusic() {
  if (g_Scenario) PlayBgm(g_Scenario->m_GameOverMusic.GetText(), true);
}
