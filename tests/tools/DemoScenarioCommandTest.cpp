// make_demo_scenario's command line: the usage, and no folder made from a
// mistyped option.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HeadlessRig.h"
#include "support/MemoryLog.h"
#include "support/TempDir.h"
#include "tools/lib/DemoScenarioCommand.h"

namespace {

namespace fs = std::filesystem;

class DemoScenarioCommandTest : public HeadlessTest {
 protected:
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "make_demo_scenario");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    CMemoryLog outLog;
    CMemoryLog errLog;
    const int rc = RunMakeDemoCommand(static_cast<int>(argv.size()), argv.data(), outLog.Stream(), errLog.Stream());
    out = outLog.Take();
    err = errLog.Take();
    return rc;
  }

  TempDir dir_;
  std::string out;
  std::string err;
};

TEST_F(DemoScenarioCommandTest, HelpPrintsTheUsage) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(out.rfind("usage: make_demo_scenario <folder>", 0), 0u) << out;
  EXPECT_EQ(err, "");
}

// Options it does not know, and wrong argument counts, print the usage on
// standard error and write nothing, in the working folder or anywhere.
TEST_F(DemoScenarioCommandTest, AnythingButOneFolderPrintsTheUsageAndWritesNothing) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_.Path());
  const std::vector<std::vector<std::string>> lines = {{"-o"}, {"--version"}, {"-"}, {""}, {}, {"a", "b"}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.empty() ? "(none)" : line[0]);
    EXPECT_EQ(Run(line), 2);
    EXPECT_EQ(err.rfind("usage: make_demo_scenario", 0), 0u) << err;
    EXPECT_EQ(out, "");
  }
  EXPECT_TRUE(fs::is_empty(dir_.Path()));
  fs::current_path(before);
}

TEST_F(DemoScenarioCommandTest, AFolderGetsTheDemo) {
  const std::string folder = (dir_.Path() / "demo").string();
  EXPECT_EQ(Run({folder}), 0) << err;
  EXPECT_TRUE(fs::exists(folder + "/Main.lx2"));
}

}  // namespace
