#include "foundation/app/CommandLine.h"

#include <cstring>
#include <vector>

#include "foundation/app/DataDir.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/Paths.h"

namespace {

constexpr const char* kNormalScenario = "Main.lx2";

bool Refuse() {
  ErrorBox("コマンドライン引数が不正です。");
  return false;
}

// The path cut after its last separator.
std::string FolderOf(const std::string& path) {
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  StripFileName(buffer.data());
  return buffer.data();
}

}  // namespace

bool ParseCommandLine(const char* commandLine, const std::string& exeDir, const std::string& currentDir,
                      CStartArgs& args) {
  const std::size_t markerLength = std::strlen(kTestPlayMarker);
  if (std::strlen(commandLine) <= markerLength) {
    args.testPlay = false;
    args.dataDir = exeDir;
    args.scenarioPath = exeDir + kNormalScenario;
    return true;
  }
  if (std::strncmp(commandLine, kTestPlayMarker, markerLength) != 0) return Refuse();
  args.testPlay = true;
  // The character after the marker separates; whatever it is, it is skipped.
  std::string path = commandLine + markerLength + 1;
  if (!path.empty() && path[0] != '/') path = currentDir + path;
  // A name without a folder lies in the current folder, never in a folder
  // made of its first letter.
  args.dataDir = path.find('/') == std::string::npos && path.find('\\') == std::string::npos ? currentDir
                                                                                                : FolderOf(path);
  if (path.empty()) args.dataDir = currentDir;
  args.scenarioPath = commandLine[markerLength + 1] ? path : std::string();
  if (args.dataDir.size() >= static_cast<std::size_t>(kFolderPathSize)) return Refuse();
  return true;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}
