#pragma once
// Where a scenario's files are found. Games were made on a system whose file
// names ignore case and use '\' between folders; names come from the scenario
// data, map files and scripts. Every such name resolves to a full path inside
// the scenario folder or one of its DATA, MAP and SOUND folders, or not at
// all: absolute names, ".." and symbolic links that lead out of the scenario
// folder never reach outside the game. Links that stay inside are followed.

#include <optional>
#include <string>
#include <string_view>

enum class ScenarioFolder { Root, Data, Map, Sound };

enum class ResolveMode {
  Existing,  // the file must exist and be a regular file (read)
  Create,    // the folders must exist; the file may be new
};

// The full host path of name in the given folder of the scenario folder, with
// every part matched without regard to case ('\' and '/' both separate
// folders). Nothing when the name is empty, absolute, steps out with "..",
// a part does not exist (in Create mode the last part may be new), or the
// path with its links followed lies outside the scenario folder. In Create
// mode an existing last part is checked too, so a link to outside (or to
// nowhere) is refused rather than replaced.
std::optional<std::string> ResolveScenarioFile(const std::string& scenarioDir, ScenarioFolder folder,
                                               std::string_view name, ResolveMode mode = ResolveMode::Existing);

// The folder's own full path (with a trailing '/'), matched without regard to
// case; nothing when it does not exist or is a link that leads outside.
std::optional<std::string> ResolveScenarioFolder(const std::string& scenarioDir, ScenarioFolder folder);

// Compares two names without regard to ASCII case; double-byte characters are
// compared whole, so their second bytes are never folded.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
