// The inn: the command menu's choices and price, the money shortage, the
// save entry, and the rest with its night between two transitions.

#include <filesystem>
#include <fstream>

#include "foundation/platform/Bgm.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/SoundEffects.h"
#include "game/ui/ShopFixture.h"
#include "game/world/Party.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

// Runs ExecuteInn against scripted key answers and checks the windows it showed, its result, and
// what it did to money, life, position, sound and screen. Answer queues one key string for each
// window that will wait, and shown_ and LinesOf give back those windows in order. MakeParty and
// FlatMap add the members or the map a test needs, and TearDown undoes the party before the base
// fixture clears the world.
class InnTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    hero->RecalcStatus();
  }
  // Two more members, the hero first.
  void MakeParty() {
    for (auto& c : others) c = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
    party = new CParty("P");
    hero->SetParty(party, true);
    for (auto& c : others) c->SetParty(party, true);
  }
  void TearDown() override {
    // Everyone leaves the party before the members are destroyed, so it is never left with a
    // member that is gone. Tests that made no party skip this.
    if (party) {
      hero->SetParty(nullptr, true);
      for (auto& c : others) c->SetParty(nullptr, true);
    }
    for (auto& c : others) c.reset();
    ShopTest::TearDown();
  }
  // A w x h map of one ground block per column, loaded as g_Map.
  void FlatMap(int w, int h) {
    MapHeader header;
    header.name = "T";
    header.width = w;
    header.height = h;
    std::vector<CMapCell*> columns;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        columns.push_back(new CMapCell(x, y, 0, 1, Rec<CSurfaceData>(ScenarioTable::Surfaces, 1), 4));
      }
    }
    Bytes bytes;
    ASSERT_TRUE(BuildMapPayload(header, columns, bytes));
    // The payload already holds the columns in serialized form, so the originals can go before the
    // map is read back.
    for (CMapCell* c : columns) delete c;
    CFileStream stream;
    ASSERT_TRUE(OpenOverBytes(dir, bytes, stream));
    g_Map = new CMap();
    CString leading;
    // The payload starts with a string ahead of the map data; it has to be read first or the map
    // would load from the wrong position.
    ASSERT_TRUE(leading.Load(stream) && g_Map->Load(stream));
  }
  CParty* party = nullptr;  // lives until the world objects go
  std::unique_ptr<CChara> others[2];
};

TEST_F(InnTest, NoPriceAndNoSaveOfferOnlyCancel) {
  const std::uint64_t before = PictureChecksum(*g_Screen);
  Answer({"z"});
  EXPECT_EQ(ExecuteInn("", "", -1, 0, 0), 1);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(LinesOf(0), "0/0/0:{111111}どうしますか？\n1/2/0:{111111}戻る\n");
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
  g_ControlledChara = nullptr;
  // Price and save are both on offer here, so the result 0 without a window comes from the missing
  // character alone.
  EXPECT_EQ(ExecuteInn("", "", 10, 1, 0), 0);
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(InnTest, ThePriceIsPerMemberAndShortMoneyIsRefused) {
  MakeParty();
  SetMoney(20);
  Answer({"z", "z", "x"});
  // Three members at 10 each make 30, and the bag holds 20. The answers pick the rest, close the
  // refusal and cancel the menu that comes back.
  EXPECT_EQ(ExecuteInn("", "", 10, 1, 0), 1);
  ASSERT_TRUE(AllAnswered());
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(LinesOf(0),
            "0/0/0:{111111}どうしますか？\n1/2/1:{111111}宿泊\n2/2/0:{444444}30ゴールド\n1/2/2:{111111}セーブ\n"
            "1/2/0:{111111}戻る\n");
  EXPECT_EQ(shown_[0].aligns, "00200");
  EXPECT_EQ(shown_[1].x, 1);
  EXPECT_EQ(shown_[1].y, 8);
  EXPECT_EQ(shown_[1].w, 20);
  EXPECT_EQ(shown_[1].h, 5);
  EXPECT_EQ(LinesOf(1), "0/0/0:{111111}所持金が不足しています。\n");
  EXPECT_EQ(Bag().GetMoney(), 20);
}

TEST_F(InnTest, TheSaveEntryOpensTheSaveMenuAndComesBack) {
  std::vector<std::string> calls;
  SetWorldCallHook([&](const char* name) { calls.push_back(name); });
  // The save entry, the save menu's list left at once, then leaving.
  Answer({"z", "x", "dx"});
  // With price -1 the save entry comes first, so a plain confirm reaches it.
  EXPECT_EQ(ExecuteInn("", "", -1, 1, 0), 1);
  SetWorldCallHook({});
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "RunSaveMenu"), 1);
  ASSERT_TRUE(AllAnswered());
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(shown_[1].x, 1);
  EXPECT_EQ(shown_[1].y, 1);
  EXPECT_EQ(g_InnMenuCursor, 0);
}

TEST_F(InnTest, ARestTakesTheMoneyRestsThePartyAndPassesTheNightInSilence) {
  MakeParty();
  others[0]->Status(kLife) = 0.0f;
  hero->Status(kLife) = 1.0f;
  SetMoney(100);
  // The music and the rest sound, through a mixer that logs its calls.
  CFakeSoundBackend backend;
  backend.waveLengthMs = 1500;
  SetSoundBackend(&backend);
  ASSERT_TRUE(InitSound());
  InitBgm();
  std::filesystem::create_directories(dir.Path() / "SOUND");
  std::ofstream(dir.Path() / "SOUND" / "rest.wav") << "RIFF";
  std::ofstream(dir.Path() / "SOUND" / "song.mid") << "MThd";
  SetSoundScenarioFolder(dir.Path().string());
  PlayBgm("song.mid", true);
  // Drops the calls logged during setup, so the first "free music" found later belongs to the
  // night.
  backend.TakeCalls();
  std::vector<double> flipTimes;
  onFlip_ = [&](const CDib&) {
    // Flips go into the same log as the sound calls, which lets one list prove their order.
    backend.calls.push_back("flip");
    flipTimes.push_back(Clock().Now());
  };
  Answer({"z"});
  EXPECT_EQ(ExecuteInn("", "rest.wav", 10, 1, 0), 1);
  onFlip_ = {};
  EXPECT_EQ(Bag().GetMoney(), 70);
  EXPECT_EQ(others[0]->Status(kLife), 50.0f);
  EXPECT_EQ(hero->Status(kLife), 50.0f);
  // From the music's stop to its new start: 15 frames to black, the whole
  // rest sound, 15 frames back to the map.
  std::vector<std::string> calls = backend.TakeCalls();
  const auto stop = std::find(calls.begin(), calls.end(), "free music");
  const auto resume = std::find(calls.begin(), calls.end(), "play music looping");
  ASSERT_NE(stop, calls.end());
  ASSERT_NE(resume, calls.end());
  std::vector<std::string> night(stop + 1, resume);
  // Load calls are left out; only flips and playback count for the order.
  night.erase(std::remove_if(night.begin(), night.end(), [](const std::string& c) { return c.rfind("load", 0) == 0; }),
              night.end());
  std::vector<std::string> expected(15, "flip");
  expected.push_back("play 0");
  expected.insert(expected.end(), 15, "flip");
  EXPECT_EQ(night, expected);
  ASSERT_GE(flipTimes.size(), 30u);
  // The last 15 flips are the way back to the map. The gap before the first of them must span the
  // 1500 ms sound, so the screen stays black until it ends.
  const std::size_t firstOfDawn = flipTimes.size() - 15;
  EXPECT_GE(flipTimes[firstOfDawn] - flipTimes[firstOfDawn - 1], 1500.0);
  // The backend is a local object, so sound is shut down and the pointer cleared before it goes
  // out of scope.
  ShutdownBgm();
  ShutdownSound();
  SetSoundBackend(nullptr);
}

TEST_F(InnTest, AfterTheNightTheKnockedOutStandOnTheLeadersCellAndTheMapIsShown) {
  FlatMap(4, 4);
  MakeParty();
  ASSERT_TRUE(hero->PutAt(2, 1, -1, 0, 2));
  ASSERT_TRUE(others[0]->PutAt(0, 3, -1, 0, 2));
  others[0]->Status(kLife) = 0.0f;
  // Exactly the price for three members, 3 x 10: having just enough is accepted and leaves 0.
  SetMoney(30);
  // Moves the camera far off the map, so the cell checked below must have been set by the inn.
  g_CameraX = g_CameraY = 5000;
  std::uint64_t last = 0;
  onFlip_ = [&](const CDib& picture) { last = PictureChecksum(picture); };
  Answer({"z"});
  EXPECT_EQ(ExecuteInn("", "", 10, 0, 0), 1);
  onFlip_ = {};
  EXPECT_EQ(Bag().GetMoney(), 0);
  EXPECT_EQ(others[0]->Status(kLife), 50.0f);
  EXPECT_EQ(others[0]->m_X, 2);
  EXPECT_EQ(others[0]->m_Y, 1);
  EXPECT_TRUE(others[0]->IsOnCell());
  EXPECT_EQ(g_CameraCellX, 2);
  EXPECT_EQ(g_CameraCellY, 1);
  // The last frame: the map alone, unanimated, at the hero's cell.
  g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0x123456);
  // Rebuilds the expected frame by hand, black first and then the map from the hero's cell, and
  // compares its checksum with that of the last flip.
  g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0);
  CenterCameraOnCell(2, 1, hero->GetHeightLevel());
  g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  EXPECT_EQ(last, PictureChecksum(*g_Screen));
}

}  // namespace
