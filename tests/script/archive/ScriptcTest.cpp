/*
 * Runs the scriptc command in-process through RunScriptCommand on script trees written below a
 * temporary folder, and checks its exit code and output. Write lays out the sources, and Run
 * builds the argument array, catches both streams in memory and hands back standard output; the
 * test that needs the error text calls RunScriptCommand directly. The tests fix the exit codes: 0
 * for success, 1 for a check that finds errors or no scripts, 2 for a bad command line or a wrong
 * title.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/HeadlessRig.h"
#include "support/MemoryLog.h"
#include "support/TempDir.h"
#include "tools/lib/ScriptArchiveCommand.h"

namespace {

namespace fs = std::filesystem;

// UTF-8 text whatever the execution character set.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class ScriptcTest : public HeadlessTest {
 protected:
  // Runs the command; out receives its standard output.
  int Run(std::vector<std::string> args, std::string& out) {
    // The program name goes in before argv is built, because argv points into the strings of args
    // and a later insertion could leave those pointers dangling.
    args.insert(args.begin(), "scriptc");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    CMemoryLog stream;
    CMemoryLog err;
    int rc = RunScriptCommand(static_cast<int>(argv.size()), argv.data(), stream.Stream(), err.Stream());
    out = stream.Take();
    return rc;
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::path path = dir_.Path() / relative;
    // An ofstream does not create missing folders, so "Scripts/Sub/Bad" needs Scripts/Sub first.
    fs::create_directories(path.parent_path());
    // Binary mode keeps \r\n as written on any platform. The temporary stream closes at the end of
    // the statement, so the file is complete before a command reads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Folder() const { return (dir_.Path() / "Scripts").string(); }

  TempDir dir_;
};

TEST_F(ScriptcTest, CheckPrintsTheLogInUtf8AndFails) {
  Write("Scripts/Good", "int a;\r\nvoid F() { a = 1; }\r\n");
  Write("Scripts/Sub/Bad", "int b;\r\nx = 1;\r\n");
  std::string out;
  EXPECT_EQ(Run({"check", Folder()}, out), 1);
  // The script in the subfolder comes before the one beside it. Each script opens with a "Line: 0"
  // entry whose message is a dot, so Good appears although it has no error.
  EXPECT_EQ(out, Utf8(u8"Scripts\\Sub\\Bad\nLine: 0\n.\nScripts\\Sub\\Bad\nLine: 2\nError1028: 構文エラー: 'x'\n"
                      u8"Scripts\\Good\nLine: 0\n.\n"));
}

TEST_F(ScriptcTest, CheckKnowsTheBuiltIns) {
  Write("Scripts/Main", "int r;\r\nvoid F() { r = Rand(3); Wait(r); }\r\n");
  std::string out;
  EXPECT_EQ(Run({"check", Folder()}, out), 0);
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

TEST_F(ScriptcTest, PackThenCheckTheArchive) {
  Write("Scripts/Main", "int a;\r\nvoid F() { a = 1; }\r\n");
  std::string archive = dir_.File("Script.dat");
  std::string out;
  const std::string title = Utf8(u8"勇者の旅");
  ASSERT_EQ(Run({"pack", "--title", title, Folder(), archive}, out), 0);
  EXPECT_EQ(Run({"check", "--title", title, archive}, out), 0);
  // An archive that passes prints nothing, unlike a folder, whose check lists the scripts it
  // compiles.
  EXPECT_EQ(out, "");
  EXPECT_EQ(Run({"check", "--title", "other", archive}, out), 2);
  EXPECT_EQ(Run({"frobnicate"}, out), 2);
}

TEST_F(ScriptcTest, HelpPrintsTheUsageOnStandardOutput) {
  std::string out;
  EXPECT_EQ(Run({"--help"}, out), 0);
  // rfind from position 0 can match only at the very start, so this is a starts-with test.
  EXPECT_EQ(out.rfind("usage: scriptc pack", 0), 0u) << out;
  EXPECT_NE(out.find("scriptc check [--raw] <folder>"), std::string::npos);
  EXPECT_EQ(Run({}, out), 2);
  EXPECT_EQ(out, "");  // a usage error goes to standard error
}

// A folder that holds no script (a scenario folder, say) is not a clean
// check: the command says so and fails.
TEST_F(ScriptcTest, CheckOfAFolderWithoutScriptsSaysSoAndFails) {
  fs::create_directories(dir_.Path() / "Scripts" / "Empty" / "AlsoEmpty");
  // The hidden file holds a valid script: if it were counted, the check would find a script and
  // the expected 1 would not come.
  Write("Scripts/.hidden", "int a;\r\n");
  const char* argv[] = {"scriptc", "check", nullptr};
  const std::string folder = Folder();
  argv[2] = folder.c_str();
  CMemoryLog out;
  CMemoryLog err;
  EXPECT_EQ(RunScriptCommand(3, argv, out.Stream(), err.Stream()), 1);
  EXPECT_EQ(out.Take(), "");
  const std::string said = err.Take();
  EXPECT_NE(said.find("no scripts in " + folder), std::string::npos) << said;
  EXPECT_NE(said.find("DATA/Script.dat"), std::string::npos) << said;

  // An archive of an empty tree says the same.
  const std::string archive = dir_.File("Script.dat");
  std::string ignored;
  // Packing an empty tree succeeds; it is the check of the result that fails.
  ASSERT_EQ(Run({"pack", "--title", "T", folder, archive}, ignored), 0);
  EXPECT_EQ(Run({"check", "--title", "T", archive}, ignored), 1);
}

}  // namespace
