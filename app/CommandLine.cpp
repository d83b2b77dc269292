#include "app/CommandLine.h"

#include <cstring>
#include <vector>

#include "foundation/platform/MessageBox.h"
#include "foundation/platform/Paths.h"
#include "game/kit/DataDir.h"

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
  // A relative path means what the user typed: it is taken against the
  // starting folder, so a bare file name lies in that folder (never in a
  // folder made of its first letter).
  if (!path.empty() && path[0] != '/') path = currentDir + path;
  args.dataDir = path.empty() ? currentDir : FolderOf(path);
  args.scenarioPath = path;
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

bool IsHelpRequest(int argc, const char* const* argv) {
  return argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: lumox2run\n"
               "         plays Main.lx2 in the program's own folder\n"
               "       lumox2run %s <path to a scenario's Main.lx2>\n"
               "         test-plays that scenario; its folder keeps the settings and saves\n"
               "Escape or the window's close button ends the game.\n",
               kTestPlayMarker);
}
