#include "game/saves/GlobalData.h"

#include <optional>
#include <string>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/ScenarioFiles.h"
#include "game/kit/DataDir.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFileNode.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/SourceFile.h"
#include "script/runtime/Symbol.h"

namespace {

constexpr std::int32_t kGlobalDataVersion = 201;
constexpr int kGlobalSaveKind = 2;

const char* ScrambleKey() { return g_Scenario ? g_Scenario->m_KeyTitle.GetText() : ""; }

void ShowBroken() { ErrorBox("\"%s\"\nデータファイルが壊れています。", kGlobalDataFileName); }

// The variables as a new program has them, after a block that did not fit.
void ResetVariables(CScript* script) {
  script->FreeVariables();
  script->InitVariables();
}

}  // namespace

bool HasGlobalData() {
  CScript* script = g_CurrentScript;
  if (script == nullptr) return false;
  if (script->GetVariables() != nullptr) return true;
  // A scenario whose only lasting data is a file-level globalsave variable
  // would lose it at every exit otherwise.
  bool found = false;
  if (script->GetRootFolder() != nullptr) {
    WalkScriptTree(
        script->GetRootFolder(), [](CScriptFolderNode*) {},
        [&](CScriptFileNode* node) {
          for (CVariable* v = static_cast<CSourceFile*>(node)->GetFileVariables(); v && !found;
               v = v->GetNextVariable()) {
            found = v->GetSaveClass() == kGlobalSave;
          }
        });
  }
  return found;
}

void LoadGlobalData() {
  NoteWorldCall("LoadGlobalData");
  CScript* script = g_CurrentScript;
  if (script == nullptr || !script->AreVariablesInitialised()) return;
  std::optional<std::string> path =
      ResolveScenarioFile(g_DataDir, ScenarioFolder::Root, kGlobalDataFileName, ResolveMode::Existing);
  CFileStream stream;
  // A missing file is a first run.
  if (!path || !stream.Open(path->c_str(), false)) return;
  if (!stream.Unscramble(ScrambleKey())) {
    stream.Close();
    ShowBroken();
    return;
  }
  std::int32_t version = 0;
  bool damaged = !stream.ReadInt(version);
  if (!damaged) {
    try {
      script->LoadVariables(stream, kGlobalSaveKind);
    } catch (const CScriptLoadErrorHandler&) {
      damaged = true;
    }
    // The variable reader does not look at each read: a file cut inside the
    // values shows only here.
    damaged = damaged || stream.HasReadFailed();
  }
  stream.Close();
  if (damaged) {
    ShowBroken();
    ResetVariables(script);
  }
}

void SaveGlobalData() {
  NoteWorldCall("SaveGlobalData");
  if (!HasGlobalData()) return;
  std::optional<std::string> path =
      ResolveScenarioFile(g_DataDir, ScenarioFolder::Root, kGlobalDataFileName, ResolveMode::Create);
  CFileStream stream;
  bool ok = path && stream.OpenReplace(path->c_str());
  // Every write is checked: a failed one must never be committed, so the old
  // file stays whole.
  ok = ok && stream.WriteInt(kGlobalDataVersion);
  ok = ok && g_CurrentScript->SaveVariables(stream, kGlobalSaveKind);
  ok = ok && stream.SaveScrambled(ScrambleKey());
  ok = ok && stream.Commit();
  stream.Close();
  if (!ok) ErrorBox("\"%s\"\nファイルを開けません。", kGlobalDataFileName);
}
