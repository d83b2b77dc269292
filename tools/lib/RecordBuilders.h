#pragma once
// Small builders for scenario records written in code: a named record, a
// link to a record by id, and a chain of links. The writers, fixtures and
// benchmarks build their tables from them.

#include <initializer_list>

#include "foundation/core/ListNode.h"

// A record with its id and name, followed by next (none by default).
template <class Record>
Record* Named(int id, const char* name, CListNode* next = nullptr) {
  auto* record = new Record();
  record->SetId(id);
  record->SetName(name);
  record->SetNext(next);
  return record;
}

// A link to the record with the id, followed by next (none by default).
template <class Link>
Link* LinkTo(int id, CListNode* next = nullptr) {
  auto* link = new Link();
  link->Ref().SetId(id);
  link->SetNext(next);
  return link;
}

// A chain of links to the ids, in their order.
template <class Link>
Link* LinksTo(std::initializer_list<int> ids) {
  Link* head = nullptr;
  CListNode* last = nullptr;
  for (int id : ids) {
    Link* link = LinkTo<Link>(id);
    if (last) {
      last->SetNext(link);
    } else {
      head = link;
    }
    last = link;
  }
  return head;
}
