/*
 * Fills the two shared skin pictures at start-up. AddWindowSkinAhead queues the same names with
 * the same unscramble mode that LoadSkinPicture uses later, so a change to one belongs in the
 * other.
 */
#include "game/kit/WindowSkin.h"

#include <string>

#include "foundation/graphics/PictureAhead.h"
#include "game/kit/DataDir.h"
#include "scenario/Scenario.h"

CDib g_FrameSkin;
CDib g_GraphSkin;

namespace {

const char* const kFrameSkin = "_Frame.bmp";
const char* const kGraphSkin = "_Graph.bmp";

// A missing picture is a 1 x 1 stand-in; without a scenario it is neither
// unscrambled nor keyed.
bool LoadSkinPicture(CDib& picture, const char* name) {
  if (!g_Scenario) return ReadScenarioPicture(picture, g_DataDir, name);
  const bool loaded =
      LoadScenarioPicture(picture, g_DataDir, name, g_Scenario->m_KeyTitle.GetText(), AheadUnscramble::kAlways);
  // Set whether or not the load succeeded; the result is held in loaded until the key is in place.
  picture.colorKey = static_cast<int>(CScenario::GetColorKey());
  return loaded;
}

}  // namespace

void AddWindowSkinAhead(std::vector<CPictureRequest>& requests, const std::string& dataDir) {
  for (const char* name : {kFrameSkin, kGraphSkin}) {
    requests.push_back(ScenarioPictureRequest(dataDir, name, AheadUnscramble::kAlways));
  }
}

bool LoadWindowSkin() {
  // Both loads run before the results are combined: joining the calls with && would skip the gauge
  // picture whenever the frame picture failed.
  bool frame = LoadSkinPicture(g_FrameSkin, kFrameSkin);
  bool graph = LoadSkinPicture(g_GraphSkin, kGraphSkin);
  return frame && graph;
}
