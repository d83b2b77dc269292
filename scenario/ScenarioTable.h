#pragma once
// The thirteen record tables of a scenario, in the order the file holds them.

class CNamedNode;

enum class ScenarioTable {
  Attributes,
  Disorders,
  Magic,
  ItemCategories,
  EquipSlots,
  Items,
  Skills,
  Groups,
  Charas,
  SurfaceListA,
  Surfaces,
  ObjectListA,
  Objects,
};
inline constexpr int kScenarioTableCount = 13;

// The head of the table in g_Scenario; null while no scenario is open.
CNamedNode* ScenarioTableHead(ScenarioTable table);
