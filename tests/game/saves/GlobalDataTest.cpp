// The global save file: written only when the program has something to
// keep, read back at the reset to the same bytes, and a foreign or cut file
// refused with its message and the variables at their initial values.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/FileStream.h"
#include "game/kit/DataDir.h"
#include "game/saves/GlobalData.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldTest.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFileNode.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptMemory.h"
#include "script/runtime/SourceFile.h"
#include "script/runtime/Symbol.h"
#include "support/KilledWriter.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

class GlobalDataTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Open();
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir.Path().c_str());
  }
  void TearDown() override {
    // The program goes before the base fixture takes down the world, and the faults are cleared so
    // that the next test does not inherit them.
    DropProgram();
    SetFileFaults({});
    WorldTest::TearDown();
  }
  // Replaces the running program with one built from the given name and text pairs. The variables
  // hold their initial values afterwards; no file is read until a test calls LoadGlobalData, so
  // this stands for a fresh start.
  void Compile(const std::vector<std::pair<std::string, std::string>>& files) {
    DropProgram();
    script_ = new CScript();
    script_->CompileTree(BuildScriptTreeFromTexts("Scripts", files), nullptr);
    script_->InitVariables();
    g_CurrentScript = script_;
  }
  // Does nothing without a program, so Compile can call it first and TearDown can call it in any
  // case. The variables are freed through the script before it is deleted, and the globals that
  // could still refer to it are then set to null.
  void DropProgram() {
    if (!script_) return;
    script_->FreeVariables();
    delete script_;
    script_ = nullptr;
    DeleteCurrentCallFrame();
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
    g_CurrentFunction = nullptr;
    for (auto& table : g_VariableTables) table = nullptr;
  }
  // Finds program-wide variables through the program table. Reset frees and remakes the variables,
  // so the tests ask again after it instead of keeping the address.
  ScriptAddr Global(const char* name) {
    CVariable* v = script_->FindGlobalVariable(name);
    EXPECT_NE(v, nullptr) << name;
    return v ? script_->GetProgramTable()[v->GetSlot()] : 0;
  }
  std::string Path() const { return std::string(g_DataDir) + kGlobalDataFileName; }
  // A file that cannot be opened yields no bytes, so a non-empty result also shows that the file
  // exists.
  Bytes FileBytes() const {
    std::ifstream in(Path(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Writes the payload scrambled with a key, as another title would.
  void WriteScrambled(const Bytes& payload, const char* key) const {
    // The plain payload is written first, then scrambled with the key, and Commit puts the result
    // in place. With the scenario's own key title the file unscrambles properly, which lets a test
    // damage the payload alone.
    CFileStream out;
    ASSERT_TRUE(out.OpenReplace(Path().c_str()));
    ASSERT_TRUE(out.Write(payload.data(), static_cast<int>(payload.size())));
    ASSERT_TRUE(out.SaveScrambled(key));
    ASSERT_TRUE(out.Commit());
  }
  // The reverse of WriteScrambled under the scenario's key title. A file that does not open or
  // unscramble gives an empty result, which the caller has to check for.
  Bytes Payload() const {
    CFileStream in;
    if (!in.Open(Path().c_str(), false) || !in.Unscramble(g_Scenario->m_KeyTitle.GetText())) return {};
    Bytes bytes(static_cast<std::size_t>(in.GetRemaining()));
    if (!bytes.empty()) in.Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
  }
  // The reset's order: the variables anew, then the file.
  void Reset() {
    script_->FreeVariables();
    script_->InitVariables();
    LoadGlobalData();
  }

  CScript* script_ = nullptr;
};

const char* kProgram = "globalsave int gold = 100;\nlocalsave double d = 1.5;\nglobalsave string name = \"ab\";\n";

TEST_F(GlobalDataTest, TheGlobalVariablesComeBackAtTheResetAndSaveTheSameBytes) {
  Compile({{"Main", kProgram}});
  WriteScript<std::int32_t>(Global("gold"), 7);
  AssignStringCell(Global("name"), "hero");
  SaveGlobalData();
  const Bytes first = FileBytes();
  ASSERT_FALSE(first.empty());
  Reset();
  EXPECT_EQ(ReadScript<std::int32_t>(Global("gold")), 7);
  EXPECT_STREQ(ReadStringCell(Global("name")).GetText(), "hero");
  EXPECT_EQ(ReadScript<double>(Global("d")), 1.5);  // a localsave variable is not kept here
  SaveGlobalData();
  // The whole scrambled file is compared, so the scrambling too must give the same bytes for the
  // same values.
  EXPECT_EQ(FileBytes(), first);
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(GlobalDataTest, OnlyAProgramWithSomethingToKeepWritesTheFile) {
  struct Case {
    const char* text;
    bool writes;
  };
  const Case cases[] = {
      {"int f() { return 1; }\n", false},
      {"static int counter = 0;\n", false},
      {"static globalsave int visits = 3;\n", true},  // file-level only
      {"localsave int x = 1;\n", true},                // program-wide, whatever its class
  };
  for (const Case& c : cases) {
    // The file of an earlier case would make the existence check pass by itself; removing a path
    // that does not exist is not an error.
    std::filesystem::remove(Path());
    Compile({{"Main", c.text}});
    EXPECT_EQ(HasGlobalData(), c.writes) << c.text;
    SaveGlobalData();
    EXPECT_EQ(std::filesystem::exists(Path()), c.writes) << c.text;
  }
}

TEST_F(GlobalDataTest, AFileLevelGlobalVariableSurvivesARestart) {
  Compile({{"Main", "static globalsave int visits = 3;\nvoid Visit() { visits = visits + 4; }\n"}});
  // One visit turns 3 into 7. After the restart 7 can only come from the file, as the new program
  // starts at 3 and Visit is not run again.
  ASSERT_TRUE(script_->RunFunction("Visit"));
  SaveGlobalData();
  // A new program, as the player builds it at the next start.
  Compile({{"Main", "static globalsave int visits = 3;\nvoid Visit() { visits = visits + 4; }\n"}});
  LoadGlobalData();
  CSourceFile* file = nullptr;
  // A file-level variable lives in the table of its source file, not in the program table that
  // Global reads. The walk keeps the last file node it meets, which is enough with the single file
  // Main, and the file's one variable is at index 0.
  WalkScriptTree(
      script_->GetRootFolder(), [](CScriptFolderNode*) {},
      [&](CScriptFileNode* node) { file = static_cast<CSourceFile*>(node); });
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ReadScript<std::int32_t>(file->GetFileVariableTable()[0]), 7);
}

TEST_F(GlobalDataTest, AForeignOrCutFileIsRefusedAndTheVariablesStartAnew) {
  Compile({{"Main", kProgram}});
  // A gold of 7 goes into the payload, so a refused file whose values still leaked in would show 7
  // instead of the initial 100.
  WriteScript<std::int32_t>(Global("gold"), 7);
  SaveGlobalData();
  const Bytes payload = Payload();
  ASSERT_GT(payload.size(), 12u);
  // The first case keeps the payload whole under a wrong key. The other three use the right key
  // and cut the payload, so they get past the unscrambling and must be caught while their contents
  // are read.
  const std::vector<std::pair<Bytes, std::string>> damaged = {
      {payload, "another title"},
      {Bytes(payload.begin(), payload.begin() + 12), g_Scenario->m_KeyTitle.GetText()},  // inside a name
      {Bytes(payload.begin(), payload.begin() + 2), g_Scenario->m_KeyTitle.GetText()},
      {Bytes(payload.begin(), payload.end() - 3), g_Scenario->m_KeyTitle.GetText()},  // inside the values
  };
  for (const auto& [bytes, key] : damaged) {
    WriteScrambled(bytes, key.c_str());
    // Boxes pile up over the rounds, so the count is taken before each reset to show that one
    // damaged file brings exactly one message.
    const std::size_t before = Boxes().Boxes().size();
    Reset();
    ASSERT_EQ(Boxes().Boxes().size(), before + 1) << bytes.size();
    EXPECT_EQ(Boxes().Boxes().back().text, "\"Global.ls\"\nデータファイルが壊れています。");
    EXPECT_EQ(ReadScript<std::int32_t>(Global("gold")), 100) << bytes.size();
    EXPECT_STREQ(ReadStringCell(Global("name")).GetText(), "ab");
  }
  // A missing file is a first run: nothing is said.
  std::filesystem::remove(Path());
  const std::size_t before = Boxes().Boxes().size();
  Reset();
  EXPECT_EQ(Boxes().Boxes().size(), before);
}

// Killed at any write or just before the rename, the old file stays byte
// for byte and reads back; just after the rename the new one is whole.
TEST_F(GlobalDataTest, ASaveKilledAtAnyStepLeavesAWholeFile) {
  Compile({{"Main", kProgram}});
  SaveGlobalData();
  const Bytes old = FileBytes();
  WriteScript<std::int32_t>(Global("gold"), 9);
  // Each round stops the save one write later, with gold at 9 in memory and 100 on disk. The loop
  // ends when the save makes fewer writes than the number asked for, so KillWriterAt reports no
  // kill. The limit of 1000 keeps a kill that succeeds at every number from looping forever.
  for (int write = 1;; ++write) {
    FileFaults faults;
    faults.callAt = FileStep::kWrite;
    faults.callAtWrite = write;
    if (!KillWriterAt(faults, [] { SaveGlobalData(); })) break;
    ASSERT_EQ(FileBytes(), old) << "write " << write;
    ASSERT_LT(write, 1000);
  }
  // Past the last write the save went through: the old file back.
  std::ofstream(Path(), std::ios::binary).write(reinterpret_cast<const char*>(old.data()),
                                                static_cast<std::streamsize>(old.size()));
  FileFaults beforeRename;
  beforeRename.callAt = FileStep::kBeforeRename;
  ASSERT_TRUE(KillWriterAt(beforeRename, [] { SaveGlobalData(); }));
  EXPECT_EQ(FileBytes(), old);
  // Reading the old file back also sets gold in memory to 100, so 9 has to be assigned again
  // before the next save.
  Reset();
  EXPECT_EQ(ReadScript<std::int32_t>(Global("gold")), 100);
  WriteScript<std::int32_t>(Global("gold"), 9);
  FileFaults afterRename;
  afterRename.callAt = FileStep::kAfterRename;
  ASSERT_TRUE(KillWriterAt(afterRename, [] { SaveGlobalData(); }));
  // Here the new file is already in place when the writer dies, so the reset reads 9.
  Reset();
  EXPECT_EQ(ReadScript<std::int32_t>(Global("gold")), 9);
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(GlobalDataTest, AFailingWriteKeepsTheOldFileAndSaysSo) {
  Compile({{"Main", kProgram}});
  SaveGlobalData();
  const Bytes old = FileBytes();
  WriteScript<std::int32_t>(Global("gold"), 9);
  // One fault for each stage of a save: writing, flushing, syncing, renaming and reading the
  // result back. Even a rejected read-back has to leave the old file in place.
  const FileFaults cases[] = {{.failingWrite = 1}, {.failFlush = true}, {.failSync = true},
                              {.failRename = true}, {.corruptReadBack = true}};
  for (const FileFaults& faults : cases) {
    SetFileFaults(faults);
    SaveGlobalData();
    // The fault is lifted before the checks, and the next round starts from a clean setting.
    SetFileFaults({});
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().Boxes().back().text, "\"Global.ls\"\nファイルを開けません。");
    EXPECT_EQ(FileBytes(), old);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      // Calling rfind with position 0 tests for a prefix. Only names starting with Global are
      // counted, so other files in the folder do not matter while a leftover temporary with that
      // prefix would raise the count to 2.
      files += entry.path().filename().string().rfind("Global", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
  }
}

}  // namespace
