#include "script/nodes/Expression.h"

#include <cstdio>

void CExpression::DumpTree(CExpression* node, int depth) {
  for (int i = 0; i < depth; ++i) std::fputs("  ", stdout);
  if (node == nullptr) {
    std::fputs("NULL\n", stdout);
    return;
  }
  CTypeName name(node->GetType());
  std::printf("(%s) ", name.Get());
  node->DumpNode(depth);
}
