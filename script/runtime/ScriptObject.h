#pragma once
// The live-object registry. Every object the engine builds for a script
// program (nodes, arguments, statements, symbols) joins a registry when it
// is constructed and leaves it when destroyed. Owners delete a child only
// while it is still recorded, so a child that a sweep or another owner
// already deleted is never deleted twice, and DeleteAllLiveObjects reclaims
// everything at shutdown, including nodes that error paths abandoned.
//
// A compile makes a hundred thousand small objects, so each registry keeps
// its objects in an arena of its own rather than one heap block apiece:
// large aligned chunks carved one block after another, blocks of deleted
// objects kept for the next object of their size, and in each chunk one bit
// per 8 bytes that marks where a live object starts. Making an object is a
// pointer bump and a bit, the liveness test a look at that bit, and the
// sweep a walk over the bits. The few objects made elsewhere (on the stack,
// or too large for a block) are recorded in a side table instead.

#include <cstddef>

class CLiveRegistry;

class CScriptObject {
 public:
  CScriptObject();
  virtual ~CScriptObject();
  CScriptObject(const CScriptObject&) = delete;
  CScriptObject& operator=(const CScriptObject&) = delete;

  // An object made with new lives in the arena of the registry in force,
  // and joins that registry.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
};

// The head cell of the registry in force: its address names the registry
// (the objects live in the registry's arena, so the cell itself is not
// written). A default registry is in force until someone selects another.
extern CScriptObject** g_LiveObjectList;

// Selects the registry named by this head cell; objects created from now on
// join it.
void SetLiveObjectList(CScriptObject** head);

// Whether the object is recorded in the registry in force. Looks at the
// address only, so it is safe on an address that was already deleted.
bool IsLiveScriptObject(const CScriptObject* object);

// Deletes every object still recorded in the registry in force, newest
// first as far as the arena knows, and gives the registry's arena back.
void DeleteAllLiveObjects();

// The number of objects recorded in the registry in force.
unsigned long CountLiveObjects();

// Deletes the object when it is still recorded, and clears the owner's field
// in every case, so no field keeps an address that may be reused.
template <typename T>
void DeleteIfLive(T*& field) {
  if (field != nullptr && IsLiveScriptObject(field)) delete field;
  field = nullptr;
}
