#pragma once
// The command line of the player: empty (or up to 14 characters, whatever
// they say) plays "Main.lx2" in the program's folder; the kit's marker
// "DMXSP6PMS_KBFN", any one separator character and a path test-plays the
// scenario at that path, whose folder becomes the scenario folder.

#include <cstdio>
#include <string>

inline constexpr const char* kTestPlayMarker = "DMXSP6PMS_KBFN";

struct CStartArgs {
  bool testPlay = false;
  // The scenario file to open: a full path, or "" for an empty test-play path.
  std::string scenarioPath;
  // The scenario folder, absolute, with a trailing '/'.
  std::string dataDir;
};

// Reads the command line. exeDir is the program's folder and currentDir the
// folder the program was started in (both absolute, with a trailing '/'); a
// relative test-play path is taken against currentDir, and a path without any
// folder means currentDir itself. False, after "コマンドライン引数が不正です。",
// for a line that does not begin with the marker or whose folder would not
// fit the 1023 bytes of a folder path.
bool ParseCommandLine(const char* commandLine, const std::string& exeDir, const std::string& currentDir,
                      CStartArgs& args);

// argv[1..] joined with single spaces, as one command line.
std::string JoinArguments(int argc, char** argv);

// True for the one argument "--help" (or "-h"): the program then prints its
// usage on standard output and ends with 0 instead of starting. Neither can
// be a scenario path, which always follows the marker.
bool IsHelpRequest(int argc, const char* const* argv);
// The two forms of the command line, in plain ASCII for any terminal.
void PrintUsage(std::FILE* out);
