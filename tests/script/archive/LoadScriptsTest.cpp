/*
 * Tests the way from script sources to running functions: sources are packed into an archive in a
 * scenario's DATA folder, LoadScripts reads and compiles it, and functions are then run by name. A
 * refusal to load or run appears as a message box, while compile errors go to the log if one is
 * passed. Some tests build a folder tree in memory or compile a text directly. Pack has to come
 * before Load and InitVariables before a function runs, and the recorded boxes are cleared before
 * a case that expects only its own.
 */
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../parser/ProgramTestRig.h"
#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "script/runtime/ScriptArchive.h"
#include "support/TempDir.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

namespace fs = std::filesystem;

// Used both to scramble the archive and as the title given to LoadScripts. The two must agree, or
// the archive is refused.
const char* const kScenarioTitle = "勇者の旅";

// fib calls itself twice per level, so Main exercises nested calls and their return values. With
// fib(0) = 0 and fib(1) = 1, fib(20) is 6765.
constexpr const char* kMainSource =
    "int result;\r\n"
    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\r\n"
    "void Main() { result = fib(20); }\r\n"
    "mapfunc Town() { result = 1; }\r\n";

// Keeps sources and scenario in two temporary folders and supplies the steps between them: write,
// pack and load, or unpack and repack a payload in order to damage it.
class LoadScriptsTest : public SourceProgramTest {
 protected:
  // A source folder on disk: relative path -> text.
  void WriteSource(const std::string& relative, const std::string& text) {
    fs::path path = sources_.Path() / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps the text byte for byte, so line ends and lengths in the archive are those
    // the test wrote.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Packs the source folder into <scenario>/DATA/Script.dat.
  void Pack(const char* title = kScenarioTitle) {
    fs::create_directories(scenario_.Path() / "DATA");
    ASSERT_TRUE(WriteScriptArchiveFromFolder(sources_.Path().string(), "Scripts", title, ArchivePath()));
  }
  std::string ArchivePath() const { return (scenario_.Path() / "DATA" / "Script.dat").string(); }
  bool Load(bool withLog = false) {
    // Without a log the compile errors are not collected; tests that read TakeLog afterwards pass
    // true.
    return script_->LoadScripts(scenario_.Path().string(), kScenarioTitle, withLog ? Log() : nullptr);
  }
  // The payload of the packed archive, to damage it.
  std::vector<unsigned char> Payload() {
    CFileStream stream;
    // EXPECT is used here because ASSERT returns without a value, which a function with a result
    // does not allow.
    EXPECT_TRUE(stream.Open(ArchivePath().c_str(), false));
    // Unscrambling comes first, so that the remaining size and the bytes read are those of the
    // plain payload.
    EXPECT_TRUE(stream.Unscramble(kScenarioTitle));
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetRemaining()));
    EXPECT_TRUE(stream.Read(bytes.data(), static_cast<int>(bytes.size())));
    return bytes;
  }
  void Repack(const std::vector<unsigned char>& bytes) {
    CFileStream stream;
    ASSERT_TRUE(stream.Open(ArchivePath().c_str(), true));
    ASSERT_TRUE(stream.Write(bytes.data(), static_cast<int>(bytes.size())));
    // Scrambling with the right title again makes sure a damaged payload is refused for its
    // contents and not for its title.
    ASSERT_TRUE(stream.SaveScrambled(kScenarioTitle));
    stream.Close();
  }

  TempDir sources_;
  TempDir scenario_;
};

TEST_F(LoadScriptsTest, EndToEndThroughAnArchive) {
  WriteSource("Main", kMainSource);
  // Broken has a syntax error, yet the load succeeds and shows no box. The fault stays with that
  // function, and the declarations after it in the same file still work.
  WriteSource("Other", "void Broken() { x = ; }\r\nint other;\r\nvoid Fine() { other = 5; }\r\n");
  Pack();
  ASSERT_TRUE(Load());
  EXPECT_TRUE(Boxes().Boxes().empty());
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("Main"));
  EXPECT_EQ(IntVariable("result"), 6765);
  ASSERT_TRUE(script_->RunMapFunction("Town"));
  EXPECT_EQ(IntVariable("result"), 1);
  ASSERT_TRUE(script_->RunFunction("Fine"));
  EXPECT_EQ(IntVariable("other"), 5);
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(LoadScriptsTest, RefusalsShowOneBoxEach) {
  WriteSource("E", "int n;");
  Pack();
  const std::vector<unsigned char> good = Payload();
  const std::string kCannotRead = "\"Script.dat\": スクリプトを読み込めません。";

  struct Case {
    std::string what;
    std::vector<unsigned char> payload;
    std::string message;
  };
  std::vector<Case> cases;
  for (unsigned char version : {200, 202}) {
    std::vector<unsigned char> b = good;
    // The version word is stored low byte first, so changing byte 0 turns 201 into 200 or 202, one
    // below and one above the accepted number.
    b[0] = version;
    cases.push_back({"version", b, "\"Script.dat\": スクリプトデータファイルのバージョンが違います。"});
  }
  // The text length word of the one file is the last word before its text.
  for (std::uint32_t length : {0xFFFFFFFFu, 0x7FFFFFFFu}) {
    std::vector<unsigned char> b = good;
    // The tail is 4 bytes of length, 6 of text and 1 of NUL, 11 in all. This line steps back 10 of
    // them and the next one the last.
    std::size_t at = good.size() - 4 - 6;  // length word, "int n;" and its NUL
    at -= 1;
    // Written low byte first: 0x7FFFFFFF becomes FF FF FF 7F. Read as signed numbers, the two
    // lengths are -1 and the largest positive value.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(length >> (8 * i));
    cases.push_back({"length", b, kCannotRead});
  }
  // Starting at 4 keeps the version word whole, so each of these files is refused for what is
  // missing behind it.
  for (std::size_t cut = 4; cut < good.size(); ++cut) {
    cases.push_back({"cut " + std::to_string(cut), std::vector<unsigned char>(good.begin(), good.begin() + cut),
                     kCannotRead});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Repack(c.payload);
    Boxes().Clear();
    EXPECT_FALSE(Load());
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{c.message});
    // A refused load leaves no tree and no variables behind, even if the damage comes late in the
    // file.
    EXPECT_EQ(script_->GetRootFolder(), nullptr);
    EXPECT_EQ(script_->GetVariables(), nullptr);
  }

  Pack("another title");
  Boxes().Clear();
  EXPECT_FALSE(Load());
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"\"Script.dat\": Lumox II スクリプトデータファイルではありません。"});

  // A missing file gives the same text as a damaged one.
  fs::remove(ArchivePath());
  Boxes().Clear();
  EXPECT_FALSE(Load());
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{kCannotRead});
}

TEST_F(LoadScriptsTest, SubFoldersCompileBeforeTheirFolderFiles) {
  WriteSource("Town/Inn", "int n;");
  WriteSource("Main", "int n;");
  Pack();
  ASSERT_TRUE(Load(true));
  // Town/Inn was compiled first and owns the name n, so the clash is reported in Main, although
  // Main lies in the outer folder.
  EXPECT_EQ(TakeLog(), "Scripts\\Main\nLine: 1\nError1007: 識別子 'n' は既に \"Scripts\\Town\\Inn\" で定義されています。\n");
}

TEST_F(LoadScriptsTest, TextsAreOverwrittenButLinesStayRight) {
  const std::string source = "int x;\r\nint y = x;\r\nvoid F() { }\r\n";
  const std::string blank = "  // nothing here\r\n/* at all */ ";
  WriteSource("A", source);
  WriteSource("B", blank);
  WriteSource("C", "");
  Pack();
  ASSERT_TRUE(Load(true));
  EXPECT_EQ(TakeLog(), "Scripts\\A\nLine: 2\nError1027: 'y': 初期化式が定数になっていません。\n");
  auto* a = static_cast<CSourceFile*>(script_->GetRootFolder()->GetFirstFile());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetTextLength(), static_cast<int>(source.size()));
  EXPECT_NE(std::memcmp(a->GetText(), source.data(), source.size()), 0);
  auto* b = static_cast<CSourceFile*>(a->GetNextSibling());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::string(b->GetText(), b->GetTextLength()), blank);
  auto* c = static_cast<CSourceFile*>(b->GetNextSibling());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetTextLength(), 0);
  EXPECT_STREQ(c->GetText(), "");
}

TEST_F(LoadScriptsTest, TheCurrentFolderIsNeverChanged) {
  // Folder names that would lead elsewhere if they were ever entered.
  auto* root = new CScriptFolder(nullptr, "Scripts");
  // The tree is made in memory, since names such as ".." cannot be created as ordinary folders on
  // disk. Each folder gets a file F declaring f: the first declaration stands, and the other two
  // give one error each.
  for (const char* name : {"..", "Sub", "C:\\x"}) {
    CScriptFolderNode* folder = root->NewSubFolder(name);
    root->AddSubFolder(folder);
    auto* file = static_cast<CSourceFile*>(folder->NewFile("F"));
    file->SetText("int f;", 6);
    folder->AddFile(file);
  }
  fs::create_directories(scenario_.Path() / "DATA");
  ASSERT_TRUE(WriteScriptArchiveTree(root, kScenarioTitle, ArchivePath()));
  // The writer does not take over the tree, so the test deletes it. The load below works from the
  // archive alone.
  delete root;
  char before[PATH_MAX];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_TRUE(Load(true));
  char after[PATH_MAX];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);
  // The names appear in messages only.
  EXPECT_EQ(TakeLog(), "Scripts\\Sub\\F\nLine: 1\nError1007: 識別子 'f' は既に \"Scripts\\..\\F\" で定義されています。\n"
                       "Scripts\\C:\\x\\F\nLine: 1\nError1007: 識別子 'f' は既に \"Scripts\\..\\F\" で定義されています。\n");
}

TEST_F(LoadScriptsTest, DiskFilesResolveOnlyInsideTheirFolder) {
  WriteSource("Sub/file", "int inside;");
  WriteSource("secret", "int outside;");
  auto* root = new CScriptFolder(nullptr, "Scripts");
  CScriptFolderNode* sub = root->NewSubFolder("SUB");
  root->AddSubFolder(sub);
  sub->AddFile(sub->NewFile("FILE"));  // found without regard to case
  CScriptFolderNode* up = sub->NewSubFolder("..");
  sub->AddSubFolder(up);
  up->AddFile(up->NewFile("secret"));
  root->AddFile(root->NewFile("Sub\\file"));
  // The base folder is already Sub, and nothing named SUB lies inside it, so SUB\FILE fails here
  // as well. The order of the messages shows the innermost folder being compiled first and the
  // root's own file last.
  script_->CompileTree(root, Log(), (sources_.Path() / "Sub").string().c_str());
  // Only Sub/file is read; ".." and a name with a separator cannot be opened.
  EXPECT_EQ(TakeLog(), "Scripts\\SUB\\..\\secret\nLine: 0\nError0001: ソースファイルを開けません。\n"
                       "Scripts\\SUB\\FILE\nLine: 0\nError0001: ソースファイルを開けません。\n"
                       "Scripts\\Sub\\file\nLine: 0\nError0001: ソースファイルを開けません。\n");
  // Builds a fresh fixture, so that the second run starts without the first tree and its messages.
  TearDown();
  SetUp();
  root = new CScriptFolder(nullptr, "Scripts");
  sub = root->NewSubFolder("SUB");
  root->AddSubFolder(sub);
  sub->AddFile(sub->NewFile("FILE"));
  script_->CompileTree(root, Log(), sources_.Path().string().c_str());
  // With the base one level higher, SUB\FILE finds Sub/file. A file without errors leaves a header
  // with a single dot, and its variable can then be looked up.
  EXPECT_EQ(TakeLog(), "Scripts\\SUB\\FILE\nLine: 0\n.\n");
  EXPECT_NE(script_->FindGlobalVariable("inside"), nullptr);
}

int g_BuiltinRuns = 0;
void CountingBuiltin() { ++g_BuiltinRuns; }
// Stands for a builtin that leaves the script by an exception, which has to travel through the
// running script function to the caller.
void ThrowingBuiltin() { throw CExitHandler(); }

TEST_F(LoadScriptsTest, RunRefusalsAndWhatRuns) {
  // The builtins are registered before the source is compiled, because Throws and ThrowsMap call
  // Thrower by name.
  BeginBuiltinFunction("Counted", kTypeVoid, CountingBuiltin);
  EndBuiltinParameters();
  BeginBuiltinFunction("Thrower", kTypeVoid, ThrowingBuiltin);
  EndBuiltinParameters();
  Compile("static void S() { }\r\n"
          "int I() { return 1; }\r\n"
          "void P(int a) { }\r\n"
          "void B();\r\n"
          "void Bad() { y = 1; }\r\n"
          "mapfunc BadMap() { y = 2; }\r\n"
          "void R() { R(); }\r\n"
          "int ok;\r\n"
          "void Ok() { ok = ok + 1; }\r\n"
          "void Throws() { Thrower(); }\r\n"
          "mapfunc ThrowsMap() { Thrower(); }\r\n");
  // Drops the compile errors of Bad and BadMap, which are intended.
  TakeLog();
  script_->InitVariables();
  struct Refusal {
    const char* name;
    bool map;
    std::string message;
  };
  // Each row breaks one condition for being run by name: not static, void, no parameters, known,
  // and compiled with a body. R meets them all, but calls itself without end and is stopped by the
  // limit on call depth.
  const Refusal refusals[] = {
      {"S", false, "非 static 関数 'S' が見つかりません。"},
      {"I", false, "関数 'I' は void 型でなければなりません。"},
      {"P", false, "関数 'P' は引数を取れません。"},
      {"Nowhere", true, "マップ関数 'Nowhere' が見つかりません。"},
      {"B", false, "関数 'B' はコンパイルエラーのため実行できません。"},
      {"Bad", false, "関数 'Bad' はコンパイルエラーのため実行できません。"},
      {"BadMap", true, "関数 'BadMap' はコンパイルエラーのため実行できません。"},
      {"R", false, "関数 'R' の呼び出しが深すぎるため、スクリプトの実行を中止しました。"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Boxes().Clear();
    EXPECT_FALSE(r.map ? script_->RunMapFunction(r.name) : script_->RunFunction(r.name));
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{r.message});
    // No call frame may be left over, not even after R, which was stopped deep inside its own
    // calls.
    EXPECT_EQ(g_CurrentCallFrame, nullptr);
  }
  Boxes().Clear();
  EXPECT_TRUE(script_->RunFunction("Ok"));
  // ok started at 0 and was raised once, so the script is still fit to run after the refusals,
  // including the aborted R.
  EXPECT_EQ(IntVariable("ok"), 1);
  g_BuiltinRuns = 0;
  EXPECT_TRUE(script_->RunFunction("Counted"));
  EXPECT_EQ(g_BuiltinRuns, 1);
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_THROW(script_->RunFunction("Throws"), CExitHandler);
  // The exception leaves the call frame in place, so the test removes it before the next run.
  DeleteCurrentCallFrame();
  EXPECT_THROW(script_->RunMapFunction("ThrowsMap"), CExitHandler);
  DeleteCurrentCallFrame();
}

}  // namespace
