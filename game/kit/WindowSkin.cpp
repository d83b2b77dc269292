#include "game/kit/WindowSkin.h"

#include <optional>
#include <string>

#include "foundation/platform/ScenarioFiles.h"
#include "game/kit/DataDir.h"
#include "scenario/Scenario.h"

CDib g_FrameSkin;
CDib g_GraphSkin;

namespace {

bool LoadSkinPicture(CDib& picture, const char* name) {
  std::optional<std::string> path = ResolveScenarioFile(g_DataDir, ScenarioFolder::Data, name);
  bool loaded = path && picture.LoadFile(path->c_str());
  if (!loaded) picture.Create(1, 1);
  if (g_Scenario) {
    picture.Unscramble(g_Scenario->m_KeyTitle.GetText());
    picture.colorKey = static_cast<int>(CScenario::GetColorKey());
  }
  return loaded;
}

}  // namespace

bool LoadWindowSkin() {
  bool frame = LoadSkinPicture(g_FrameSkin, "_Frame.bmp");
  bool graph = LoadSkinPicture(g_GraphSkin, "_Graph.bmp");
  return frame && graph;
}
