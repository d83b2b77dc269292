// The registered table against the golden list of signatures, the symbols'
// shape, and the lookup of built-ins from compiled scripts.

#include <fstream>
#include <map>
#include <sstream>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "foundation/graphics/ScreenRig.h"
#include "script/runtime/BuiltinRegistry.h"

namespace {

// The table's own notation of a type.
std::string Notation(ScriptType type) {
  // Built once, on the first call. A type with no entry here is not an error: it comes out as a
  // question mark and its number, so the signature that uses it stands out in the comparison.
  static const std::map<ScriptType, std::string> names = {
      {kTypeVoid, "void"},   {PointerTo(kTypeVoid), "void*"},     {kTypeInt, "int"},
      {PointerTo(kTypeInt), "int*"}, {kTypeFloat, "float"},       {kTypeDouble, "double"},
      {PointerTo(kTypeDouble), "double*"}, {kTypeString, "string"}, {PointerTo(kTypeString), "string*"}};
  auto found = names.find(type);
  if (found != names.end()) return found->second;
  std::string unknown = "?";  // appended: gcc 12 warns wrongly about "?" + std::string
  unknown += std::to_string(type);
  return unknown;
}

// Lines are kept as they stand, in file order. If the file cannot be opened the result is empty,
// and the comparison then fails instead of passing unnoticed.
std::vector<std::string> GoldenLines() {
  std::ifstream in(LUMOX_TEST_DATA_DIR "/builtins/signatures.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class RegistrationTest : public HeadlessTest, public CBuiltinCaller {};

TEST_F(RegistrationTest, RegisteredTableMatchesTheGoldenList) {
  std::vector<std::string> registered;
  int number = 0, parameters = 0;
  std::map<std::string, int> results;
  // Follows the table's linked order and numbers from 1, so a built-in that is inserted or moved
  // changes the lines after it too. A first entry taking an int and a string reads "1 Name (int,
  // string) -> void".
  for (CScriptFunction* f = g_BuiltinFunctions; f != nullptr; f = f->GetNextFunction()) {
    std::string line = std::to_string(++number) + " " + f->GetName().GetText() + " (";
    int p = 0;
    for (CVariable* v = f->GetVariables(); v != nullptr; v = v->GetNextVariable(), ++p) {
      if (p > 0) line += ", ";
      line += Notation(v->GetType());
      // The base type is compared so that a pointer to char is refused as well as char itself;
      // Notation names neither.
      EXPECT_NE(BaseType(v->GetType()), kTypeChar) << f->GetName().GetText();
    }
    registered.push_back(line + ") -> " + Notation(f->GetReturnType()));
    parameters += p;
    ++results[Notation(f->GetReturnType())];
  }
  EXPECT_EQ(registered, GoldenLines());
  // The totals must agree with each other: 96 + 65 + 20 + 9 + 4 + 4 = 198 results. A new built-in
  // changes the golden list, this count, one result count and, if it takes arguments, the
  // parameter total.
  EXPECT_EQ(g_BuiltinFunctionCount, 198);
  EXPECT_EQ(parameters, 525);
  EXPECT_EQ(results, (std::map<std::string, int>{
                         {"void", 96}, {"int", 65}, {"double", 20}, {"void*", 9}, {"float", 4}, {"string", 4}}));
}

TEST_F(RegistrationTest, EverySymbolIsANativeBuiltinWithNumberedParameters) {
  std::vector<const CScriptObject*> objects;
  for (CScriptFunction* f = g_BuiltinFunctions; f != nullptr; f = f->GetNextFunction()) {
    const std::string name = f->GetName().GetText();
    EXPECT_EQ(f->GetPosition(), nullptr) << name;
    EXPECT_EQ(f->GetBody(), nullptr) << name;
    EXPECT_NE(f->GetNativeHandler(), nullptr) << name;
    // Equal counts mean there are no locals, so the walk below meets parameters only.
    EXPECT_EQ(f->GetParameterCount(), f->GetVariableCount()) << name;
    objects.push_back(f);
    int p = 0;
    for (CVariable* v = f->GetVariables(); v != nullptr; v = v->GetNextVariable(), ++p) {
      EXPECT_STREQ(v->GetName().GetText(), FormatText("arg%02d", p)) << name;
      EXPECT_EQ(v->GetSaveClass(), kSaveNone) << name;
      EXPECT_EQ(v->GetElementCount(), 0) << name;
      objects.push_back(v);
    }
    if (name == "StretchStamp") {
      // Eleven parameters take the numbering past one digit, from arg00 to arg10.
      EXPECT_EQ(p, 11);
    }
  }
  for (const CScriptObject* object : objects) EXPECT_FALSE(IsLiveScriptObject(object));  // not the program's
  // Liveness is asked of whichever list is current, so the built-ins' own list is swapped in for
  // the second look and the program's list put back afterwards.
  CScriptObject** program = g_LiveObjectList;
  SetLiveObjectList(&g_BuiltinLiveObjects);
  for (const CScriptObject* object : objects) EXPECT_TRUE(IsLiveScriptObject(object));
  SetLiveObjectList(program);

  // Comes last because the pointers gathered above dangle once the table is freed. The second call
  // must cope with an already empty table.
  FreeBuiltinFunctions();
  EXPECT_EQ(g_BuiltinFunctions, nullptr);
  EXPECT_EQ(g_BuiltinFunctionCount, 0);
  FreeBuiltinFunctions();
  EXPECT_EQ(g_BuiltinFunctions, nullptr);
}

class LookupTest : public ScreenTest, public CBuiltinCaller {
 protected:
  CCompiledProgram program_;
};

TEST_F(LookupTest, ScriptsFindBuiltinsByExactName) {
  // Main has no strlen of its own and reaches the built-in, while the static one in Own hides it
  // within that file only. The StrLen call and the variable Wait are there to provoke one error
  // each.
  program_.Compile({{"Main",
                     "int n; int m;\n"
                     "void Measure() { n = strlen(\"abc\"); }\n"
                     "void Mixed() { m = StrLen(\"abc\"); }\n"},
                    {"Own",
                     "int k;\n"
                     "static int strlen(string s) { return 99; }\n"
                     "void OwnMeasure() { k = strlen(\"abc\"); }\n"},
                    {"Clash", "int Wait;\n"}});
  const std::string log = program_.TakeLog();
  EXPECT_NE(log.find("Error1002: 'StrLen': 定義されていない識別子です。\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Error1008: 識別子 'Wait' は既にシステム関数として定義されています。\n"), std::string::npos) << log;
  // The two compile errors do not keep the sound functions from running.
  ASSERT_TRUE(program_.Run("Measure")) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_EQ(program_.Int("n"), 3);
  ASSERT_TRUE(program_.Run("OwnMeasure"));
  EXPECT_EQ(program_.Int("k"), 99);

  // Forgets earlier frames so that the count below is this call's alone. A void built-in can be
  // run directly by name, without a script function around it.
  ForgetFlips();
  EXPECT_TRUE(program_.Run("FlipScreen"));
  EXPECT_EQ(flips_.size(), 1u);
  Boxes().Clear();
  // Rand returns a value, so running it directly is refused with a message box; the boxes were
  // cleared first so that this text is the only one.
  EXPECT_FALSE(program_.Run("Rand"));
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{"関数 'Rand' は void 型でなければなりません。"}));
}

}  // namespace
