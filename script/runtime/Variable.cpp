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
      scopeLevel_(scopeLevel),
      saveClass_(saveClass),
      elementCount_(sizeExpression != nullptr ? 1 : 0),
      sizeExpression_(sizeExpression),
      storage_(StorageForType(type)) {}

CVariable::~CVariable() {
  DeleteIfLive(sizeExpression_);
  DeleteIfLive(initialisers_.head);
}

void CVariable::AddInitialiser(CExpression* expression) { initialisers_.Append(new CArgument(expression)); }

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
  if (sizeExpression_ != nullptr && !CheckSize()) return false;
  if (elementCount_ != 0 && initialisers_.count > elementCount_) return Fail(kError1024);
  int index = 0;
  for (CArgument* entry = initialisers_.head; entry != nullptr; entry = entry->GetNextArgument()) {
    if (!CheckInitialiser(entry, index++)) return false;
  }
  checked_ = true;
  return true;
}

bool CVariable::CheckSize() {
  CExpression* size = sizeExpression_;
  sizeExpression_ = nullptr;
  size = size->Resolve();
  if (size == nullptr) return Fail(kError1020);
  // A refused size stays with the variable, which deletes it.
  sizeExpression_ = size;
  if (!size->IsConstant()) return Fail(kError1021);
  if (!IsPlainIntegral(size->GetType())) return Fail(kError1022);
  sizeExpression_ = nullptr;
  int count = size->TakeConstantInt();
  if (count < 1) return Fail(kError1023);
  // Sizes come from script files: one the address space can never hold is
  // refused here, before any allocation is tried.
  if (std::uint64_t{static_cast<std::uint32_t>(count)} * storage_->GetElementSize() > ScriptMaxBlockSize()) {
    return Fail(kError1020);
  }
  elementCount_ = count;
  return true;
}

bool CVariable::CheckInitialiser(CArgument* entry, int index) {
  CExpression* value = entry->TakeExpression();
  if (value == nullptr) return Fail(kError1026);
  bool outsideFunctions = scopeLevel_ == kScopeFile || scopeLevel_ == kScopeProgram;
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
  if (scopeLevel_ != kScopeFrame && !value->IsConstant()) {
    entry->SetExpression(value);
    return Fail(kError1027);
  }
  CExpression* assignment = BuildInitialiserAssignment(GetPosition(), this, index, value);
  if (assignment == nullptr) return Fail(kError1026);
  entry->SetExpression(assignment);
  return true;
}

CExpression* CVariable::MakeConstant() {
  if (!checked_ || initialisers_.head == nullptr) return nullptr;
  CExpression* value = initialisers_.head->GetExpression();
  if (value == nullptr || value->GetType() != type_) return nullptr;
  return storage_->MakeConstant(value);
}

ScriptAddr CVariable::AllocCells() {
  if (IsConst()) return 0;
  return storage_->Alloc(elementCount_);
}

std::uint64_t CVariable::GetStorageSize() const {
  return std::uint64_t{ElementsOf(elementCount_)} * storage_->GetElementSize();
}

void CVariable::FreeCells(ScriptAddr block) {
  if (block == 0) return;
  storage_->Free(block, elementCount_);
}

void CVariable::Init(bool always) {
  if (IsConst()) return;
  if (!always && initialisers_.count == 0) return;
  ScriptAddr block = VariableCell(this);
  // A block the script memory could not give stays 0; every use of it stops
  // the run that makes it.
  if (block == 0) return;
  int covered = 0;
  if (checked_) {
    for (CArgument* entry = initialisers_.head; entry != nullptr; entry = entry->GetNextArgument()) {
      if (entry->GetExpression() != nullptr) entry->GetExpression()->Execute();
    }
    covered = initialisers_.count;
  }
  for (std::uint32_t i = static_cast<std::uint32_t>(covered); i < ElementsOf(elementCount_); ++i) {
    storage_->Init(block, static_cast<int>(i));
  }
}

bool CVariable::SaveValue(CFileStream& stream, int kind, ScriptAddr block) {
  if (saveClass_ != kind || block == 0) return true;
  return storage_->Write(stream, block, elementCount_);
}

void CVariable::LoadValue(CFileStream& stream, int kind, ScriptAddr block) {
  if (saveClass_ != kind || block == 0) return;
  storage_->Read(stream, block, elementCount_);
}
