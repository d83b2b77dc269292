#pragma once
// A reference to a scenario record by id. Files store the id alone; once all
// tables are read, Resolve turns it into a pointer to the record.

#include "foundation/core/SavableValues.h"

class CNamedNode;

class CIdRef : public CInt {
 public:
  CIdRef() = default;

  int GetId() const { return value; }
  void SetId(int id) { value = id; }
  CNamedNode* GetTarget() const { return target_; }
  void SetTarget(CNamedNode* target) { target_ = target; }

  // The target's name, or "-" while there is none.
  const char* GetName() const;
  // Looks the id up in a table (head of an id-sorted chain) and keeps the
  // record found, null when none has it. Id 0 is no record and is never
  // looked up, even in a table that numbers a record 0.
  CNamedNode* Resolve(CNamedNode* tableHead);

 private:
  CNamedNode* target_ = nullptr;  // not owned
};
