#pragma once
// The live-object registry. Every object the engine builds for a script
// program (nodes, arguments, statements, symbols) joins the registry in force
// when it is constructed and leaves it when destroyed. Owners delete a child
// only while it is still recorded, so a child that a sweep or another owner
// already deleted is never deleted twice, and DeleteAllLiveObjects reclaims
// everything at shutdown, including nodes that error paths abandoned.
//
// Each registry is a list (most recent first); one address set of all live
// objects beside them makes joining, leaving and the liveness test cost
// constant time and no allocation of their own.

class CLiveRegistry;

class CScriptObject {
 public:
  CScriptObject();
  virtual ~CScriptObject();
  CScriptObject(const CScriptObject&) = delete;
  CScriptObject& operator=(const CScriptObject&) = delete;

 private:
  friend void DeleteAllLiveObjects();
  friend bool IsLiveScriptObject(const CScriptObject* object);
  CScriptObject** link_ = nullptr;   // the cell that points at this object
  CScriptObject* next_ = nullptr;
  CLiveRegistry* registry_ = nullptr;  // the registry joined
};

// The head cell of the registry in force. A default registry is in force
// until someone selects another.
extern CScriptObject** g_LiveObjectList;

// Selects the registry whose head cell this is; objects created from now on
// join it.
void SetLiveObjectList(CScriptObject** head);

// Whether the object is recorded in the registry in force. Looks at the
// address only, so it is safe on an address that was already deleted.
bool IsLiveScriptObject(const CScriptObject* object);

// Deletes, from the head, every object still recorded in the registry in force.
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
