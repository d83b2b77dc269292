/*
 * Stands between the built-ins and the globals g_Scenario and g_CurrentScript: the text getters
 * give "" while there is no scenario, and running a function gives false without a script, so
 * callers need no null checks of their own.
 */
#include "builtins/ScenarioLink.h"

#include "scenario/Scenario.h"
#include "script/runtime/Script.h"
#include "scenario/ScenarioOpen.h"

namespace builtins {

const char* ScenarioCaption() { return g_Scenario ? g_Scenario->m_Caption.GetText() : ""; }

const char* ScenarioKeyTitle() { return g_Scenario ? g_Scenario->m_KeyTitle.GetText() : ""; }

const char* GameOverFunctionName() { return g_Scenario ? g_Scenario->m_GameOverFunction.GetText() : ""; }

std::string ScenarioDir() { return GetScenarioFolder(); }

const char* ScenarioFilePath() { return g_Scenario ? g_Scenario->m_FilePath.GetText() : ""; }

bool RunScenarioFunction(const char* name) {
  return g_CurrentScript != nullptr && g_CurrentScript->RunFunction(name);
}

}  // namespace builtins
