// lumox2run --help: the one argument that asks for the usage.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// --help alone asks for the usage; with anything after it, or after the
// marker, it is an ordinary command line.
TEST(HelpRequestTest, OnlyTheOneArgumentAsksForTheUsage) {
  const struct {
    std::vector<const char*> argv;
    bool help;
  } cases[] = {
      {{"lumox2run", "--help"}, true},
      {{"lumox2run", "-h"}, true},
      {{"lumox2run"}, false},
      {{"lumox2run", "--help", "x"}, false},
      {{"lumox2run", "DMXSP6PMS_KBFN", "--help"}, false},
      {{"lumox2run", "--helpme"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsHelpRequest(static_cast<int>(c.argv.size()), c.argv.data()), c.help) << c.argv.back();
  }
}

TEST(HelpRequestTest, UsageNamesBothFormsOfTheCommandLine) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  PrintUsage(out);
  std::fclose(out);
  const std::string usage(text, size);
  std::free(text);
  EXPECT_EQ(usage.rfind("usage: lumox2run\n", 0), 0u) << usage;
  EXPECT_NE(usage.find("lumox2run DMXSP6PMS_KBFN <path to a scenario's Main.lx2>"), std::string::npos) << usage;
}

}  // namespace
