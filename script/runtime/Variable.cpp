/*
 * Takes a variable from its compiled declaration to initialised cells. Check settles the array
 * size first, because the initialisers are counted against it, then replaces each initialiser in
 * its entry by an assignment, or for a const by a converted constant. Init later executes the
 * assignments and zeroes the other elements, while MakeConstant reads a const's value from the
 * first entry. Work on the cells themselves goes to the storage strategy of the variable's type.
 */
#include "script/runtime/Symbol.h"

#include "script/nodes/Argument.h"
#include "script/nodes/CastOperator.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/SourceFile.h"
#include "script/runtime/VariableInitialiser.h"
#include "script/runtime/VariableStorage.h"

CVariable::CVariable(const CString& name, ScriptType type, const char* position, int scopeLevel, int saveClass,
                     CExpression* sizeExpression)
    : CSymbol(name, position),
      type_(type),
      elementCount_(sizeExpression != nullptr ? 1 : 0),
      scopeLevel_(scopeLevel),
      saveClass_(static_cast<std::uint8_t>(saveClass)) {
  if (sizeExpression != nullptr) Parts().sizeExpression = sizeExpression;
}

CVariable::~CVariable() {
  if (parts_ != nullptr) {
    DeleteIfLive(parts_->sizeExpression);
    DeleteIfLive(parts_->initialisers.head);
  }
}

CVariable::CParts& CVariable::Parts() {
  if (parts_ == nullptr) parts_ = std::make_unique<CParts>();
  return *parts_;
}

void CVariable::DropEmptyParts() {
  if (parts_ != nullptr && parts_->sizeExpression == nullptr && parts_->initialisers.head == nullptr) parts_.reset();
}

void CVariable::AddInitialiser(CExpression* expression) { Parts().initialisers.Append(new CArgument(expression)); }

bool CVariable::Fail(const char* format) {
  ReportScriptError(GetPosition(), format, GetName().GetText());
  checkFailed_ = true;
  return false;
}

bool CVariable::Check() {
  if (checked_) return true;
  if (checkFailed_) return false;  // reported once; its initialisers are spent
  // Messages carry the line and path of the declaring file.
  g_CurrentSourceFile = GetFile();
  g_CurrentFileName = GetFile() != nullptr ? GetFile()->GetPath() : CString();
  if (parts_ != nullptr && parts_->sizeExpression != nullptr && !CheckSize()) return false;
  // With a size of 2, a third initialiser is refused here, before any of them is resolved.
  if (elementCount_ != 0 && GetInitialiserCount() > elementCount_) return Fail(kError1024);
  int index = 0;
  for (CArgument* entry = GetInitialisers(); entry != nullptr; entry = entry->GetNextArgument()) {
    // An entry's place in the list is its element index. The first failure leaves checked_ false,
    // so Init later runs none of the assignments built so far.
    if (!CheckInitialiser(entry, index++)) return false;
  }
  checked_ = true;
  // An array's size is spent; a variable without initialisers needs no
  // record from now on.
  DropEmptyParts();
  return true;
}

bool CVariable::CheckSize() {
  CExpression*& held = parts_->sizeExpression;
  CExpression* size = held;
  // Resolve hands back the node to go on with, or null, so the old pointer is given up first and
  // the result is held again afterwards.
  held = nullptr;
  size = size->Resolve();
  if (size == nullptr) return Fail(kError1020);
  // A refused size stays with the variable, which deletes it.
  held = size;
  if (!size->IsConstant()) return Fail(kError1021);
  if (!IsPlainIntegral(size->GetType())) return Fail(kError1022);
  held = nullptr;
  int count = size->TakeConstantInt();
  if (count < 1) return Fail(kError1023);
  // Sizes come from script files: one the address space can never hold is
  // refused here, before any allocation is tried.
  if (std::uint64_t{static_cast<std::uint32_t>(count)} * Storage()->GetElementSize() > ScriptMaxBlockSize()) {
    return Fail(kError1020);
  }
  elementCount_ = count;
  return true;
}

bool CVariable::CheckInitialiser(CArgument* entry, int index) {
  // The entry is empty while its value is worked on. The refusals of a value that is not constant
  // put it back, so that it is deleted with the variable.
  CExpression* value = entry->TakeExpression();
  if (value == nullptr) return Fail(kError1026);
  bool outsideFunctions = scopeLevel_ == kScopeFile || scopeLevel_ == kScopeProgram;
  // A const of file or program scope must be constant before Resolve; a const local may still
  // become so through the Resolve and Fold below.
  if (IsConst() && outsideFunctions && !value->IsConstant()) {
    entry->SetExpression(value);
    return Fail(kError1025);
  }
  value = value->Resolve();
  if (value == nullptr) return Fail(kError1026);
  if (IsConst()) {
    // Converted even when the types agree, so the constant has exactly the
    // variable's type.
    CExpression* converted = CCastOperator<>::CreateCast(GetPosition(), value, type_);
    if (converted == nullptr) return Fail(kError1026);
    converted = converted->Fold();
    entry->SetExpression(converted);
    if (!converted->IsConstant()) return Fail(kError1025);
    return true;
  }
  // An automatic local may start from a value computed at run time, since its assignment runs in
  // its function. Other scopes need a constant by now.
  if (scopeLevel_ != kScopeFrame && !value->IsConstant()) {
    entry->SetExpression(value);
    return Fail(kError1027);
  }
  // For an array the index picks the element: the initialisers 7 and 8 become assignments to
  // elements 0 and 1.
  CExpression* assignment = BuildInitialiserAssignment(GetPosition(), this, index, value);
  if (assignment == nullptr) return Fail(kError1026);
  entry->SetExpression(assignment);
  return true;
}

CExpression* CVariable::MakeConstant() {
  CArgument* first = GetInitialisers();
  // A const declared without an initialiser can pass the check, and it too gives null here.
  if (!checked_ || first == nullptr) return nullptr;
  CExpression* value = first->GetExpression();
  if (value == nullptr || value->GetType() != type_) return nullptr;
  return Storage()->MakeConstant(value);
}

ScriptAddr CVariable::AllocCells() {
  if (IsConst()) return 0;
  return Storage()->Alloc(elementCount_);
}

std::uint64_t CVariable::GetStorageSize() const {
  return std::uint64_t{ElementsOf(elementCount_)} * Storage()->GetElementSize();
}

void CVariable::FreeCells(ScriptAddr block) {
  if (block == 0) return;
  Storage()->Free(block, elementCount_);
}

void CVariable::Init(bool always) {
  if (IsConst()) return;
  const CParts* parts = parts_.get();
  int count = parts != nullptr ? parts->initialisers.count : 0;
  if (!always && count == 0) return;
  ScriptAddr block = VariableCell(this);
  // A block the script memory could not give stays 0; every use of it stops
  // the run that makes it.
  if (block == 0) return;
  int covered = 0;
  if (checked_ && count != 0) {
    for (CArgument* entry = parts->initialisers.head; entry != nullptr; entry = entry->GetNextArgument()) {
      if (entry->GetExpression() != nullptr) entry->GetExpression()->Execute();
    }
    // With 5 elements and 2 initialisers, the assignments fill elements 0 and 1 and the loop below
    // zeroes 2 to 4. A scalar counts as one element, so a single initialiser leaves nothing to
    // zero.
    covered = count;
  }
  // The storage is found once: finding it takes a lookup per call.
  CVariableStorage* storage = Storage();
  for (std::uint32_t i = static_cast<std::uint32_t>(covered); i < ElementsOf(elementCount_); ++i) {
    storage->Init(block, static_cast<int>(i));
  }
}

// Skipping a variable counts as success and leaves no mark in the stream. Loading therefore has to
// visit the same variables in the same order with the same kind.
bool CVariable::SaveValue(CFileStream& stream, int kind, ScriptAddr block) {
  if (saveClass_ != kind || block == 0) return true;
  return Storage()->Write(stream, block, elementCount_);
}

void CVariable::LoadValue(CFileStream& stream, int kind, ScriptAddr block) {
  if (saveClass_ != kind || block == 0) return;
  Storage()->Read(stream, block, elementCount_);
}
