// Scripts hand the built-ins any 32-bit value, and floats far beyond the int
// range, infinite or not a number. Every indexing and placing argument, and
// every count that does not set a length of time, is given the extremes one
// at a time (the other arguments ordinary), and the built-ins that later
// draw or show what was set run after it. Nothing may overflow: the sanitizer build stops at the
// first undefined operation, and a loop that never ends is a runaway.
//
// Left ordinary: the lengths of time (waits, frame counts of animations and
// transitions, the reveal wait of text, the experience given, which shows a
// status screen per level gained, and the number of characters placed at
// random), and the sizes of the memory built-ins, which are memory a script
// may really ask for (their refusals have tests of their own).

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "WorldScriptRig.h"
#include "scenario/ItemData.h"

namespace {

// One built-in call held as data, so that a row can list it and Perform can run it by name. The
// arguments may hold handles and cells of the world that was running when they were made, so a
// call is good for that world only.
struct CCall {
  std::string name;
  std::vector<CArg> args;
};

struct HostileRow {
  // The loop copies these arguments and replaces one position at a time, so the row itself keeps
  // its ordinary values.
  CCall call;                   // with ordinary arguments
  std::vector<CCall> after = {};   // what shows the value set
  // Positions count from 0. Only numeric ones need listing, since the loop already passes over
  // strings and pointers by the parameter's declared type.
  std::vector<int> ordinary = {};  // argument positions left as they are
  std::vector<SDL_Scancode> keys = {SDL_SCANCODE_X};  // pressed in turn, the last again and again
  // Runs again ahead of every value tried, not once per row, so what it sets is there each time
  // even if the last value disturbed it.
  std::vector<CCall> before = {};
};

// The ends of the range catch a sum or a negation, while the values a billion from 0 catch
// products: 1000000000 + 16 still fits, but 1000000000 tiles of 16 pixels are 16000000000, far
// past INT_MAX.
const std::vector<std::int32_t> kInts = {INT_MIN, -1000000000, -1, 1000000000, INT_MAX};
// 3e9 and -3e9 lie just outside the int range of about 2.1e9 either way, where converting to int
// is undefined in C++. 1e30 is far outside it and yet finite as a float, whose limit is about
// 3.4e38.
const std::vector<double> kReals = {-1e30, -3e9, -1, 3e9, 1e30, std::nan(""), HUGE_VAL, -HUGE_VAL};

// Holds the table of calls and the means to run them with scripted keys. The order matters: a
// world must be started before Rows is called, keys_ must be set before Perform, and Settle
// follows each value so that the next begins from the same window and frame rate.
class HostileValuesTest : public WorldScriptTest {
 protected:
  // Save slots, so that the load menu opens its windows beside the list.
  ScenarioHeader Header() override {
    ScenarioHeader header = ScenarioHeader::Blank();
    header.saveSlots = 2;
    return header;
  }
  // Builds the whole table anew for the running world, since the handles and cells in it belong to
  // that world. The order of the rows carries no meaning, because the test gives each row a world
  // of its own.
  std::vector<HostileRow> Rows() {
    const CArg hero = P(Handle("hero")), mate = P(Handle("mate")), monster = P(Handle("monster"));
    // A new cell for each use, so that a built-in with several out pointers, such as GetSurface
    // with four, never writes two results to one place.
    auto cell = [this] { return P(NewCell()); };
    const CCall render{"RenderMap", {I(1)}};
    const CCall text{"PushString", {S("abc"), I(0xFFFFFF), I(0)}};
    const CCall message{"Message", {}};
    const CCall openBox{"OpenItemBox", {I(1)}};
    const SDL_Scancode z = SDL_SCANCODE_Z, x = SDL_SCANCODE_X, down = SDL_SCANCODE_DOWN;
    // The stamps share their first eight arguments, and their own follow. AlphaColorStamp gets 8 +
    // 2, so positions 0 to 9 are there to be varied.
    auto stamp = [&](const char* name, std::vector<CArg> own) {
      std::vector<CArg> args = {I(-1), I(2), I(3), I(1), I(0), I(0), I(4), I(4)};
      args.insert(args.end(), own.begin(), own.end());
      return HostileRow{{name, args}};
    };
    // Each row reads call, after, ordinary, keys, before. Fields left off at the end take their
    // defaults, but one in the middle has to be written as {} to reach those behind it.
    std::vector<HostileRow> rows = {
        {{"PlaySound", {S("x.wav"), I(0)}}},
        {{"PlayMusic", {S("x.mid"), I(0)}}},
        {{"GetKey", {I(65)}}},
        {{"GetJoy", {I(0)}}},
        {{"SysButton", {I(0)}}},
        {{"GetAxis", {I(0)}}},
        {{"ShowCursor", {I(0)}}},
        {{"FormInt", {S("%d"), I(1)}}},
        {{"FormFloat", {S("%f"), F(1)}}},
        {{"FormDouble", {S("%f"), D(1)}}},
        {{"Randomize", {I(1)}}},
        {{"Rand", {I(10)}}},
        {{"Rand2", {I(1), I(5)}}},
        {{"FRand", {F(1)}}},
        {{"FRand2", {F(0), F(1)}}},
        {{"LoadMenu", {I(2), I(3)}}, {}, {}, {z, x}},
        {{"OptionMenu", {I(2), I(3)}}, {}, {}, {z, x}},
        {{"SetFPS", {I(30)}}, {{"PlayAnimation", {I(2), I(0)}}}, {}},
        {{"CreateChara", {I(1), I(1)}}},
        {{"RegisterChara", {I(5), monster}}},
        {{"GetRegistChara", {I(1)}}},
        {{"SetCharaFace", {hero, I(1)}}, {{"ShowMiniStatus", {}}, {"ExecuteInn", {S("hi"), S(""), I(1), I(0), I(0)}}},
         {}},
        {{"SetCharaGroup", {hero, I(1)}}, {{"NormalProcess", {I(1)}}}, {}},
        {{"SetCharaParty", {mate, I(1)}}, {{"ShowMiniStatus", {}}}, {}},
        {{"PutChara", {mate, I(3), I(3), I(-1), I(0)}}, {render}, {}},
        {{"RegisterParty", {I(3), S("Q")}}},
        {{"SetGroupRelation", {I(1), I(2), I(1), I(1)}}, {{"NormalProcess", {I(1)}}}, {}},
        {{"PutRandomChara", {I(2), I(2), I(1), I(1), I(1), I(1)}}, {render}, {4, 5}},
        {{"SetTransit", {I(3), I(3), I(-1), I(0)}}, {{"PutPlayer", {}}, render, {"TransitMap", {I(0), I(1)}}}, {}},
        {{"TransitMap", {I(0), I(1)}}, {}, {1}},
        {{"NormalProcess", {I(1)}}},
        {{"FreezeChara", {monster, I(1)}}},
        {{"SpeakChara", {mate, I(1)}}},
        {{"AddShopItem", {I(3), I(5), I(1)}}, {{"ExecuteShop", {S("hi"), I(50), I(0)}}}, {}, {z, x}},
        {{"ExecuteShop", {S("hi"), I(50), I(0)}}, {}, {}, {down, z, x}, {{"GiveCharaItem", {hero, I(3), I(5)}}}},
        {{"ExecuteInn", {S("hi"), S(""), I(10), I(1), I(1)}}, {}, {}, {z, x}},
        {{"Investigate", {I(3), I(2), I(-1), I(-1)}}},
        {{"CheckPos2", {I(2), I(2)}}},
        {{"CheckPos3", {I(2), I(2), I(1)}}},
        {{"CheckRect2", {I(5), I(5), I(2), I(2)}}},
        {{"CheckRect3", {I(0), I(0), I(1), I(9), I(9), I(1)}}},
        {{"SetCharaDir", {monster, I(1)}}, {render, {"NormalProcess", {I(1)}}}, {}},
        {{"RenderMap", {I(1)}}},
        {{"GetSurface", {I(2), I(2), I(-1), cell(), cell(), cell(), cell()}}},
        {{"SetSurface", {I(4), I(4), I(1), I(0), I(2), I(4), I(0)}}, {render, {"PutChara", {mate, I(4), I(4), I(-1), I(0)}}, render},
         {}},
        {{"ReplaceSurface", {I(5), I(5), I(1), I(1)}}, {render}, {}},
        {{"GetObject", {I(2), I(2), I(-1), cell(), cell(), cell(), cell()}}},
        {{"SetObject", {I(4), I(4), I(1), I(1), I(4), I(0)}}, {render, {"PutChara", {mate, I(4), I(4), I(-1), I(0)}}, render},
         {}},
        {{"ReplaceObject", {I(4), I(4), I(1), I(1)}}, {render}, {}, {x}, {{"SetObject", {I(4), I(4), I(1), I(1), I(4), I(0)}}}},
        {{"GetMapChara", {I(7), I(7), I(-1), cell()}}},
        {{"SetChipEffect", {I(2), I(2), I(8), I(0)}}, {render}, {}},
        {{"SetLightMode", {I(1)}}, {render}, {}},
        {{"SetRenderDir", {I(1)}}, {render}, {}},
        {{"FixRenderDir", {I(1)}}},
        {{"SetRenderCenter", {F(2), F(2), F(1)}}, {{"RenderMap", {I(0)}}, {"TransitMap", {I(0), I(1)}}}, {}},
        {{"MoveRenderCenter", {F(5), F(5), F(1), I(1), I(0)}}, {}, {3}},
        {{"PushCharaAnim", {monster, I(0), I(1), I(1)}}, {{"WaitAllAnim", {I(0)}}}, {2}},
        {{"PlayAnimation", {I(1), I(0)}}, {}, {0}},
        {{"WaitCharaAnim", {monster, I(0)}}},
        {{"WaitAllAnim", {I(0)}}},
        {{"SetBackColor", {I(0)}}, {render}, {}},
        {{"InitWindow", {I(2), I(3), I(10), I(4), I(3)}}, {text, message}, {}},
        {{"SetWindowWrap", {I(1)}}, {text, message}, {}},
        {{"SetWindowAlign", {I(1)}}, {text, message}, {}},
        {{"SetWindowIndent", {I(1)}}, {text, message}, {}},
        {{"SetWindowGraph", {I(4), I(0), I(0), I(1), I(2)}}, {message}, {}, {x}, {text}},
        {{"PushOption", {I(1)}}, {text, {"Select", {I(0), I(0), cell()}}}, {}, {z}},
        {{"PushString", {S("abc"), I(0xFFFFFF), I(0)}}, {message}, {2}},
        {{"Select", {I(0), I(1), cell()}},
         {},
         {},
         {z},
         {{"PushOption", {I(1)}}, text, {"PushOption", {I(2)}}, text}},
        {{"InputNumber", {I(5), I(-1)}}, {}, {}, {SDL_SCANCODE_RETURN}},
        {{"DrawItem", {I(2), I(3), I(3)}}},
        {{"DrawFace", {I(2), I(3), I(1)}}},
        {{"InitItemBox", {I(2), S("B"), I(5)}}, {{"OpenItemBox", {I(2)}}}, {}},
        {{"OpenItemBox", {I(1)}}},
        {{"AddBoxItem", {I(1), I(3), I(1)}}, {openBox}, {}},
        {{"AddBoxMoney", {I(1), I(5)}}, {openBox}, {}},
        {{"GiveCharaItem", {hero, I(3), I(1)}}, {openBox}, {}},
        {{"GiveCharaMoney", {hero, I(5)}}, {openBox}, {}},
        {{"GetCharaItem", {hero, I(3)}}},
        {{"TakeCharaItem", {hero, I(3), I(1)}}},
        {{"TakeCharaMoney", {hero, I(5)}}},
        {{"CheckCharaEquip", {hero, I(3)}}},
        {{"CheckCharaMagic", {hero, I(1)}}},
        {{"CheckCharaSkill", {hero, I(1)}}},
        {{"GainCharaMagic", {hero, I(1)}}},
        {{"GainCharaSkill", {hero, I(1), I(1), I(0)}}},
        {{"DetectItemUse", {I(3)}}},
        {{"DetectMagicUse", {I(1)}}},
        {{"GetCharaStatus", {hero, I(6)}}},
        {{"FixCharaStatus", {hero, I(6), F(7)}}, {{"ShowMiniStatus", {}}, {"NormalProcess", {I(1)}}}, {}},
        {{"GetUniqueParam", {hero, I(5)}}},
        {{"SetUniqueParam", {hero, I(5), I(1)}}},
        {{"GetUniqueParamF", {hero, I(5)}}},
        {{"SetUniqueParamF", {hero, I(5), F(1)}}},
        {{"GetCharaStatusEx", {hero, I(0)}}},
        {{"GetCharaName", {hero, I(0)}}},
        {{"AddCharaDisorder", {hero, I(1)}}},
        {{"RemoveCharaDisorder", {hero, I(1)}}},
        {{"abs", {I(1)}}},
        {{"fabs", {D(1)}}},
        {{"sin", {D(1)}}},
        {{"cos", {D(1)}}},
        {{"tan", {D(1)}}},
        {{"asin", {D(1)}}},
        {{"acos", {D(1)}}},
        {{"atan", {D(1)}}},
        {{"atan2", {D(1), D(1)}}},
        {{"sinh", {D(1)}}},
        {{"cosh", {D(1)}}},
        {{"tanh", {D(1)}}},
        {{"sqrt", {D(1)}}},
        {{"pow", {D(2), D(3)}}},
        {{"exp", {D(1)}}},
        {{"log", {D(1)}}},
        {{"log10", {D(1)}}},
        {{"fmod", {D(5), D(3)}}},
        {{"modf", {D(1.5), cell()}}},
        {{"InitBitmap", {I(1), I(8), I(8)}}},
        {{"LoadBitmap", {I(1), S("none.bmp"), I(0)}}},
        {{"SaveBitmap", {I(1), S("out.bmp")}}},
        {{"SetColorKey", {I(1), I(0)}}},
        {{"MakeColor", {I(1), I(2), I(3)}}},
        {{"SplitColor", {I(1), cell(), cell(), cell()}}},
        {{"GetPixel", {I(-1), I(1), I(1)}}},
        {{"SetPixel", {I(-1), I(1), I(1), I(0)}}},
        stamp("PlainStamp", {}),
        stamp("DarkStamp", {}),
        stamp("LightStamp", {}),
        stamp("HalfStamp", {}),
        stamp("DarkHalfStamp", {}),
        stamp("LightHalfStamp", {}),
        stamp("RedStamp", {}),
        stamp("GreenStamp", {}),
        stamp("BlueStamp", {}),
        stamp("ColorStamp", {I(0xFF)}),
        stamp("AlphaStamp", {I(128)}),
        stamp("AlphaColorStamp", {I(0xFF), I(128)}),
        stamp("AddStamp", {I(128)}),
        stamp("AddColorStamp", {I(0xFF), I(128)}),
        stamp("SubStamp", {I(128)}),
        stamp("SubColorStamp", {I(0xFF), I(128)}),
        {{"StretchStamp", {I(-1), I(2), I(3), I(8), I(8), I(1), I(0), I(0), I(4), I(4), I(1)}}},
        {{"DrawRect", {I(-1), I(1), I(1), I(5), I(5), I(0)}}},
        {{"FillRect", {I(-1), I(1), I(1), I(5), I(5), I(0)}}},
        {{"DrawLine", {I(-1), I(1), I(1), I(5), I(5), I(0)}}},
        {{"BoldLine", {I(-1), I(1), I(1), I(5), I(5), I(0)}}},
        {{"SetBitmapFont", {S(""), I(16), I(0)}}, {{"DrawText", {I(-1), I(1), I(1), S("ab"), I(0), I(256)}}}, {}},
        {{"DrawText", {I(-1), I(1), I(1), S("ab"), I(0xFFFFFF), I(256)}}},
        {{"EffectNega", {I(-1)}}},
        {{"EffectMonotone", {I(-1), I(0)}}},
        {{"EffectDarkness", {I(-1), I(128)}}},
        {{"EffectLightness", {I(-1), I(128)}}},
        {{"TransitAnim", {I(0), I(2)}}, {}, {1}},
    };
    return rows;
  }

  // The keys pressed in turn from the next poll, the last one again and
  // again, for the windows and menus the calls open.
  void Press(const std::vector<SDL_Scancode>& keys) {
    // Keys still waiting from the call before would otherwise answer the windows of the next one.
    events_.clear();
    ResetKeyboard();
    // With the keys down, Z, X: down falls on poll 4, Z on poll 10, and X repeats from poll 16.
    // The list must hold at least one key, since its last one is always taken.
    int poll = 4;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i, poll += 6) Tap(poll, keys[i]);
    TapRepeatedly(poll, keys.back(), 4000);
  }
  // The keys start over for every call, so a call listed in after or before gets the same sequence
  // from its beginning. The result is dropped: only how the call ends matters here.
  void Perform(const CCall& call) {
    Press(keys_);
    Call(call.name, call.args);
  }
  // The script window, the frame rate and the hidden mouse cursor as every
  // case starts (and as the tests after this one expect them).
  void Settle() {
    // Only these settings are put back between values. Whatever else a value changed in the world
    // stays until the row ends and its world is closed.
    Call("ResetWindow");
    Call("SetFPS", {I(30)});
    Call("ShowCursor", {I(0)});
  }

  // The keys of the current row, set by the test before its first Perform.
  std::vector<SDL_Scancode> keys_;
};

// Walks rows, then arguments, then values. A row with two int parameters and nothing left ordinary
// makes 2 x 5 = 10 runs, all in one world.
TEST_F(HostileValuesTest, ExtremeArgumentsNeitherOverflowNorRunAway) {
  // Even counting the rows needs a running world, because Rows asks for character handles. This
  // one is closed again before the first case.
  const std::size_t count = [this] {
    StartWorld("");
    const std::size_t n = Rows().size();
    EndWorld();
    return n;
  }();
  // A fresh world for each row keeps a hostile value stored by one built-in from reaching the
  // next.
  for (std::size_t r = 0; r < count; ++r) {
    StartWorld("");
    // An icon to draw, so that DrawItem reaches its window.
    Rec<CItemData>(ScenarioTable::Items, 3)->m_PictureSize = 1;
    // The table is built again here, after StartWorld, as the rows made for counting hold handles
    // of a world that has ended.
    const HostileRow row = Rows()[r];
    keys_ = row.keys;
    // The name must be that of a known built-in, and the row may not give more arguments than it
    // declares, for the two lists are walked side by side.
    const CScriptFunction* f = Function(row.call.name);
    CVariable* parameter = f->GetVariables();
    // The parameter moves on in the loop header, so a skipped argument still keeps both lists in
    // step.
    for (int i = 0; i < static_cast<int>(row.call.args.size()); ++i, parameter = parameter->GetNextVariable()) {
      // The declared type picks the list of values, not the way the row happens to write the
      // argument.
      const ScriptType type = parameter->GetType();
      const bool numeric = type == kTypeInt || type == kTypeFloat || type == kTypeDouble;
      if (!numeric || std::find(row.ordinary.begin(), row.ordinary.end(), i) != row.ordinary.end()) continue;
      const std::size_t values = type == kTypeInt ? kInts.size() : kReals.size();
      for (std::size_t v = 0; v < values; ++v) {
        // Starting from the row's own arguments each time leaves exactly one of them extreme.
        std::vector<CArg> args = row.call.args;
        if (type == kTypeInt) args[i] = I(kInts[v]);
        if (type == kTypeFloat) args[i] = F(static_cast<float>(kReals[v]));
        if (type == kTypeDouble) args[i] = D(kReals[v]);
        // A failure then names its case, for example "Rand2 argument 0 value -2147483648".
        SCOPED_TRACE(row.call.name + " argument " + std::to_string(i) + " value " +
                     (type == kTypeInt ? std::to_string(kInts[v]) : std::to_string(kReals[v])));
        // Outside the try: a runaway here is not put down to the value under test but leaves the
        // test altogether.
        for (const CCall& call : row.before) Perform(call);
        try {
          Perform({row.call.name, args});
          // In the same try, since a stored value may only do harm once it is drawn. If the call
          // itself runs away, these are skipped.
          for (const CCall& call : row.after) Perform(call);
        } catch (const RunawayLoop&) {
          // Does not end the test, so the row's other values are still tried and reported.
          ADD_FAILURE() << "a loop ran away";
        }
        Settle();
      }
    }
    // Looked at once for the whole row, so a box left by any of its values fails here under the
    // built-in's name alone.
    EXPECT_TRUE(Boxes().Texts().empty()) << row.call.name;
    Boxes().Clear();
    // Closed before the failure check, so that the early return leaves no world open.
    EndWorld();
    // The first failing row is the last one run.
    if (HasFailure()) return;
  }
}

}  // namespace
