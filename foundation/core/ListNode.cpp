#include "foundation/core/ListNode.h"

#include "foundation/core/FileStream.h"

CListNode::~CListNode() {
  // Each node is unlinked before it is deleted, so its own destructor finds
  // no chain behind it and the stack stays flat however long the list is.
  CListNode* rest = TakeNext();
  while (rest) {
    CListNode* after = rest->TakeNext();
    delete rest;
    rest = after;
  }
}

int CListNode::Compare(const CListNode&) const { return 0; }

CListNode* CListNode::Clone() const { return nullptr; }

CListNode* CListNode::NewNode() const { return nullptr; }

bool CListNode::LoadRecord(CFileStream& stream) {
  hasNext_ = 0;
  return stream.ReadInt(hasNext_);
}

bool CListNode::SaveRecord(CFileStream& stream) { return stream.WriteInt(next_ ? 1 : 0); }

bool CListNode::Load(CFileStream& stream) {
  // The run read replaces whatever chain followed this node.
  delete TakeNext();
  CListNode* node = this;
  for (;;) {
    if (!node->LoadRecord(stream)) return false;
    if (!node->HasNextRecord()) return true;
    CListNode* next = node->NewNode();
    if (!next) return false;
    node->next_ = next;
    node = next;
  }
}

bool CListNode::Save(CFileStream& stream) {
  for (CListNode* node = this; node; node = node->next_) {
    if (!node->SaveRecord(stream)) return false;
  }
  return true;
}

int CListNode::Count(const CListNode* head) {
  int count = 0;
  for (; head; head = head->next_) ++count;
  return count;
}

CListNode* CListNode::Append(CListNode* head, CListNode* node) {
  if (!head) return node;
  CListNode* last = head;
  while (last->next_) last = last->next_;
  last->next_ = node;
  return head;
}

CListNode* CListNode::GetAt(CListNode* head, int index) {
  if (index < 0) return nullptr;
  CListNode* node = head;
  for (; node && index > 0; --index) node = node->next_;
  return node;
}

CListNode* CListNode::RemoveAt(CListNode* head, int index) {
  if (!head || index < 0) return head;
  CListNode** link = &head;
  for (; *link && index > 0; --index) link = &(*link)->next_;
  CListNode* gone = *link;
  if (!gone) return head;
  *link = gone->TakeNext();
  delete gone;
  return head;
}

void CListNode::Sort(CListNode** head, CListNode* end) {
  if (!head || !*head || *head == end) return;

  // Count the run and find where its second half starts: the middle pointer
  // moves on at the first, third, fifth ... node.
  int count = 0;
  CListNode* middle = *head;
  for (CListNode* node = *head; node != end; node = node->next_) {
    ++count;
    if (count % 2 == 1) middle = middle->next_;
  }
  const int firstCount = (count + 1) / 2;
  const int secondCount = count - firstCount;

  CListNode* first = *head;
  CListNode* second = middle;
  if (firstCount > 1) Sort(&first, middle);
  if (secondCount > 1) Sort(&second, end);

  // Merge by the counts, so that neither half needs to end in null.
  CListNode** tail = head;
  CListNode* last = nullptr;
  int leftA = firstCount;
  int leftB = secondCount;
  while (leftA > 0 || leftB > 0) {
    bool takeFirst = leftB == 0 || (leftA > 0 && first->Compare(*second) < 0);
    CListNode*& from = takeFirst ? first : second;
    last = from;
    *tail = from;
    tail = &from->next_;
    from = from->next_;
    --(takeFirst ? leftA : leftB);
  }
  last->next_ = nullptr;
}

bool CListNode::SaveList(CFileStream& stream, CListNode* head) {
  if (!stream.WriteInt(head ? 1 : 0)) return false;
  return !head || head->Save(stream);
}

bool CListNode::ReadHasListWord(CFileStream& stream, bool* hasList) {
  std::int32_t word = 0;
  if (!stream.ReadInt(word)) return false;
  *hasList = word != 0;
  return true;
}
