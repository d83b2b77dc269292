#pragma once
// The demo's ground and the things that stand on it: the surface records
// (grass, and the road that leads a new player from place to place) and the
// object records (the walls and doors of the shop and the inn, their signs,
// the chest, the fence with its gate, the bushes of the field), with their
// chip sheets "_Surface.bmp" and "_Object.bmp", drawn here and scrambled
// with the scenario title.

#include <cstdint>
#include <filesystem>
#include <string>

class CObjectData;
class CSurfaceData;

namespace demo {
enum SurfaceId { kGrass = 1, kRoad };
// Walls and doors are boxes three levels high; the fence and the gate run
// along a map axis, so they turn with the view (variant 0: along y).
enum ObjectId {
  kShopWall = 1,
  kShopDoor,
  kInnWall,
  kInnDoor,
  kShopSign,
  kInnSign,
  kChest,
  kFence,
  kGatePost,
  kBush,
  kObjectCount = kBush
};
}  // namespace demo

// Grass comes in columns one and two levels thick (the field's hill).
constexpr int kDemoMaxThickness = 2;

// The surface and the object tables, ids from 1 in the order above; owned
// by the caller.
CSurfaceData* DemoSurfaces();
CObjectData* DemoObjects();

// False, with the reason, when a sheet cannot be written.
bool WriteDemoScenerySheets(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                            std::string* reason);
