#include "script/runtime/BlockStatement.h"

#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/SourceFile.h"

CBlockStatement* g_CurrentBlock = nullptr;

CBlockStatement::CBlockStatement(const char* position, CBlockStatement* parent)
    : CChainedStatement(position),
      autoLocals_(new CLocalStack(g_CurrentFunction ? g_CurrentFunction->GetVariableList() : &Spares().autos)),
      staticLocals_(new CLocalStack(g_CurrentSourceFile ? g_CurrentSourceFile->GetStaticLocalList()
                                                        : &Spares().statics)),
      parent_(parent) {}

CBlockStatement::~CBlockStatement() {
  DeleteIfLive(statements_.head);
  if (spares_ != nullptr) {
    DeleteIfLive(spares_->autos.head);
    DeleteIfLive(spares_->statics.head);
  }
}

CBlockStatement::CSpareLists& CBlockStatement::Spares() {
  if (spares_ == nullptr) spares_ = std::make_unique<CSpareLists>();
  return *spares_;
}

CVariable* CBlockStatement::CheckLocalRedefinition(CVariable* variable, const char* position) {
  const CString& name = variable->GetName();
  CVariable* found = staticLocals_->Find(name);
  if (found == nullptr) found = autoLocals_->Find(name);
  if (found == nullptr && parent_ == nullptr && g_CurrentFunction != nullptr) {
    found = g_CurrentFunction->GetParameterStack()->Find(name);
  }
  if (found != nullptr) ReportScriptError(position, kError1009, name.GetText());
  return found;
}

CVariable* CBlockStatement::Declare(CLocalStack* stack, CVariable* variable, const char* position) {
  if (CheckLocalRedefinition(variable, position) != nullptr) return nullptr;
  return stack->Push(variable);
}

CVariable* CBlockStatement::DeclareAuto(CVariable* variable, const char* position) {
  return Declare(autoLocals_, variable, position);
}

CVariable* CBlockStatement::DeclareStatic(CVariable* variable, const char* position) {
  return Declare(staticLocals_, variable, position);
}

CVariable* CBlockStatement::FindVariable(CBlockStatement* block, const CString& name) {
  for (CBlockStatement* b = block; b != nullptr; b = b->parent_) {
    if (CVariable* v = b->staticLocals_->Find(name)) return v;
    if (CVariable* v = b->autoLocals_->Find(name)) return v;
  }
  if (g_CurrentFunction == nullptr) return nullptr;
  return g_CurrentFunction->GetParameterStack()->Find(name);
}

bool CBlockStatement::Check(CStatement* next, int code) {
  Record(next, code);
  if (!staticLocals_->CheckAll() || !autoLocals_->CheckAll()) return false;
  for (CStatementListEntry* e = statements_.head; e != nullptr; e = e->GetNextEntry()) {
    CStatementListEntry* following = e->GetNextEntry();
    bool passed = following != nullptr ? e->GetStatement()->Check(following->GetStatement(), kEnter)
                                       : e->GetStatement()->Check(next_, code_);
    if (!passed) return false;
  }
  return true;
}

void CBlockStatement::Execute(int) {
  autoLocals_->InitAll();
  if (statements_.head != nullptr) SetNextStatement(statements_.head->GetStatement(), kEnter);
  else PassOn();
}
