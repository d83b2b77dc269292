#include "tools/lib/DemoScripts.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// The whole game in one file. The town's map function makes the party on
// the first visit of a game and, on every visit, puts the townspeople back
// and fills the shop's goods; the field's puts three slimes in it. Map
// functions ask about the player (talk, investigate, the exits) after
// PeekAllMessage and before NormalProcess, which takes the confirm press of
// the frame, and ask about uses after it.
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
  PushString("村人: 東の門を出ると草原だよ。スライムが出るんだ。\n", 0xFFFFFF, 1);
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
  AddBoxItem(1, 4, 2);
  AddBoxItem(1, 1, 1);
  AddBoxItem(1, 2, 10);
  AddBoxMoney(1, 30);
  SetTransit(2, 6, 1, 2);
  started = 1;
}

// Townspeople and slimes are made afresh on every visit: they are not
// registered, so each map load discards them.
void* Townsperson(int id, int x, int y, int dir)
{
  void* person;
  person = CreateChara(id, 1);
  PutChara(person, x, y, -1, dir);
  return person;
}

void Slime(int x, int y)
{
  void* slime;
  slime = CreateChara(3, 2);
  SetCharaGroup(slime, 2);
  PutChara(slime, x, y, -1, 0);
}

mapfunc Town()
{
  void* shopkeeper;
  void* innkeeper;
  void* villager;
  if (started == 0) MakeParty();
  shopkeeper = Townsperson(4, 4, 2, 3);
  innkeeper = Townsperson(5, 8, 2, 3);
  villager = Townsperson(6, 5, 8, 2);
  InitShop();
  AddShopItem(4, 10, 1);
  AddShopItem(7, 40, 1);
  PutPlayer();
  TransitMap(2, 16);
  for (;;) {
    PeekAllMessage();
    if (SpeakChara(shopkeeper, 1)) ExecuteShop("道具屋: いらっしゃい！", 50, 0);
    else if (SpeakChara(innkeeper, 1)) ExecuteInn("宿屋: ひと晩おひとり10ゴールドです。セーブもどうぞ。", "", 10, 1, 0);
    else if (SpeakChara(villager, 1)) TalkToVillager();
    else if (Investigate(9, 8, -1, -1)) OpenItemBox(1);
    // The gate in the east fence.
    if (CheckRect2(11, 6, 11, 6)) {
      SetMap("Field.map");
      SetTransit(2, 8, 1, 2);
      ExitMapFunc();
    }
    NormalProcess(1);
  }
}

// The party arrives in the gap of the bushes, the companion in the nook
// beside the hero: there the slimes can only come at the hero from the
// front, where his sword reaches, one at a time.
mapfunc Field()
{
  PutPlayer();
  PutChara(GetRegistChara(2), 2, 7, -1, 2);
  Slime(7, 8);
  Slime(10, 4);
  Slime(11, 12);
  TransitMap(0, 16);
  for (;;) {
    PeekAllMessage();
    if (CheckRect2(0, 8, 0, 8)) {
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
