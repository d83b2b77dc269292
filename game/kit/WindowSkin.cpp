#include "game/kit/WindowSkin.h"

#include <optional>
#include <string>

#include "foundation/graphics/PictureAhead.h"
#include "foundation/platform/ScenarioFiles.h"
#include "game/kit/DataDir.h"
#include "scenario/Scenario.h"

CDib g_FrameSkin;
CDib g_GraphSkin;

namespace {

const char* const kFrameSkin = "_Frame.bmp";
const char* const kGraphSkin = "_Graph.bmp";

// A missing picture is a 1 x 1 stand-in. Reads nothing but the files of the
// folder, so it may run on another thread.
bool ReadSkinPicture(CDib& picture, const std::string& folder, const char* name) {
  std::optional<std::string> path = ResolveScenarioFile(folder, ScenarioFolder::Data, name);
  const bool loaded = path && picture.LoadFile(path->c_str());
  if (!loaded) picture.Create(1, 1);
  return loaded;
}

bool LoadSkinPicture(CDib& picture, const char* name) {
  if (!g_Scenario) return ReadSkinPicture(picture, g_DataDir, name);
  const char* key = g_Scenario->m_KeyTitle.GetText();
  std::optional<bool> loaded = TakePictureAhead(PictureAheadName(g_DataDir, name), key, picture);
  if (!loaded) {
    loaded = ReadSkinPicture(picture, g_DataDir, name);
    picture.Unscramble(key);
  }
  picture.colorKey = static_cast<int>(CScenario::GetColorKey());
  return *loaded;
}

}  // namespace

void AddWindowSkinAhead(std::vector<CPictureRequest>& requests) {
  if (!g_Scenario) return;
  for (const char* name : {kFrameSkin, kGraphSkin}) {
    requests.push_back({PictureAheadName(g_DataDir, name), g_Scenario->m_KeyTitle.GetText(), AheadUnscramble::kAlways,
                        [folder = std::string(g_DataDir), name](CDib& picture) {
                          return ReadSkinPicture(picture, folder, name);
                        }});
  }
}

bool LoadWindowSkin() {
  bool frame = LoadSkinPicture(g_FrameSkin, kFrameSkin);
  bool graph = LoadSkinPicture(g_GraphSkin, kGraphSkin);
  return frame && graph;
}
