#pragma once
// Turns a position in a source text into a line number for compile messages:
// one entry per line feed, in text order.

#include "foundation/core/ListNode.h"

class CLineIndex {
 public:
  // Steps the text character by character, so the second byte of a
  // double-byte character is never taken for a line feed.
  explicit CLineIndex(const char* text);
  ~CLineIndex();
  CLineIndex(const CLineIndex&) = delete;
  CLineIndex& operator=(const CLineIndex&) = delete;

  // 1 + the number of line feeds before the position; a position on a line
  // feed belongs to the line it ends. A null position and an empty index
  // give 1.
  int LineOf(const char* position) const;

 private:
  class CLineEntry : public CListNode {
   public:
    explicit CLineEntry(const char* feed) : feed_(feed) {}
    const char* GetFeed() const { return feed_; }

   private:
    const char* feed_;
  };

  CLineEntry* entries_ = nullptr;
};
