#include "script/runtime/LineIndex.h"

#include "foundation/core/Cp932.h"

CLineIndex::CLineIndex(const char* text) {
  if (text == nullptr) return;
  // Appended through a tail pointer: one step per entry, not a walk per entry.
  CListNode* tail = nullptr;
  for (const char* p = text; *p != '\0'; p = NextChar(p)) {
    if (*p != '\n') continue;
    auto* entry = new CLineEntry(p);
    if (tail == nullptr) entries_ = entry;
    else tail->SetNext(entry);
    tail = entry;
  }
}

// The chain's own destructor walks it in a loop, however long it is.
CLineIndex::~CLineIndex() { delete entries_; }

int CLineIndex::LineOf(const char* position) const {
  if (position == nullptr) return 1;
  int line = 1;
  for (const CListNode* node = entries_; node != nullptr; node = node->GetNext()) {
    if (static_cast<const CLineEntry*>(node)->GetFeed() >= position) break;
    ++line;
  }
  return line;
}
