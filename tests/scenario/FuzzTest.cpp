// Damaged files at two levels, with the project's generator at a fixed seed
// so that a failure reproduces. Most damage to a scrambled file fails at its
// key-block check, so the plain payloads are damaged too and scrambled again.
// Whatever loads is then walked through everything that uses a count.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "scenario/ChipSheets.h"
#include "scenario/ScenarioFixtures.h"

namespace {

struct Mutation {
  std::size_t offset;  // a cut length, or the byte whose bit flips
  int bit;
};

// Drawn before any file is written: the scrambler reseeds the generator.
std::vector<Mutation> DrawMutations(std::uint32_t seed, std::size_t size, int count) {
  SeedRandom(seed);
  std::vector<Mutation> mutations;
  for (int i = 0; i < count; ++i) {
    const std::size_t offset = (static_cast<std::size_t>(NextRandom()) << 15 | NextRandom()) % size;
    mutations.push_back({offset, NextRandom() % 8});
  }
  return mutations;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A version message, or the file's damaged-file message (or, for damage to
// the scrambled file itself, its "not this kind of file" message).
bool Allowed(const std::string& text, const std::string& name, const char* kindMessage) {
  if (StartsWith(text, "古いバージョン ") && EndsWith(text, "のデータファイルです。\n保存すると自動的にアップデートされます。")) return true;
  if (StartsWith(text, "新しいバージョン ") && EndsWith(text, "のデータファイルです。\n公式サイトにて本体をアップデートしてください。")) return true;
  const std::string quoted = "\"" + name + "\"\n";
  if (text == quoted + "データファイルが壊れています。") return true;
  return kindMessage && text == quoted + kindMessage;
}

// Everything that reads a count of the open scenario, drawn into a 640 x 480
// picture from 1 x 1 sheets.
void WalkScenario(CDib& screen) {
  for (CCharaData* chara = g_Scenario->m_Charas; chara; chara = chara->Next()) {
    for (int n = -1; n <= 3; ++n) {
      chara->GetFormHeight(n);
      const CCharaForm* form = chara->GetForm(n);
      if (!form) continue;
      for (int slot = -1; slot <= 7; ++slot) {
        form->GetFrameCount(slot);
        for (int i = -1; i <= 3; ++i) {
          if (const CCharaAnimation* frame = form->GetFrame(slot, i)) (void)frame->m_Height;
        }
      }
    }
  }
  for (CSurfaceData* s = g_Scenario->m_Surfaces; s; s = s->Next()) {
    const std::int64_t lo = static_cast<std::int64_t>(s->m_MinThickness) - 1;
    const std::int64_t hi = static_cast<std::int64_t>(s->m_MaxThickness) + 1;
    for (std::int64_t t : {lo, lo + 1, lo + 2, hi - 2, hi - 1, hi}) {
      if (t < INT32_MIN || t > INT32_MAX) continue;
      for (int v = 0; v <= 4; ++v) s->DrawChipWithMode(&screen, 300, 200, static_cast<int>(t), v, 0, 0);
    }
  }
  for (CObjectData* o = g_Scenario->m_Objects; o; o = o->Next()) {
    for (int frame = 0; frame <= 4; ++frame) o->DrawChipWithMode(&screen, 300, 200, frame, 0, 0);
  }
}

void WalkMap() {
  for (int y = -1; y <= g_Map->GetHeight(); ++y) {
    for (int x = -1; x <= g_Map->GetWidth(); ++x) {
      g_Map->GetPassability(x, y);
      g_Map->IsBlocked(x, y);
      if (const CMapCell* column = g_Map->GetColumn(x, y)) {
        column->GetColumnHeight(false);
        column->GetColumnHeight(true);
      }
    }
  }
  g_Map->SetSurface(0, 0, g_Scenario ? g_Scenario->m_Surfaces : nullptr, 1, 1, 0, 0);
  g_Map->SetObject(0, 0, g_Scenario ? g_Scenario->m_Objects : nullptr, 0, 0, 16);
}

class FuzzTest : public ScenarioFileTest {
 protected:
  void SetUp() override {
    ScenarioFileTest::SetUp();
    g_SurfaceSheet.Create(1, 1);
    g_ObjectSheet.Create(1, 1);
    ASSERT_TRUE(screen.Create(640, 480));
  }
  // Opens the file and checks the messages; walks what loaded.
  void OpenChecked(const std::string& path, const char* kindMessage, const std::string& what) {
    Boxes().Clear();
    if (OpenScenario(path.c_str())) {
      WalkScenario(screen);
      ++loaded;
    }
    for (const std::string& text : Boxes().Texts()) ASSERT_TRUE(Allowed(text, path, kindMessage)) << what << ": " << text;
  }
  void LoadChecked(const std::string& name, const char* kindMessage, const std::string& what) {
    Boxes().Clear();
    if (LoadMap(name.c_str())) {
      WalkMap();
      ++loaded;
    }
    for (const std::string& text : Boxes().Texts()) ASSERT_TRUE(Allowed(text, name, kindMessage)) << what << ": " << text;
  }

  Bytes ReadMapBytes(const std::string& name) { return dir.ReadBytes("MAP/" + name); }
  void WriteMapBytes(const std::string& name, const Bytes& bytes) { dir.WriteBytes("MAP/" + name, bytes); }

  CDib screen;
  int loaded = 0;  // how many damaged files still loaded and were walked
};

TEST_F(FuzzTest, DamagedScrambledFiles) {
  const Bytes payload = FullFixturePayload();
  const std::string good = dir.File("Good.lx2");
  ASSERT_TRUE(WriteScenarioFile(good, payload));
  const Bytes file = dir.ReadBytes("Good.lx2");
  const std::string path = dir.File("Bad.lx2");
  for (const Mutation& m : DrawMutations(1, file.size(), 300)) {
    Bytes bytes = file;
    bytes[m.offset] ^= static_cast<unsigned char>(1 << m.bit);
    dir.WriteBytes("Bad.lx2", bytes);
    OpenChecked(path, "Lumox II RPG データファイルではありません。", "flip " + std::to_string(m.offset));
    dir.WriteBytes("Bad.lx2", Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(m.offset)));
    OpenChecked(path, "Lumox II RPG データファイルではありません。", "cut " + std::to_string(m.offset));
  }

  ScenarioTables tables;
  FillFullFixture(tables);
  ASSERT_TRUE(OpenScenario(good.c_str()));
  PutMap(FullFixtureMapPayload(tables), "Good.map");
  const Bytes map = ReadMapBytes("Good.map");
  for (const Mutation& m : DrawMutations(2, map.size(), 200)) {
    Bytes bytes = map;
    bytes[m.offset] ^= static_cast<unsigned char>(1 << m.bit);
    WriteMapBytes("Bad.map", bytes);
    LoadChecked("Bad.map", "Lumox II マップファイルではありません。", "flip " + std::to_string(m.offset));
    WriteMapBytes("Bad.map", Bytes(map.begin(), map.begin() + static_cast<std::ptrdiff_t>(m.offset)));
    LoadChecked("Bad.map", "Lumox II マップファイルではありません。", "cut " + std::to_string(m.offset));
  }
}

TEST_F(FuzzTest, DamagedPayloadsScrambledAgain) {
  const Bytes payload = FullFixturePayload();
  const std::string path = dir.File("Bad.lx2");
  for (const Mutation& m : DrawMutations(3, payload.size(), 2000)) {
    Bytes bytes = payload;
    bytes[m.offset] ^= static_cast<unsigned char>(1 << m.bit);
    ASSERT_TRUE(WriteScenarioFile(path, bytes));
    OpenChecked(path, nullptr, "flip " + std::to_string(m.offset) + "." + std::to_string(m.bit));
  }
  // Most flips land in texts and numbers, which load and must be walkable.
  EXPECT_GT(loaded, 500);
  loaded = 0;

  ScenarioTables tables;
  FillFullFixture(tables);
  const Bytes map = FullFixtureMapPayload(tables);
  for (const Mutation& m : DrawMutations(4, map.size(), 500)) {
    ASSERT_TRUE(OpenScenario(PutScenario(FullFixturePayload(), "Full.lx2").c_str()));
    Bytes bytes = map;
    bytes[m.offset] ^= static_cast<unsigned char>(1 << m.bit);
    PutMap(bytes, "Bad.map");
    LoadChecked("Bad.map", nullptr, "flip " + std::to_string(m.offset) + "." + std::to_string(m.bit));
  }
  EXPECT_GT(loaded, 100);
}

}  // namespace
