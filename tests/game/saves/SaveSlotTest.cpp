// The slot files: the head written by hand, the blocks in their order, a
// byte-identical round trip through the reset's empty world, the refusals
// of damaged payloads, and failing writes that must leave the old file whole.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/WallClock.h"
#include "game/kit/DataDir.h"
#include "game/saves/GlobalData.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotLoad.h"
#include "game/world/ItemBoxes.h"
#include "game/world/MapFixture.h"
#include "game/world/NextMap.h"
#include "game/world/Shortcut.h"
#include "scenario/Scenario.h"
#include "script/runtime/Script.h"
#include "support/KilledWriter.h"

namespace {

// Writes the low byte first, whatever the byte order of the machine: 201 becomes C9 00 00 00.
void PutWord(Bytes& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
// The length word does not count the closing zero byte, so a text takes its size plus 5 bytes:
// "Start" takes 10.
void PutText(Bytes& bytes, const std::string& text) {
  PutWord(bytes, static_cast<std::uint32_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}

class SaveSlotTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir.Path().c_str());
    // A fixed clock gives the head the same date and time texts in each save, which the byte
    // comparisons between two saves rely on.
    SetWallClockForTest(MakeLocalTime(2003, 1, 2, 4, 5, 6));
    g_CurrentScript = nullptr;
    FlatMap(3, 3, 1);
    g_Map->m_Name = "Start";
    g_NextMapName = "Start.map";
    ResetWorld();
  }
  // Puts back the globals and hooks the tests change, so that no fault, reset entry or fixed clock
  // reaches the next test. The base class goes last, as it came first in SetUp.
  void TearDown() override {
    SetFileFaults({});
    SetGameResetEntry({});
    SetWallClockForTest(std::nullopt);
    g_NextMapName = "";
    g_ViewFixed = 0;
    g_LightMode = 0;
    g_BackColor = 0;
    g_Arrival = CArrival{};
    MapTest::TearDown();
  }
  // The world as the game-state reset leaves it.
  static void ResetWorld() {
    ClearRegisteredCharas();
    ClearParties();
    ClearGroups();
    ClearItemBoxes();
    ClearCommonShortcuts();
    g_ControlledChara = nullptr;
    // The groups are not left empty: they are rebuilt from the scenario's records, passing over
    // the record with id 0. Relations changed during play are gone after this, so a loaded slot
    // has to bring them back.
    for (auto* g = static_cast<CGroupData*>(ScenarioTableHead(ScenarioTable::Groups)); g;
         g = static_cast<CGroupData*>(g->GetNext())) {
      if (g->GetId() != 0) AddGroupFromRecord(*g);
    }
  }
  std::string SlotPath(int slot) const { return std::string(g_DataDir) + SaveSlotFileName(slot); }
  static Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // The unscrambled payload of a slot file.
  Bytes Payload(int slot) {
    CFileStream stream;
    if (OpenSaveSlot(slot, stream) != SlotOpenResult::kOpened) return {};
    Bytes bytes(static_cast<std::size_t>(stream.GetRemaining()));
    if (!bytes.empty()) stream.Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
  }
  // Loads a payload (re-scrambled with the title) as the load menu does
  // after the reset.
  bool WritePayload(int slot, const Bytes& payload, const char* key = nullptr) {
    CFileStream out;
    return out.OpenReplace(SlotPath(slot).c_str()) && out.Write(payload.data(), static_cast<int>(payload.size())) &&
           out.SaveScrambled(key ? key : g_Scenario->m_KeyTitle.GetText()) && out.Commit();
  }
  // Goes through slot 9, which no test uses for itself, so the slots under test keep their files.
  // The world is reset before the fields are read, because they are read into an empty one.
  bool LoadPayload(const Bytes& payload) {
    if (!WritePayload(9, payload)) return false;
    ResetWorld();
    CFileStream in;
    return OpenSaveSlot(9, in) == SlotOpenResult::kOpened && ReadSlotFields(in);
  }
  // Two registered characters in party 2, boxes, a changed relation, the
  // view fields and common slots; key 3 controlled.
  void MakeGame() {
    ASSERT_TRUE(RegisterParty(2, "P"));
    // The keys leave a gap at 2, so a loader that numbered the characters by position would not
    // bring back key 3.
    for (int key : {1, 3}) {
      CChara* c = Walker();
      ASSERT_TRUE(RegisterChara(key, c));
      c->SetGroup(FindGroup(kFaction1));
      c->SetParty(FindParty(2), true);
    }
    ASSERT_TRUE(CreateItemBox(5, "chest", 10));
    ASSERT_TRUE(CreateItemBox(2, "empty", 3));
    FindGroup(kFaction2)->SetRelation(FindGroup(kFaction1), 0);
    g_ViewDir = 3;
    g_ViewFixed = 1;
    g_LightMode = 2;
    g_BackColor = 0x00102030;
    g_ControlledChara = FindRegisteredChara(3);
  }
};

TEST_F(SaveSlotTest, HeadIsWrittenFieldByFieldAndTheBlocksFollowInOrder) {
  ASSERT_TRUE(WriteSaveSlot(0));
  Bytes expected;
  PutWord(expected, 201);
  PutText(expected, "01/02/03");
  PutText(expected, "04:05:06");
  PutText(expected, "Start");
  // With nobody controlled the leader is written as "-" and the level after it as 0.
  PutText(expected, "-");
  PutWord(expected, 0);
  PutText(expected, "Start.map");
  // From here come the direction word, one byte, the light mode word and one more word, 13 bytes
  // in all. The damage test below reaches the light mode 5 bytes past the direction for this
  // reason.
  PutWord(expected, 0);
  expected.push_back(0);
  PutWord(expected, 0);
  PutWord(expected, 0);
  // The blocks come from the game's own savers, run on the same unchanged world. This pins their
  // order and their place after the head, not their inner layout.
  const Bytes blocks = SaveToBytes([](CFileStream& s) {
    return SaveItemBoxes(s) && SaveGroups(s) && SaveRegisteredCharas(s) && SaveParties(s);
  });
  expected.insert(expected.end(), blocks.begin(), blocks.end());
  PutWord(expected, 0);                                // nobody controlled
  for (int i = 0; i < 20; ++i) PutWord(expected, 0);   // ten empty common slots
  EXPECT_EQ(Payload(0), expected);

  CSaveSlotHead head;
  ASSERT_TRUE(ReadSaveSlotHead(0, head));
  EXPECT_STREQ(head.date.GetText(), "01/02/03");
  EXPECT_STREQ(head.leader.GetText(), "-");
  EXPECT_EQ(head.level, 0);
}

TEST_F(SaveSlotTest, ASavedGameLoadsIntoTheEmptyWorldAndSavesTheSameBytes) {
  MakeGame();
  // Taken before the load, since the reset clears the registered characters; afterwards the
  // character has to be looked up again by its key.
  const int level = g_ControlledChara->GetLevel();
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes first = Payload(0);
  ASSERT_FALSE(first.empty());

  ASSERT_TRUE(LoadPayload(first));
  CChara* controlled = FindRegisteredChara(3);
  ASSERT_NE(controlled, nullptr);
  EXPECT_EQ(g_ControlledChara, controlled);
  EXPECT_EQ(g_Arrival.x, controlled->m_X);
  EXPECT_EQ(g_Arrival.y, controlled->m_Y);
  EXPECT_EQ(g_Arrival.level, controlled->GetHeightLevel());
  EXPECT_EQ(g_Arrival.direction, controlled->m_Variant);
  EXPECT_EQ(controlled->GetLevel(), level);
  EXPECT_STREQ(g_NextMapName.GetText(), "Start.map");
  EXPECT_EQ(g_ViewDir, 3);
  EXPECT_EQ(g_ViewFixed, 1);
  EXPECT_EQ(g_LightMode, 2);
  EXPECT_EQ(g_BackColor, 0x00102030);

  // Saving the loaded world again catches what the checks above do not name, such as boxes,
  // relations and party members: a value lost or reordered in loading changes the bytes.
  ASSERT_TRUE(WriteSaveSlot(1));
  EXPECT_EQ(Payload(1), first);
}

TEST_F(SaveSlotTest, DamagedPayloadsAreRefusedAndSafeOddValuesAreRead) {
  MakeGame();
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes good = Payload(0);
  // Every strict prefix is refused.
  for (std::size_t cut : {good.size() - 1, good.size() - 40, std::size_t{60}, std::size_t{30}}) {
    EXPECT_FALSE(LoadPayload(Bytes(good.begin(), good.begin() + static_cast<long>(cut)))) << cut;
  }
  // A place length of -1 and of 0x7FFFFFFF.
  const std::size_t place = 4 + 13 + 13;
  for (std::uint32_t length : {0xFFFFFFFFu, 0x7FFFFFFFu}) {
    Bytes bad = good;
    for (int i = 0; i < 4; ++i) bad[place + i] = static_cast<unsigned char>(length >> (8 * i));
    EXPECT_FALSE(LoadPayload(bad)) << length;
  }
  // Trailing bytes are no error; view direction 6 reads as 2, light mode 9
  // as 2 and -3 as 0.
  const std::size_t leader = place + 10;
  // Steps over the leader text, the 4-byte level and the 14 bytes of "Start.map". The low byte of
  // the leader's length serves as the whole length, which holds for names under 256 bytes.
  const std::size_t view = leader + 4 + good[leader] + 1 + 4 + 14;
  // MakeGame set the direction to 3, so this checks the computed offset before bytes are changed
  // there. A change of layout stops the test here.
  ASSERT_EQ(good[view], 3);
  for (auto [light, expected] : {std::pair{9, 2}, std::pair{-3, 0}}) {
    Bytes odd = good;
    odd.push_back(0x55);
    odd[view] = 6;
    // The cast to unsigned makes -3 the bytes FD FF FF FF, low byte first.
    for (int i = 0; i < 4; ++i) odd[view + 5 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(light) >> (8 * i));
    ASSERT_TRUE(LoadPayload(odd)) << light;
    EXPECT_EQ(g_ViewDir, 2);
    EXPECT_EQ(g_LightMode, expected);
  }
}

// Single-bit flips over the whole payload: each either loads, after which a
// save succeeds, or is refused; the sanitizer build watches the memory.
TEST_F(SaveSlotTest, FlippedBitsEitherLoadOrAreRefused) {
  MakeGame();
  CreateItemBox(7, "more", 4);
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes good = Payload(0);
  const std::size_t bits = good.size() * 8;
  int loaded = 0, refused = 0;
  for (int n = 0; n < 2000; ++n) {
    // The prime step spreads the 2000 flips over the payload, and they are the same in each run,
    // so a reported bit can be tried again. Bit 13, for example, is byte 1 with mask 0x20.
    const std::size_t bit = (static_cast<std::size_t>(n) * 7919u) % bits;
    Bytes bad = good;
    bad[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    // The damaged payload is scrambled afresh with the right title, so the flip reaches the field
    // readers and is not stopped when the slot is opened.
    if (LoadPayload(bad)) {
      ++loaded;
      ASSERT_TRUE(WriteSaveSlot(1)) << bit;
    } else {
      ++refused;
    }
  }
  // Both outcomes must turn up, or the loop would have tried one side alone.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(SaveSlotTest, ForeignAndMissingSlotsHaveNoHead) {
  CSaveSlotHead head;
  EXPECT_FALSE(ReadSaveSlotHead(0, head));
  {
    CFileStream out;
    ASSERT_TRUE(out.OpenReplace(SlotPath(0).c_str()));
    ASSERT_TRUE(out.WriteInt(201));
    // The first word is the one a real slot has, so it is the key that makes this slot foreign.
    ASSERT_TRUE(out.SaveScrambled("another title"));
    ASSERT_TRUE(out.Commit());
  }
  CFileStream in;
  EXPECT_NE(OpenSaveSlot(0, in), SlotOpenResult::kOpened);
  EXPECT_FALSE(ReadSaveSlotHead(0, head));
}

TEST_F(SaveSlotTest, AFailingStepOfTheWriteKeepsTheOldSlotWhole) {
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes old = FileBytes(SlotPath(0));
  // The world now differs from the saved one, so any part of the new save that reached the slot
  // would show in its bytes.
  MakeGame();
  const FileFaults cases[] = {{.failingWrite = 2}, {.failFlush = true}, {.failSync = true},
                              {.failRename = true}, {.corruptReadBack = true}};
  for (const FileFaults& faults : cases) {
    // Counted anew for each fault, so that each failed save must add exactly one message.
    const std::size_t before = Boxes().Boxes().size();
    SetFileFaults(faults);
    EXPECT_FALSE(WriteSaveSlot(0));
    SetFileFaults({});
    ASSERT_EQ(Boxes().Boxes().size(), before + 1);
    EXPECT_EQ(Boxes().Boxes().back().text, "\"Local0000.ls\"\nファイルを開けません。");
    EXPECT_EQ(FileBytes(SlotPath(0)), old);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      // Searching backwards from position 0 can match at the start of the name alone, so this is a
      // prefix test. A second file beginning with "Local" left behind by the failed save would
      // make the count 2.
      files += entry.path().filename().string().rfind("Local", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
  }
}

// A save killed at any write, or just before the rename, leaves the old slot
// byte for byte; killed just after the rename, the new one whole. Either
// way the slot lists and loads.
TEST_F(SaveSlotTest, ASaveKilledAtAnyStepLeavesAWholeSlot) {
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes old = FileBytes(SlotPath(0));
  MakeGame();
  // Slot 1 receives the same game undisturbed and supplies the payload expected once the rename
  // has happened.
  ASSERT_TRUE(WriteSaveSlot(1));
  const Bytes fresh = Payload(1);
  auto save = [] { WriteSaveSlot(0); };
  int writes = 0;
  // Kills the save at write 1, then 2, and so on. When the number passes the last write nothing is
  // killed and the loop ends, with the count of writes in the counter.
  for (;; ++writes) {
    FileFaults faults;
    faults.callAt = FileStep::kWrite;
    faults.callAtWrite = writes + 1;
    if (!KillWriterAt(faults, save)) break;
    ASSERT_EQ(FileBytes(SlotPath(0)), old) << "write " << writes + 1;
  }
  // Makes sure the loop really killed many saves; ending at once would otherwise pass.
  EXPECT_GT(writes, 100);
  // Past the last write the save went through: the old slot back.
  std::ofstream(SlotPath(0), std::ios::binary).write(reinterpret_cast<const char*>(old.data()),
                                                      static_cast<std::streamsize>(old.size()));
  FileFaults beforeRename;
  beforeRename.callAt = FileStep::kBeforeRename;
  ASSERT_TRUE(KillWriterAt(beforeRename, save));
  EXPECT_EQ(FileBytes(SlotPath(0)), old);
  CSaveSlotHead head;
  ASSERT_TRUE(ReadSaveSlotHead(0, head));
  // The old slot was saved with nobody controlled, so "-" tells it from the new one, which has a
  // leader.
  EXPECT_STREQ(head.leader.GetText(), "-");
  FileFaults afterRename;
  afterRename.callAt = FileStep::kAfterRename;
  ASSERT_TRUE(KillWriterAt(afterRename, save));
  EXPECT_EQ(Payload(0), fresh);
  ResetWorld();
  CFileStream in;
  ASSERT_EQ(OpenSaveSlot(0, in), SlotOpenResult::kOpened);
  EXPECT_TRUE(ReadSlotFields(in));
  EXPECT_EQ(g_ControlledChara, FindRegisteredChara(3));
}

TEST_F(SaveSlotTest, LoadingASlotResetsReadsAndThrowsByItsResult) {
  MakeGame();
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes good = Payload(0);
  ASSERT_TRUE(WritePayload(2, good, "another title"));
  // The title is right but the last 10 bytes are missing, so the slot opens and fails while its
  // fields are read.
  ASSERT_TRUE(WritePayload(3, Bytes(good.begin(), good.end() - 10)));
  int resets = 0;
  SetGameResetEntry([&] {
    ++resets;
    ResetWorld();
  });
  // A successful load leaves by throwing, so statements after such a call would not run.
  EXPECT_THROW(LoadSaveSlot(0), CLoadHandler);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(g_ControlledChara, FindRegisteredChara(3));
  EXPECT_TRUE(Boxes().Boxes().empty());

  // Neither a missing nor a foreign slot touches the game.
  CChara* controlled = g_ControlledChara;
  struct Case {
    int slot;
    const char* message;
  };
  for (const Case& c : {Case{1, "\"Local0001.ls\"\nファイルを開けません。"},
                        Case{2, "\"Local0002.ls\"\nデータファイルが壊れています。"}}) {
    // Here the call returns normally after its message, and the reset count stays at 1: the slot
    // is opened before the reset is run.
    EXPECT_NO_THROW(LoadSaveSlot(c.slot));
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().Boxes().back().text, c.message);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(g_ControlledChara, controlled);
  }
  // A cut slot is found only after the reset: back to the title.
  EXPECT_THROW(LoadSaveSlot(3), CInitHandler);
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(Boxes().Boxes().back().text, "\"Local0003.ls\"\nデータファイルが壊れています。");
}

TEST_F(SaveSlotTest, WithoutAProgramNothingGlobalIsWritten) {
  EXPECT_FALSE(HasGlobalData());
  // SetUp left the current script null, so this must neither create the file nor show a message.
  SaveGlobalData();
  EXPECT_FALSE(std::filesystem::exists(std::string(g_DataDir) + kGlobalDataFileName));
  EXPECT_TRUE(Boxes().Boxes().empty());
}

}  // namespace
