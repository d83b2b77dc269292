// Every row of the world's built-ins, called by a compiled script in a small
// world (WorldScriptRig.h), gives the result its rules ask for there. Each
// case is a few statements that append what the row gave, and what the
// getters tell afterwards, to the text "got"; a fresh world is made for each
// case. What no getter shows is checked on the world itself. The rows' own
// edge cases stay with their own tests.

#include <SDL.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "WorldScriptRig.h"
#include "game/kit/MessageWindow.h"
#include "game/world/CharaRef.h"
#include "game/world/Group.h"
#include "game/world/ItemBag.h"
#include "game/world/MapCharas.h"
#include "game/world/NextMap.h"
#include "game/world/Party.h"
#include "game/world/ShopItems.h"
#include "game/world/StatusWindow.h"

namespace {

// The script text placed before the cases. Is, Fs and Ss each append a value and one space to
// "got", which is why expected texts end in a space. Pos, Surface and Object first set their
// outputs to -5, so a -5 in the result means the built-in left that output alone: a failed Surface
// gives "0 -5 -5 -5 -5 ". Who turns a pointer into a name and tests for none first, so a "c" that
// was never assigned is reported as "none".
constexpr char kHelpers[] = R"(
string got; void* c; int x; int y; int h; int b; int g; int t; int v; int n; int l;
void Is(int value) { got = got + FormInt("%d ", value); }
void Fs(float value) { got = got + FormFloat("%g ", value); }
void Ss(string value) { got = got + value + " "; }
string Who(void* p) {
  if (p == none) return "none";
  if (p == hero) return "hero";
  if (p == mate) return "mate";
  if (p == monster) return "monster";
  if (p == c) return "c";
  return "other";
}
void Pos(void* p) { x = -5; y = -5; h = -5; GetCharaPos(p, &x, &y, &h); Is(x); Is(y); Is(h); }
void Surface(int px, int py) {
  b = -5; g = -5; t = -5; v = -5;
  Is(GetSurface(px, py, -1, &b, &g, &t, &v)); Is(b); Is(g); Is(t); Is(v);
}
void Object(int px, int py) {
  b = -5; g = -5; t = -5; v = -5;
  Is(GetObject(px, py, -1, &b, &g, &t, &v)); Is(b); Is(g); Is(t); Is(v);
}
)";

// What a check sees of the world after the case ran.
struct CWorldView {
  CChara* hero;
  CChara* mate;
  CChara* monster;
  // The script's global of the same name, meaningful only in cases that assign it.
  CChara* c;
  // Frames the rig has recorded by the time the case has ended; the checks use it to tell whether
  // a built-in drew and waited.
  std::size_t flips;
};

// One case of the table. A case passes when its text matches, no message box appeared and its
// check, if it has one, is content.
struct RowCase {
  // Used only to label failures. The generated function is named after the case's index, so this
  // number need not follow the position in the table.
  int row;
  // Becomes the body of a void script function, so it must hold complete statements. Adjacent
  // string literals join without a space or newline between them.
  const char* code;
  // Compared exactly, trailing space included. It is empty for built-ins that return nothing and
  // are judged by the check alone.
  const char* expected;
  // Runs while the case's world still exists, so it may follow the pointers it is given and read
  // the globals. An empty function means the text says enough.
  std::function<void(const CWorldView&)> check = {};
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;  // pressed again and again while the case runs
};

// Many cases pair an accepted call with refused ones, and read the state back to show that a
// refusal changed nothing. In row 121 the hero holds two of item 3: taking five gives 0 and leaves
// 2, then taking two gives 1 and leaves 0, hence "0 2 1 0 ". Row 109 starts the selection at index
// 1, so confirming at once returns the second option's value, 20. Row 135 writes the float 1.0 and
// reads it as an int; both views share one cell, so the result is the bit pattern 0x3F800000, or
// 1065353216. Cases with a key open something that waits for input and would not end without it.
std::vector<RowCase> Cases() {
  return {
      {2, "ShowCompass();", "",
       [](const CWorldView&) {
         // The compass window's frame at tiles (0, 26): the colour of the
         // rig's top-left border tile (skin column 2, row 0).
         EXPECT_EQ(g_Screen->Row(26 * 16 + 1)[1] & 0xFFFFFF, 0x100000u * 3 + 0x1000u * 1);
       }},
      // The party of two in the small status window: 2 x 2 + 2 tiles high.
      {3, "ShowMiniStatus();", "",
       [](const CWorldView&) {
         // Two members take two tiles each, and two more go to the rest of the window: 2 x 2 + 2 =
         // 6. A different party size in the rig would change this number.
         EXPECT_EQ(g_StatusWindow.GetHeight(), 6);
         EXPECT_EQ(std::make_pair(g_StatusWindow.GetX(), g_StatusWindow.GetY()), std::make_pair(32, 22));
       }},
      // The load menu and the settings dialog, each cancelled at once.
      {40, "LoadMenu(2, 3);", "", {}, SDL_SCANCODE_X},
      {41, "OptionMenu(2, 3);", "", {}, SDL_SCANCODE_X},
      {47, "c = CreateChara(1, 3); Is(c != none); Is(GetCharaLevel(c)); Is(GetCharaLevel(CreateChara(1, 99)));"
           "Is(CreateChara(9, 1) == none); Is(CreateChara(0, 1) == none);",
       "1 3 10 1 1 "},
      {48, "c = CreateChara(1, 1); Is(RegisterChara(3, c)); Is(RegisterChara(3, monster)); Is(RegisterChara(0, monster));"
           "Ss(Who(GetRegistChara(3)));",
       "1 0 0 c ",
       [](const CWorldView& w) { EXPECT_FALSE(w.monster->IsRegistered()); }},
      {49, "Ss(Who(GetRegistChara(1))); Ss(Who(GetRegistChara(2))); Ss(Who(GetRegistChara(5)));", "hero mate none "},
      {50, "SetCharaName(mate, \"Bo\", \"\"); Ss(GetCharaName(mate, 0)); Ss(GetCharaName(mate, 1));"
           "SetCharaName(mate, \"Bob\", \"B\"); Ss(GetCharaName(mate, 0)); Ss(GetCharaName(mate, 1));",
       "Bo Bo Bob B "},
      {51, "SetCharaFace(mate, 7);", "", [](const CWorldView& w) { EXPECT_EQ(w.mate->GetFace(), 7); }},
      {52, "SetCharaGroup(monster, 1); SetCharaGroup(mate, 9);", "",
       [](const CWorldView& w) {
         EXPECT_EQ(w.monster->GetGroup(), FindGroup(1));
         // There is no group 9, and the mate ends up with no group at all: an unknown key clears
         // the old group where it might have been expected to keep it.
         EXPECT_EQ(w.mate->GetGroup(), nullptr);
       }},
      // Key 0 is no key at all (nothing changes); key 9 names no party (none).
      {53, "SetCharaParty(hero, 0); SetCharaParty(mate, 9); c = CreateChara(1, 1); SetCharaParty(c, 1);", "",
       [](const CWorldView& w) {
         EXPECT_EQ(w.hero->GetParty(), FindParty(1));
         EXPECT_EQ(w.mate->GetParty(), nullptr);
         // Key 1 does name a party, yet the newly created character is not taken into it.
         EXPECT_EQ(w.c->GetParty(), nullptr);
         // The party began with two. The mate left through the unknown key and the new character
         // did not join, so only the hero is counted.
         EXPECT_EQ(FindParty(1)->CountMembers(), 1);
       }},
      {54, "Ss(Who(GetCurrentChara()));", "hero "},
      {55, "Is(SetCurrentChara(mate)); Ss(Who(GetCurrentChara())); Is(SetCurrentChara(monster));"
           "c = CreateChara(1, 1); Is(SetCurrentChara(c)); Ss(Who(GetCurrentChara()));",
       "1 mate 0 0 mate "},
      {56, "Is(PutChara(mate, 5, 5, -1, 1)); Pos(mate); Is(GetCharaDir(mate)); Is(PutChara(mate, 20, 5, -1, 1));",
       "1 5 5 1 1 0 "},
      {57, "SetTransit(6, 6, -1, 3); Is(PutPlayer()); Pos(hero); Is(GetCharaDir(hero)); Pos(mate);",
       "1 6 6 1 3 6 6 1 ",
       [](const CWorldView&) {
         // Placing the player brings the camera along: its cell becomes the hero's new cell. The
         // text shows the mate on that same cell, so the follower is moved too.
         EXPECT_EQ(g_CameraCellX, 6);
         EXPECT_EQ(g_CameraCellY, 6);
       }},
      {58, "Is(RegisterParty(2, \"Q\")); Is(RegisterParty(2, \"R\")); Is(RegisterParty(0, \"S\"));", "1 0 0 "},
      {59, "SetMap(\"Field.map\");", "",
       [](const CWorldView&) { EXPECT_STREQ(g_NextMapName.GetText(), "Field.map"); }},
      {60, "Is(SetGroupRelation(1, 2, 3, 1)); Is(SetGroupRelation(1, 2, 0, 0)); Is(SetGroupRelation(1, 9, 1, 1));",
       "0 1 0 ",
       [](const CWorldView&) {
         // The first call, with relation 3, and the last, with the unknown group 9, are refused.
         // The middle one sets 0 from group 1 towards group 2.
         EXPECT_EQ(FindGroup(1)->GetRelation(FindGroup(2)), 0);
         // The opposite direction is not 0, so with a last argument of 0 the accepted call changed
         // one side only. Relations are kept per direction and have to be read from both groups.
         EXPECT_EQ(FindGroup(2)->GetRelation(FindGroup(1)), 2);
       }},
      {61, "Randomize(5); Is(PutRandomChara(2, 2, 1, 1, 3, 3)); Is(PutRandomChara(9, 2, 1, 1, 3, 3));", "3 0 ",
       [](const CWorldView&) {
         // Counts by walking the map's linked list, which holds everyone on the map and not just
         // the new arrivals.
         int count = 0;
         for (CCharaRef* e = g_MapCharas; e; e = e->Next()) ++count;
         // The first call reports three placed and the second, with an unknown first key, none.
         // Together with the hero, the mate and the monster that makes 3 + 3 = 6.
         EXPECT_EQ(count, 6);
       }},
      {62, "SetTransit(-1, -1, -1, -1); Is(PutPlayer()); Pos(hero); Is(GetCharaDir(hero));", "1 2 2 1 0 "},
      {63, "TransitMap(2, 3);", "", [](const CWorldView& w) { EXPECT_EQ(w.flips, 3u); }},
      {66, "FreezeChara(monster, 1); FreezeChara(mate, 0);", "",
       [](const CWorldView& w) {
         // A nonzero flag freezes and zero does not; the mate's call shows that naming a character
         // is not enough to freeze it.
         EXPECT_TRUE(w.monster->IsFrozen());
         EXPECT_FALSE(w.mate->IsFrozen());
       }},
      // OK is not pressed: nobody is spoken to or investigated.
      {67, "Is(SpeakChara(mate, 1));", "0 "},
      {68, "Is(AddShopItem(3, 5, 1)); InitShop();", "1 ", [](const CWorldView&) { EXPECT_EQ(g_ShopItems, nullptr); }},
      {69, "InitShop(); Is(AddShopItem(3, 5, 2)); Is(AddShopItem(0, 5, 1)); Is(AddShopItem(99, 5, 1));"
           "Is(AddShopItem(3, 5, 0));",
       "1 0 0 0 ",
       [](const CWorldView&) {
         // Has to be fatal, because the next line follows the pointer. It leaves only this lambda,
         // and the test's loop picks the failure up afterwards.
         ASSERT_NE(g_ShopItems, nullptr);
         // A single entry remains: item 0, item 99 and a last argument of 0 were each refused
         // without adding a node to the list.
         EXPECT_EQ(g_ShopItems->GetNext(), nullptr);
       }},
      // The counters, left with cancel at once.
      {70, "Is(ExecuteShop(\"hi\", 50, 0));", "1 ", {}, SDL_SCANCODE_X},
      {71, "Is(ExecuteInn(\"hi\", \"\", -1, 0, 0));", "1 ", {}, SDL_SCANCODE_X},
      {72, "Is(Investigate(3, 2, -1, -1));", "0 "},
      {73, "Is(CheckPos2(2, 2)); Is(CheckPos2(3, 2));", "1 0 "},
      {74, "Is(CheckPos3(2, 2, 1)); Is(CheckPos3(2, 2, 0)); Is(CheckPos3(-1, -1, -1));", "1 0 1 "},
      {75, "Is(CheckRect2(5, 5, 2, 2)); Is(CheckRect2(3, 3, 9, 9));", "1 0 "},
      {76, "Is(CheckRect3(0, 0, 1, 9, 9, 1)); Is(CheckRect3(0, 0, 2, 9, 9, 3));", "1 0 "},
      {77, "x = -5; y = -5; h = -5; GetCharaPos(monster, &x, (int*)0, &h); Is(x); Is(y); Is(h);", "7 -5 1 "},
      {78, "Is(GetCharaDir(monster));", "2 "},
      {79, "SetCharaDir(monster, 5); Is(GetCharaDir(monster)); SetCharaDir(monster, 1); Is(GetCharaDir(monster));",
       "5 1 "},
      {80, "RenderMap(0);", "", [](const CWorldView& w) { EXPECT_EQ(w.flips, 0u); }},
      {81, "Surface(2, 2); Surface(20, 2);", "1 0 0 1 4 0 -5 -5 -5 -5 "},
      {82, "Is(SetSurface(4, 4, 1, 0, 2, 4, 1)); Surface(4, 4); Is(SetSurface(40, 4, 1, 0, 2, 4, 1));",
       "1 1 0 0 2 4 0 "},
      {83, "ReplaceSurface(5, 5, 1, 0); Surface(5, 5); ReplaceSurface(6, 6, 9, 1); Surface(6, 6);",
       "0 -5 -5 -5 -5 1 0 0 1 4 "},
            // An object placed at level 1, on the column's one block.
      {84, "Object(4, 4); Is(SetObject(4, 4, 1, 1, 4, 0)); Object(4, 4);", "0 -5 -5 -5 -5 1 1 1 0 1 4 "},
      {85, "Is(SetObject(4, 4, 1, 1, 4, 0)); Is(SetObject(40, 4, 1, 1, 4, 0)); Is(SetObject(5, 5, 1, 0, 4, 0));"
           "Object(4, 4);",
       "1 0 0 1 1 0 1 4 "},
      {86, "SetObject(4, 4, 1, 1, 4, 0); ReplaceObject(4, 4, 1, 0); Object(4, 4);", "0 -5 -5 -5 -5 "},
      {87, "l = -5; Ss(Who(GetMapChara(7, 7, -1, &l))); Is(l); l = -5; Ss(Who(GetMapChara(8, 8, -1, &l))); Is(l);",
       "monster 1 none -5 "},
      {88, "SetChipEffect(2, 2, 8, 0); SetChipEffect(3, 3, 8, 0); SetChipEffect(3, 3, 8, 1);", "",
       [](const CWorldView&) {
         // A last argument of 0 sets the effect bit, the reverse of what one might expect from a
         // flag. Only bit 8 is looked at, so other effects on the cell do not matter.
         EXPECT_EQ(g_Map->GetColumn(2, 2)->m_EffectBits & 8u, 8u);
         // The bit was set by the second call and cleared by the third, whose last argument is 1.
         EXPECT_EQ(g_Map->GetColumn(3, 3)->m_EffectBits & 8u, 0u);
       }},
      {89, "SetLightMode(7);", "", [](const CWorldView&) { EXPECT_EQ(g_LightMode, 2); }},
      {90, "SetRenderDir(5);", "", [](const CWorldView&) { EXPECT_EQ(g_ViewDir, 1); }},
      {91, "FixRenderDir(1);", "", [](const CWorldView&) { EXPECT_EQ(g_ViewFixed, 1); }},
      {92, "SetRenderCenter((float)2.9, (float)-0.5, (float)1.0);", "",
       [](const CWorldView&) {
         // Fractions are cut off, not rounded: 2.9 becomes cell 2.
         EXPECT_EQ(g_CameraCellX, 2);
         // Cutting goes towards zero, so -0.5 becomes 0; rounding down would give -1 and put the
         // camera outside the map.
         EXPECT_EQ(g_CameraCellY, 0);
         EXPECT_EQ(g_CameraCellLevel, 1);
       }},
      {93, "MoveRenderCenter((float)5.0, (float)5.0, (float)1.0, 0, 0);", "",
       [](const CWorldView& w) { EXPECT_EQ(w.flips, 1u); }},
      {94, "Is(PushCharaAnim(monster, -1, 0, 1)); Is(PushCharaAnim(monster, -1, 10, 1)); Is(PushCharaAnim(monster, 0, 1, 3));",
       "0 1 0 "},
      {95, "PlayAnimation(2, 0); PlayAnimation(0, 0);", "", [](const CWorldView& w) { EXPECT_EQ(w.flips, 2u); }},
      {96, "PushCharaAnim(monster, -1, 4, 1); WaitCharaAnim(monster, 0); WaitCharaAnim(mate, 0);", "",
       [](const CWorldView& w) {
         // The animation is pushed with 4, so waiting for it must present at least four frames.
         // The bound is a lower one, which leaves room for frames on top of the animation's own.
         EXPECT_GE(w.flips, 4u);
         // The wait may return only when the animation has run out, so the monster has to be idle
         // by now.
         EXPECT_TRUE(w.monster->IsIdle());
       }},
      {97, "WaitAllAnim(0);", "", [](const CWorldView& w) { EXPECT_EQ(w.flips, 0u); }},
      {98, "SetBackColor(-1);", "", [](const CWorldView&) { EXPECT_EQ(g_BackColor, -1); }},
      {99, "InitWindow(1, 2, 3, 4, 0);", "",
       [](const CWorldView&) {
         EXPECT_EQ(g_ScriptWindow.GetX(), 1);
         EXPECT_EQ(g_ScriptWindow.GetHeight(), 4);
         // The last argument of InitWindow is the style; 0 differs from the 3 that a reset gives,
         // so the two cases cannot be mistaken for each other.
         EXPECT_EQ(g_ScriptWindow.GetStyle(), 0);
       }},
      {100, "InitWindow(1, 2, 3, 4, 0); ResetWindow();", "",
       [](const CWorldView&) {
         // InitWindow ran first with other values for each property checked here, so these can
         // only come from the reset: x from 1 to 9, y from 2 to 23, width from 3 to 20 and style
         // from 0 to 3.
         EXPECT_EQ(g_ScriptWindow.GetX(), 9);
         EXPECT_EQ(g_ScriptWindow.GetY(), 23);
         EXPECT_EQ(g_ScriptWindow.GetWidth(), 20);
         EXPECT_EQ(g_ScriptWindow.GetStyle(), 3);
       }},
      {101, "ResetWindow(); PushString(\"a\", 0, 0); ClearWindow();", "",
       [](const CWorldView&) { EXPECT_TRUE(g_ScriptWindow.Lines().empty()); }},
      {102, "ResetWindow(); SetWindowWrap(0);", "", [](const CWorldView&) { EXPECT_FALSE(g_ScriptWindow.wrap); }},
      {103, "ResetWindow(); SetWindowAlign(5); PushString(\"a\", 0, 0);", "",
       [](const CWorldView&) { EXPECT_EQ(g_ScriptWindow.Lines().back()->align, 2); }},
      {104, "ResetWindow(); SetWindowIndent(99); PushString(\"a\", 0, 0);", "",
       [](const CWorldView&) { EXPECT_EQ(g_ScriptWindow.Lines().back()->indent, 38); }},
      {105, "ResetWindow(); PushString(\"a\", 0, 0); SetWindowGraph(3, 0, 0, 1, 2);", "",
       [](const CWorldView&) { EXPECT_EQ(g_ScriptWindow.Lines().back()->graph->length, 3); }},
      {106, "ResetWindow(); PushOption(42);", "",
       [](const CWorldView&) { EXPECT_EQ(g_ScriptWindow.Lines().back()->value, 42); }},
      {107, "ResetWindow(); PushString(\"%d\", 0, 0);", "",
       [](const CWorldView&) { EXPECT_EQ(LineText(*g_ScriptWindow.Lines().back()), "%d"); }},
      {108, "ResetWindow(); Is(Message());", "1 ", {}, SDL_SCANCODE_Z},
      {109, "ResetWindow(); PushOption(10); PushString(\"a\", 0, 0); PushOption(20); PushString(\"b\", 0, 0);"
            "v = -5; Is(Select(1, -1, &v)); Is(v);",
       "1 20 ", {}, SDL_SCANCODE_Z},
      {110, "ResetWindow(); Is(InputNumber(5, -1));", "5 ", {}, SDL_SCANCODE_RETURN},
      {111, "Is(DrawItem(2, 3, 99)); Is(DrawItem(2, 3, 0));", "0 0 "},
      {112, "Is(DrawFace(2, 3, 0));", "0 "},
      {113, "Is(InitItemBox(1, \"x\", 5)); Is(InitItemBox(2, \"Chest\", 5));", "0 1 "},
      {114, "Is(OpenItemBox(1)); Is(OpenItemBox(9));", "1 0 ", {}, SDL_SCANCODE_X},
      {115, "Is(AddBoxItem(1, 3, 2)); Is(AddBoxItem(1, 99, 1)); Is(AddBoxItem(7, 3, 1));", "1 0 0 ",
       [](const CWorldView&) { EXPECT_EQ(FindItemBox(1)->Count(Rec<CItemData>(ScenarioTable::Items, 3)), 3); }},
      {116, "Is(AddBoxMoney(1, 30)); Is(AddBoxMoney(1, 0));", "1 0 ",
       [](const CWorldView&) { EXPECT_EQ(FindItemBox(1)->GetMoney(), 30); }},
      {117, "Is(GiveCharaItem(mate, 3, 4)); Is(GiveCharaItem(mate, 99, 1)); Is(GetCharaItem(mate, 3));", "1 0 4 "},
      {118, "Is(GiveCharaMoney(mate, 7)); Is(GiveCharaMoney(mate, 0)); Is(GetCharaMoney(mate));", "1 0 7 "},
      {119, "Is(GetCharaItem(hero, 3)); Is(GetCharaItem(mate, 3)); Is(GetCharaItem(hero, 99));", "2 0 0 "},
      {120, "Is(GetCharaMoney(hero)); Is(GetCharaMoney(monster));", "50 0 "},
      {121, "Is(TakeCharaItem(hero, 3, 5)); Is(GetCharaItem(hero, 3)); Is(TakeCharaItem(hero, 3, 2));"
            "Is(GetCharaItem(hero, 3));",
       "0 2 1 0 "},
      {122, "Is(TakeCharaMoney(hero, 51)); Is(TakeCharaMoney(hero, 50)); Is(GetCharaMoney(hero));", "0 1 0 "},
      {123, "Is(CheckCharaEquip(hero, 3)); Is(CheckCharaEquip(hero, 99));", "0 0 "},
      {124, "Is(CheckCharaMagic(hero, 1)); GainCharaMagic(hero, 1); Is(CheckCharaMagic(hero, 1));", "0 1 "},
      {125, "Is(CheckCharaSkill(hero, 1)); GainCharaSkill(hero, 1, 1, 0); Is(CheckCharaSkill(hero, 1));", "0 1 "},
      {126, "Is(GainCharaMagic(hero, 1)); Is(GainCharaMagic(hero, 1)); Is(GainCharaMagic(hero, 9));", "0 4 -1 "},
      {127, "Is(GainCharaSkill(hero, 1, 2, 0)); Is(GainCharaSkill(hero, 1, 1, 0)); Is(GainCharaSkill(hero, 1, 1, 0));"
            "Is(GainCharaSkill(hero, 1, 0, 0));",
       "5 0 4 -1 "},
      {128, "Ss(Who(DetectItemUse(3))); Ss(Who(DetectItemUse(0)));", "none none "},
      {129, "Ss(Who(DetectMagicUse(1)));", "none "},
      {130, "Fs(GetCharaStatus(hero, 6)); Fs(GetCharaStatus(monster, 5)); Fs(GetCharaStatus(hero, 32));", "50 20 0 "},
      {131, "FixCharaStatus(hero, 6, (float)7.0); Fs(GetCharaStatus(hero, 13)); FixCharaStatus(monster, 1, (float)0.0);"
            "Fs(GetCharaStatus(monster, 5)); Is(GetCharaStatusEx(monster, 1));",
       "12 0 1 "},
      {132, "SetUniqueParam(hero, 5, 42); Is(GetUniqueParam(hero, 5)); Is(GetUniqueParam(hero, 256));", "42 0 "},
      {133, "SetUniqueParam(hero, 255, -7); SetUniqueParam(hero, 256, 9); Is(GetUniqueParam(hero, 255));", "-7 "},
      {134, "SetUniqueParamF(hero, 3, (float)1.5); Fs(GetUniqueParamF(hero, 3)); Fs(GetUniqueParamF(hero, -1));",
       "1.5 0 "},
      {135, "SetUniqueParamF(hero, 3, (float)1.0); Is(GetUniqueParam(hero, 3));", "1065353216 "},
      {136, "Is(GetCharaLevel(monster)); Is(GetCharaLevel(hero));", "1 1 "},
      {137, "Is(GetCharaStatusEx(hero, 0)); Is(GetCharaStatusEx(hero, 1)); Is(GetCharaStatusEx(hero, 2));", "0 0 0 "},
            // Experience counts from the first level's 100.
      {138, "GainCharaExp(hero, (float)5.0); Fs(GetCharaStatus(hero, 0)); Is(GetCharaLevel(hero));", "105 1 "},
      {139, "Ss(GetCharaName(hero, 0)); Ss(GetCharaName(monster, 1));", "Hero Slime "},
      {140, "Is(AddCharaDisorder(hero, 1)); Is(AddCharaDisorder(hero, 9));", "1 0 "},
      {141, "AddCharaDisorder(hero, 1); Is(RemoveCharaDisorder(hero, 0)); Is(RemoveCharaDisorder(hero, 1));"
            "Is(RemoveCharaDisorder(hero, -1));",
       "0 1 1 "},
  };
}

class RowTableScriptTest : public WorldScriptTest {};

// Builds one script from the helpers and all the cases, then for each case starts a world with
// that script, runs the one function and compares. Cases therefore share source text but no state,
// and a script mistake in one case can show up while another is being run.
TEST_F(RowTableScriptTest, EveryWorldRowGivesItsResultInASmallWorld) {
  const std::vector<RowCase> cases = Cases();
  std::ostringstream text;
  text << kHelpers;
  // The index keeps the function names distinct. "got" is emptied before the case's own
  // statements, so the text holds only what they append.
  for (std::size_t i = 0; i < cases.size(); ++i) text << "void Case" << i << "() { got = \"\"; " << cases[i].code << " }\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const RowCase& c = cases[i];
    const std::string row = "row " + std::to_string(c.row);
    // The whole text goes into a new world each time, since cases move characters, spend money and
    // alter the map in ways the next one must not see.
    StartWorld(text.str());
    // Drops input still queued by the previous case and releases its keys; otherwise a leftover
    // cancel could close the next menu or be taken for a press of its own.
    events_.clear();
    ResetKeyboard();
    // The key is tapped repeatedly because the moment at which a menu or message starts to listen
    // differs between cases. Cases without a key get no input at all.
    if (c.key != SDL_SCANCODE_UNKNOWN) TapRepeatedly(4, c.key, 200);
    const std::string function = "Case" + std::to_string(i);
    // Fatal, because a function that did not run leaves nothing worth comparing. The label names
    // the row, since the index in the function name does not.
    ASSERT_TRUE(Run(function.c_str())) << row;
    // Comes before the check, so that a wrong result is reported with its code even when the check
    // then stops the test.
    EXPECT_EQ(program_->String("got"), c.expected) << row << ": " << c.code;
    // Run-time complaints of the script appear as message boxes, so an unexpected one fails the
    // case even if its text matches.
    EXPECT_TRUE(Boxes().Texts().empty()) << row;
    // The values are given by position and must keep the order of CWorldView's fields. The
    // characters are looked up now, after the run, so that "c" is whatever the case left in it.
    if (c.check) c.check({Chara("hero"), Chara("mate"), Chara("monster"), Chara("c"), flips_.size()});
    // A fatal assertion inside a check returns from the lambda alone, as in row 69, so the loop
    // has to ask for it here or it would carry on with the next case.
    if (HasFatalFailure()) return;
    Boxes().Clear();
    // Ends the world only after the check is done with its pointers, and before the next round
    // starts another one.
    EndWorld();
  }
}

}  // namespace
