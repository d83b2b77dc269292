#pragma once
// An open scenario in a temporary folder, for the built-ins that read its
// caption, title, game-over function or folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "support/TempDir.h"
#include "tools/lib/ScenarioWriter.h"

class CTestScenario {
 public:
  // Opens "Main.lx2" written from the header into a fresh folder with DATA.
  explicit CTestScenario(ScenarioHeader header = ScenarioHeader::Blank()) {
    std::filesystem::create_directories(dir.Path() / "DATA");
    ScenarioTables tables;
    Bytes payload;
    EXPECT_TRUE(BuildScenarioPayload(header, tables, payload));
    EXPECT_TRUE(WriteScenarioFile(dir.File("Main.lx2"), payload));
    EXPECT_TRUE(OpenScenario(dir.File("Main.lx2").c_str()));
  }
  ~CTestScenario() {
    delete g_Scenario;
    g_Scenario = nullptr;
  }
  CTestScenario(const CTestScenario&) = delete;
  CTestScenario& operator=(const CTestScenario&) = delete;

  void Put(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((dir.Path() / relative).parent_path());
    std::ofstream(dir.Path() / relative, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(dir.Path() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TempDir dir;
};
