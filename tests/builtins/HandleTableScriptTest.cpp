// Characters reach scripts as handles. One generated script calls every row
// that takes a character with something that is not a live character's
// handle (a deleted character's, null, a made-up number, a script memory
// block, a handle saved in an earlier run) and every row gives its failure
// result, writes no out-parameter and changes nothing of the world.

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WorldScriptRig.h"
#include "game/world/MapCharas.h"

namespace {

// Rows with a pointer parameter that is not a character.
const std::set<std::string> kNotCharacters = {"free", "FreeArray2D", "FreeArray3D"};

const char* Declared(ScriptType type) {
  if (type == kTypeInt) return "int";
  if (type == kTypeFloat) return "float";
  if (type == kTypeDouble) return "double";
  if (type == kTypeString) return "string";
  return "void*";
}

bool TakesCharacter(const CBuiltinRow& row) {
  if (kNotCharacters.count(row.name)) return false;
  for (int p = 0; p < row.parameters.count; ++p) {
    if (row.parameters.types[p] == PointerTo(kTypeVoid)) return true;
  }
  return false;
}

// The arguments besides the character: ones that succeed for a live
// character of the world, so that only the handle makes the call fail.
std::string Argument(const std::string& row, int index, ScriptType type, int& outs) {
  if (type == PointerTo(kTypeVoid)) return "bad";
  if (type == PointerTo(kTypeInt)) return "&out" + std::to_string(outs++);
  if (type == kTypeFloat) return "fone";
  if (type == kTypeString) return "\"x\"";
  if (row == "RegisterChara") return "7";  // a free key
  if (row == "PutChara") return index == 3 ? "-1" : "5";
  if (row == "PushCharaAnim") return index == 2 ? "1" : "0";
  if (row == "GiveCharaItem" || row == "GetCharaItem" || row == "TakeCharaItem") return index == 1 ? "3" : "1";
  return "1";
}

// A text of everything the getters tell about the world's characters, the
// controlled one and the registry.
constexpr char kDigest[] = R"(
string digest;
string About(void* c) {
  int x; int y; int h; int i; string d;
  GetCharaPos(c, &x, &y, &h);
  d = GetCharaName(c, 0) + "/" + GetCharaName(c, 1) + FormInt(" %d", x) + FormInt(",%d", y) + FormInt(",%d", h);
  d = d + FormInt(" dir %d", GetCharaDir(c)) + FormInt(" money %d", GetCharaMoney(c));
  d = d + FormInt(" herbs %d", GetCharaItem(c, 3)) + FormInt(" level %d", GetCharaLevel(c));
  for (i = 0; i < 32; i++) d = d + FormFloat(" %g", GetCharaStatus(c, i));
  for (i = 0; i < 4; i++) d = d + FormInt(" u%d", GetUniqueParam(c, i));
  return d;
}
void Digest() {
  digest = About(hero) + "|" + About(mate) + "|" + About(monster);
  digest = digest + FormInt("|current %d", GetCurrentChara() == hero) + FormInt(" key7 %d", GetRegistChara(7) == none);
}
)";

struct BadHandle {
  const char* what;
  const char* make;  // a statement that puts the value into bad
};

class HandleTableScriptTest : public WorldScriptTest {
 protected:
  // The generated calls over every character row; also the seeds of the
  // result variables, which no failure result has.
  static std::string Generated() {
    std::ostringstream globals, seed, body;
    globals << "void* bad; float fone; int out0; int out1; int out2;\n";
    seed << "void Seed() {\n  fone = (float)1.0; out0 = 12345; out1 = 12345; out2 = 12345;\n";
    body << "void CallAll() {\n";
    const CBuiltinRow* table = GetBuiltinTable();
    for (int n = 1; n <= kBuiltinCount; ++n) {
      const CBuiltinRow& row = table[n - 1];
      if (!TakesCharacter(row)) continue;
      body << "  ";
      if (row.result != kTypeVoid) {
        globals << Declared(row.result) << " r" << n << ";\n";
        body << "r" << n << " = ";
        if (row.result == kTypeInt) seed << "  r" << n << " = 555;\n";
        else if (row.result == kTypeFloat) seed << "  r" << n << " = (float)5.0;\n";
        else if (row.result == kTypeString) seed << "  r" << n << " = \"seed\";\n";
        else seed << "  r" << n << " = &out0;\n";
      }
      int outs = 0;
      body << row.name << "(";
      for (int p = 0; p < row.parameters.count; ++p) {
        body << (p > 0 ? ", " : "") << Argument(row.name, p, row.parameters.types[p], outs);
      }
      body << ");\n";
    }
    seed << "}\n";
    body << "}\n";
    return globals.str() + seed.str() + body.str();
  }

  // Calls every row with bad and checks every result, the out-parameters
  // and the world.
  void ExpectEveryRowFails(const char* what) {
    ASSERT_TRUE(Run("Digest"));
    const std::string before = program_->String("digest");
    const int live = CountLiveCharas();
    CChara* controlled = g_ControlledChara;
    ASSERT_TRUE(Run("Seed"));
    ASSERT_TRUE(Run("CallAll")) << what;
    EXPECT_TRUE(Boxes().Texts().empty()) << what;
    EXPECT_TRUE(flips_.empty()) << what;
    for (const char* out : {"out0", "out1", "out2"}) EXPECT_EQ(Int(out), 12345) << what << " " << out;
    const CBuiltinRow* table = GetBuiltinTable();
    int checked = 0;
    for (int n = 1; n <= kBuiltinCount; ++n) {
      const CBuiltinRow& row = table[n - 1];
      if (!TakesCharacter(row) || row.result == kTypeVoid) continue;
      const std::string name = row.name;
      std::string variable = "r";
      variable += std::to_string(n);
      const ScriptAddr cell = Cell(variable.c_str());
      ++checked;
      if (name == "GainCharaMagic" || name == "GainCharaSkill") {
        EXPECT_EQ(ReadScript<int>(cell), -1) << what << " " << name;
      } else if (row.result == kTypeInt) {
        EXPECT_EQ(ReadScript<int>(cell), 0) << what << " " << name;
      } else if (row.result == kTypeFloat) {
        EXPECT_EQ(ReadScript<float>(cell), 0.0f) << what << " " << name;
      } else if (row.result == kTypeString) {
        EXPECT_EQ(ReadStringCell(cell).GetText(), std::string()) << what << " " << name;
      } else {
        EXPECT_EQ(ReadScript<ScriptAddr>(cell), 0u) << what << " " << name;
      }
    }
    EXPECT_GE(checked, 25) << what;
    EXPECT_EQ(CountLiveCharas(), live) << what;
    EXPECT_EQ(g_ControlledChara, controlled) << what;
    ASSERT_TRUE(Run("Digest"));
    EXPECT_EQ(program_->String("digest"), before) << what;
  }
};

TEST_F(HandleTableScriptTest, EveryCharacterRowFailsForAnythingButALiveCharactersHandle) {
  const std::string text = std::string(kDigest) + Generated() +
                           "void NullBad() { bad = none; }\n"
                           "void NumberBad() { bad = (void*)12345; }\n"
                           "void BlockBad() { bad = malloc(64); }\n"
                           "void GoneBad() { bad = CreateChara(2, 1); PutChara(bad, 8, 8, -1, 0); }\n"
                           // Pointers cannot be saved; a script keeps a handle as a number.
                           "localsave int kept;\n"
                           "void Keep() { kept = (int)hero; }\n"
                           "void KeptBad() { bad = (void*)kept; }\n";
  const std::vector<BadHandle> simple = {
      {"null", "NullBad"}, {"a made-up number", "NumberBad"}, {"a script memory block", "BlockBad"}};
  for (const BadHandle& kind : simple) {
    StartWorld(text);
    ASSERT_TRUE(Run(kind.make));
    ExpectEveryRowFails(kind.what);
    EndWorld();
  }

  // An unregistered character on the map is deleted by the next map load.
  StartWorld(text, false);
  ASSERT_TRUE(Run("GoneBad"));
  ASSERT_NE(Chara("bad"), nullptr);
  ClearMapCharas();
  EXPECT_EQ(Chara("bad"), nullptr);
  ASSERT_TRUE(Run("PlaceWorld"));
  ExpectEveryRowFails("a character deleted by a map load");
  EndWorld();

  // A handle saved with the local variables names nothing in a new run of
  // the player, whose handles are salted afresh.
  StartWorld(text);
  ASSERT_TRUE(Run("Keep"));
  const Bytes saved = SaveToBytes([this](CFileStream& s) { return program_->Script()->SaveVariables(s, 1); });
  ASSERT_FALSE(saved.empty());
  EndWorld();
  const std::uint32_t salt = GetCharaHandleSalt();
  SetCharaHandleSalt(salt ^ 0x13572468u);
  StartWorld(text);
  CFileStream in;
  ASSERT_TRUE(OpenOverBytes(dir, saved, in));
  program_->Script()->LoadVariables(in, 1);
  ASSERT_TRUE(Run("KeptBad"));
  EXPECT_NE(Handle("bad"), 0u);
  ExpectEveryRowFails("a handle from an earlier run");
  EndWorld();
  SetCharaHandleSalt(salt);
}

TEST_F(HandleTableScriptTest, ACharacterHasOneHandleWhereverItComesFrom) {
  StartWorld(
      "int same[4]; int level; void* later; int freed;\n"
      "void Ask() {\n"
      "  same[0] = hero != none;\n"
      "  same[1] = GetRegistChara(1) == hero;\n"
      "  same[2] = GetCurrentChara() == hero;\n"
      "  same[3] = GetMapChara(2, 2, -1, &level) == hero;\n"
      "}\n"
      "void FreeHero() { free(hero); freed = GetCharaLevel(hero); }\n"
      "void Later() { later = CreateChara(2, 1); }\n");
  ASSERT_TRUE(Run("Ask"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadScript<int>(Cell("same") + 4 * i), 1) << i;
  // free() of a handle does nothing: the character lives on.
  ASSERT_TRUE(Run("FreeHero"));
  EXPECT_EQ(Int("freed"), 1);
  EXPECT_EQ(Chara("hero"), g_ControlledChara);
  // A character made after another is deleted never answers to the old
  // handle, even where it takes the old one's place in the table.
  const std::uint32_t monster = Handle("monster");
  ClearMapCharas();
  ASSERT_EQ(FindCharaByHandle(monster), nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Run("Later"));
    EXPECT_NE(Handle("later"), monster);
  }
  EXPECT_EQ(FindCharaByHandle(monster), nullptr);
}

}  // namespace
