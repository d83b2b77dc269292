/*
 * Turns a command line into a packing or checking job on a script tree, and the outcome into an
 * exit status. Options are parsed once, then the chosen job tests them for its own needs. Checking
 * compiles the tree into a log held in memory. Compiling works through process-wide state
 * (built-ins, live object list, current-script pointers), so that state is set up first and put
 * back before the log is reported.
 */
#include "tools/lib/ScriptArchiveCommand.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "builtins/RegisterBuiltins.h"
#include "foundation/platform/TextConvert.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptObject.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

constexpr const char* kUsage =
    "usage: scriptc pack --title T <folder> <Script.dat>\n"
    "       scriptc check [--raw] <folder>\n"
    "       scriptc check [--raw] --title T <Script.dat>\n"
    "       scriptc --help\n"
    "pack writes the script sources of a folder as an archive scrambled with the\n"
    "scenario title T. check compiles a folder of sources, or an archive, and\n"
    "prints the compile log; it exits with 1 when an error was reported or no\n"
    "script was found, and with 2 on a usage error or a file it cannot read.\n"
    "Titles are given in UTF-8.\n";

struct Options {
  std::string title;  // Shift-JIS
  // Set whatever the title's text is: Pack demands it, and Check takes its presence to mean that
  // the path is an archive.
  bool hasTitle = false;
  bool raw = false;
  std::vector<std::string> paths;
};

// An unknown option is kept as a path and fails later on the path count: "check --foo dir" gives
// two paths where Check wants one.
bool ParseOptions(int argc, const char* const* argv, Options& options) {
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--raw") == 0) {
      options.raw = true;
    } else if (std::strcmp(argv[i], "--title") == 0) {
      if (++i >= argc) return false;
      options.title = Utf8ToCp932(argv[i]);
      options.hasTitle = true;
    } else {
      options.paths.emplace_back(argv[i]);
    }
  }
  return true;
}

// The folder's own name, the root of its tree.
std::string RootName(const std::string& folder) {
  std::filesystem::path path(folder);
  std::string name = path.filename().string();
  // A trailing slash leaves the last part empty, so "a/b/" gets "b" from its parent; "/" yields
  // nothing either way and becomes "Scripts".
  if (name.empty()) name = path.parent_path().filename().string();
  return name.empty() ? "Scripts" : name;
}

int CountScripts(CScriptFolderNode* root) {
  int count = 0;
  WalkScriptTree(root, [](CScriptFolderNode*) {}, [&count](CScriptFileNode*) { ++count; });
  return count;
}

int Pack(const Options& options, std::FILE* err) {
  if (!options.hasTitle || options.paths.size() != 2) {
    std::fputs(kUsage, err);
    return 2;
  }
  const std::string& folder = options.paths[0];
  if (!WriteScriptArchiveFromFolder(folder, RootName(folder).c_str(), options.title.c_str(), options.paths[1])) {
    std::fprintf(err, "scriptc: cannot write %s\n", options.paths[1].c_str());
    return 2;
  }
  return 0;
}

int Check(const Options& options, std::FILE* out, std::FILE* err) {
  if (options.paths.size() != 1) {
    std::fputs(kUsage, err);
    return 2;
  }
  const std::string& path = options.paths[0];
  auto* root = new CScriptFolder(nullptr, "");
  bool fromDisk = !options.hasTitle;
  if (fromDisk) {
    delete root;
    // No texts are read here, so CompileTree below gets the folder path; for an archive it gets
    // null.
    root = BuildScriptTree(path, RootName(path).c_str(), false);
  } else {
    ArchiveResult result = ReadScriptArchive(path.c_str(), options.title.c_str(), root);
    if (result != ArchiveResult::Ok) {
      delete root;
      root = nullptr;
      std::fprintf(err, "%s\n", Cp932ToUtf8(ArchiveResultText(result)).c_str());
      return 2;
    }
  }
  if (root == nullptr) {
    std::fprintf(err, "scriptc: cannot read %s\n", path.c_str());
    return 2;
  }
  if (CountScripts(root) == 0) {
    delete root;
    std::fprintf(err, "scriptc: no scripts in %s\n", path.c_str());
    if (fromDisk) {
      std::fprintf(err, "(a scenario keeps them in DATA/Script.dat: scriptc check --title T <folder>/DATA/Script.dat)\n");
    }
    return 1;
  }
  char* logText = nullptr;
  std::size_t logSize = 0;
  std::FILE* log = open_memstream(&logText, &logSize);
  CScriptObject** saved = g_LiveObjectList;
  // Scripts call the built-ins, so the check knows them as the player does.
  RegisterBuiltinFunctions();
  CScriptObject* registry = nullptr;
  // Compiling gets a list headed by this local, apart from the saved one, which must be back
  // before the local goes out of scope.
  SetLiveObjectList(&registry);
  {
    // The inner scope destroys the script before the globals are cleared and the list is emptied.
    CScript script;
    script.CompileTree(root, log, fromDisk ? path.c_str() : nullptr);
  }
  g_CurrentScript = nullptr;
  g_CurrentSourceFile = nullptr;
  g_CurrentFunction = nullptr;
  DeleteAllLiveObjects();
  SetLiveObjectList(saved);
  FreeBuiltinFunctions();
  // Closing the stream settles logText and logSize, so they are read only afterwards.
  std::fclose(log);
  std::string text(logText, logSize);
  std::free(logText);
  std::string shown = options.raw ? text : Cp932ToUtf8(text);
  std::fwrite(shown.data(), 1, shown.size(), out);
  // Only a line that starts with "Error" counts, not the word further in. The unconverted text is
  // searched, so --raw cannot change the status.
  bool errors = text.rfind("Error", 0) == 0 || text.find("\nError") != std::string::npos;
  return errors ? 1 : 0;
}

}  // namespace

int RunScriptCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, out);
    return 0;
  }
  Options options;
  // The argc test also guards the argv[1] comparisons below.
  if (argc < 2 || !ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, err);
    return 2;
  }
  if (std::strcmp(argv[1], "pack") == 0) return Pack(options, err);
  if (std::strcmp(argv[1], "check") == 0) return Check(options, out, err);
  std::fputs(kUsage, err);
  return 2;
}
