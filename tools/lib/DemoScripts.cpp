#include "tools/lib/DemoScripts.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// The whole game in one file. The town's map function makes the party on
// the first visit of a game and, on every visit, puts the townspeople back
// (they are not registered, so each map load discards them) and fills the
// shop's goods. Map functions ask about the player (talk, investigate, the
// exits) after PeekAllMessage and before NormalProcess, which takes the
// confirm press of the frame, and ask about uses after it.
constexpr char kGameScript[] = R"(// The demo game: a town and a field.
globalsave int newGames;
localsave int started;
localsave int casts;

void Say(string text)
{
  ClearWindow();
  PushString(text, 0xFFFFFF, 1);
  Message();
}

void TalkToVillager()
{
  int answer;
  ClearWindow();
  PushString("村人: 東の草原にはスライムが出るよ。\n", 0xFFFFFF, 1);
  PushOption(1);
  PushString("気をつける\n", 0xFFFFFF, 0);
  PushOption(2);
  PushString("平気さ\n", 0xFFFFFF, 0);
  answer = 1;
  Select(0, 1, &answer);
  if (answer == 2) Say("村人: 頼もしいね！");
  else Say("村人: 疲れたら宿屋で休むといいよ。");
}

void MakeParty()
{
  void* hero;
  void* mage;
  newGames = newGames + 1;
  hero = CreateChara(1, 5);
  SetCharaName(hero, "アレン", "アル");
  SetCharaFace(hero, 1);
  mage = CreateChara(2, 5);
  SetCharaName(mage, "リナ", "");
  SetCharaFace(mage, 2);
  RegisterChara(1, hero);
  RegisterChara(2, mage);
  SetCharaGroup(hero, 1);
  SetCharaGroup(mage, 1);
  RegisterParty(1, "アレン一行");
  SetCharaParty(hero, 1);
  SetCharaParty(mage, 1);
  SetCurrentChara(hero);
  GiveCharaMoney(hero, 100);
  GiveCharaItem(hero, 4, 3);
  InitItemBox(1, "宝箱", 50);
  AddBoxItem(1, 5, 1);
  AddBoxItem(1, 6, 1);
  AddBoxItem(1, 7, 1);
  AddBoxMoney(1, 30);
  SetTransit(2, 6, 1, 2);
  started = 1;
}

void* Townsperson(string name, int x, int y, int dir)
{
  void* person;
  person = CreateChara(4, 1);
  SetCharaName(person, name, "");
  PutChara(person, x, y, -1, dir);
  return person;
}

mapfunc Town()
{
  void* shopkeeper;
  void* innkeeper;
  void* villager;
  if (started == 0) MakeParty();
  shopkeeper = Townsperson("道具屋", 4, 2, 3);
  innkeeper = Townsperson("宿屋", 8, 2, 3);
  villager = Townsperson("村人", 5, 8, 2);
  InitShop();
  AddShopItem(4, 10, 1);
  AddShopItem(5, 80, 1);
  PutPlayer();
  TransitMap(2, 16);
  for (;;) {
    PeekAllMessage();
    if (SpeakChara(shopkeeper, 1)) ExecuteShop("道具屋: いらっしゃい！", 50, 0);
    else if (SpeakChara(innkeeper, 1)) ExecuteInn("宿屋: ひと晩おひとり10ゴールドです。", "", 10, 1, 0);
    else if (SpeakChara(villager, 1)) TalkToVillager();
    else if (Investigate(9, 8, -1, -1)) OpenItemBox(1);
    if (CheckRect2(11, 0, 11, 11)) {
      SetMap("Field.map");
      SetTransit(1, 8, 1, 2);
      ExitMapFunc();
    }
    NormalProcess(1);
  }
}

mapfunc Field()
{
  PutPlayer();
  PutRandomChara(3, 2, 2, 2, 3, 3);
  TransitMap(0, 16);
  for (;;) {
    PeekAllMessage();
    if (CheckRect2(0, 0, 0, 15)) {
      SetMap("Start.map");
      SetTransit(10, 6, 1, 0);
      ExitMapFunc();
    }
    NormalProcess(1);
    if (DetectMagicUse(1)) casts = casts + 1;
  }
}
)";

}  // namespace

bool WriteDemoScripts(const std::filesystem::path& dataDir, const char* title) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "lumox-demo-scripts-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  const fs::path sources(pattern);
  bool ok = false;
  {
    std::ofstream out(sources / "Demo.txt", std::ios::binary);
    out << kGameScript;
    out.close();  // the close writes the bytes, so it is part of the check
    ok = !out.fail();
  }
  ok = ok && WriteScriptArchiveFromFolder(sources.string(), "Script", title, (dataDir / "Script.dat").string());
  std::error_code ignored;
  fs::remove_all(sources, ignored);
  return ok;
}
