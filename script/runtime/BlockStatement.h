#pragma once
// Blocks: the scopes in which identifiers are looked up while a function body
// is parsed.

#include "foundation/core/CString.h"

class CVariable;

class CBlockStatement {
 public:
  explicit CBlockStatement(CBlockStatement* parent) : parent_(parent) {}
  // The block's own variables are searched by the block itself; outward
  // blocks next; finally the parameters of the function being compiled.
  static CVariable* FindVariable(CBlockStatement* block, const CString& name);
  CBlockStatement* GetParent() const { return parent_; }

 private:
  CBlockStatement* parent_;
};

// The block being parsed; null at file level.
extern CBlockStatement* g_CurrentBlock;
