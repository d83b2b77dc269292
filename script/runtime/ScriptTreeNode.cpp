/*
 * Keeps a tree of script folders and files, compares names without regard to letter case, and
 * loads and saves the tree through a CFileStream. Each folder owns one list of subfolders and one
 * of files, and nodes point back at their parent for paths and depth. A record is a node's fields
 * followed by its body; a folder's body brings in its child lists, so loading must read in exactly
 * the order saving wrote.
 */
#include "script/runtime/ScriptTreeNode.h"

#include "foundation/core/Cp932.h"
#include "foundation/core/FileStream.h"

namespace {

// One character of a name as a number: a double-byte character as its two
// bytes, letters folded to lower case.
unsigned NameUnit(const char*& p) {
  unsigned char c = static_cast<unsigned char>(*p);
  // A lead byte right before the NUL counts as a single character, so p never steps past the end
  // of the name.
  if (IsLeadByte(c) && p[1] != '\0') {
    unsigned unit = (c << 8) | static_cast<unsigned char>(p[1]);
    p += 2;
    if (unit >= 0x8260 && unit <= 0x8279) unit += 0x21;  // full-width A-Z to a-z
    return unit;
  }
  ++p;
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  return c;
}

}  // namespace

int CompareScriptNames(const char* a, const char* b) {
  for (;;) {
    // A name that is a prefix of the other sorts first: "ab" against "abc" gives 0 - 1 = -1, and
    // names that end together give 0.
    if (*a == '\0' || *b == '\0') return (*a != '\0') - (*b != '\0');
    unsigned ua = NameUnit(a);
    unsigned ub = NameUnit(b);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
}

CScriptFileNode::CScriptFileNode(CScriptFolderNode* parent, const char* name) : name_(name), parent_(parent) {}

int CScriptFileNode::Compare(const CListNode& other) const {
  return CompareScriptNames(name_.GetText(), static_cast<const CScriptFileNode&>(other).name_.GetText());
}

CListNode* CScriptFileNode::Clone() const { return new CScriptFileNode(nullptr, ""); }

CString CScriptFileNode::GetPath() const {
  if (parent_ == nullptr) return name_;
  return parent_->GetFolderPath() + "\\" + name_;
}

bool CScriptFileNode::LoadFields(CFileStream& stream) {
  return CListNode::LoadRecord(stream) && name_.Load(stream);
}

bool CScriptFileNode::SaveFields(CFileStream& stream) {
  return CListNode::SaveRecord(stream) && name_.Save(stream);
}

bool CScriptFileNode::LoadRecord(CFileStream& stream) { return LoadFields(stream) && LoadBody(stream); }

bool CScriptFileNode::SaveRecord(CFileStream& stream) { return SaveFields(stream) && SaveBody(stream); }

// A folder made this way keeps an empty path_ until LoadFields reads it, as only the parent is set
// after Clone.
CListNode* CScriptFileNode::NewNode() const {
  auto* sibling = static_cast<CScriptFileNode*>(Clone());
  sibling->parent_ = parent_;
  return sibling;
}

CScriptFolderNode::CScriptFolderNode(CScriptFolderNode* parent, const char* name) : CScriptFileNode(parent, name) {
  CScriptFolderNode::BuildPath();
}

CScriptFolderNode::~CScriptFolderNode() {
  delete firstFolder_;
  firstFolder_ = nullptr;
  delete firstFile_;
  firstFile_ = nullptr;
}

CListNode* CScriptFolderNode::Clone() const { return new CScriptFolderNode(nullptr, ""); }

// Uses the parent's stored path_, so that one must be built first.
void CScriptFolderNode::BuildPath() { path_ = parent_ == nullptr ? name_ : parent_->path_ + "\\" + name_; }

CScriptFolderNode* CScriptFolderNode::NewSubFolder(const char* name) const {
  return new CScriptFolderNode(const_cast<CScriptFolderNode*>(this), name);
}

CScriptFileNode* CScriptFolderNode::NewFile(const char* name) const {
  return new CScriptFileNode(const_cast<CScriptFolderNode*>(this), name);
}

bool CScriptFolderNode::LoadRecord(CFileStream& stream) { return LoadFields(stream) && LoadBody(stream); }

bool CScriptFolderNode::SaveRecord(CFileStream& stream) { return SaveFields(stream) && SaveBody(stream); }

bool CScriptFolderNode::LoadFields(CFileStream& stream) {
  return CScriptFileNode::LoadFields(stream) && path_.Load(stream);
}

bool CScriptFolderNode::SaveFields(CFileStream& stream) {
  return CScriptFileNode::SaveFields(stream) && path_.Save(stream);
}

// Leaves parent_ alone: the folder must already have this one as its parent, as NewSubFolder
// arranges, or its path and depth will not match its place.
void CScriptFolderNode::AddSubFolder(CScriptFolderNode* folder) {
  firstFolder_ = static_cast<CScriptFolderNode*>(Append(firstFolder_, folder));
  hasFolders_ = 1;
}

void CScriptFolderNode::AddFile(CScriptFileNode* file) {
  firstFile_ = static_cast<CScriptFileNode*>(Append(firstFile_, file));
  hasFiles_ = 1;
}

void CScriptFolderNode::SortEntries() {
  CListNode* folders = firstFolder_;
  // Sorting can change which node is first, so the head is stored back afterwards.
  Sort(&folders, nullptr);
  firstFolder_ = static_cast<CScriptFolderNode*>(folders);
  CListNode* files = firstFile_;
  Sort(&files, nullptr);
  firstFile_ = static_cast<CScriptFileNode*>(files);
}

int CScriptFolderNode::GetDepth() const {
  int depth = 0;
  for (const CScriptFolderNode* p = parent_; p != nullptr; p = p->parent_) ++depth;
  return depth;
}

bool CScriptFolderNode::LoadBody(CFileStream& stream) {
  if (!stream.ReadInt(hasFolders_)) return false;
  if (hasFolders_ != 0) {
    // Tested before the child is made, which bounds the recursion a stream can cause: a folder
    // already at depth kMaxDepth fails to load if its flag announces subfolders.
    if (GetDepth() + 1 > kMaxDepth) return false;
    firstFolder_ = NewSubFolder("");
    // The child is attached before it loads, so after a failure the destructor still frees it.
    if (!firstFolder_->Load(stream)) return false;
  }
  if (!stream.ReadInt(hasFiles_)) return false;
  if (hasFiles_ != 0) {
    firstFile_ = NewFile("");
    if (!firstFile_->Load(stream)) return false;
  }
  return true;
}

bool CScriptFolderNode::SaveBody(CFileStream& stream) {
  // The flag comes from the pointer, not from hasFolders_, so it always agrees with whether a list
  // follows.
  if (!stream.WriteInt(firstFolder_ != nullptr ? 1 : 0)) return false;
  if (firstFolder_ != nullptr && !firstFolder_->Save(stream)) return false;
  if (!stream.WriteInt(firstFile_ != nullptr ? 1 : 0)) return false;
  return firstFile_ == nullptr || firstFile_->Save(stream);
}
