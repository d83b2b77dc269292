/*
 * Carries a block through its life: declaring locals and appending statements while it is parsed,
 * linking control flow in Check, and running in Execute. Declaring and appending work through a
 * parse record that EndParse drops when nothing in it is needed later. Check must come before
 * Execute for the shortcut entry to be known: it tells each statement what follows it, so control
 * passes from statement to statement without coming back to the block.
 */
#include "script/runtime/BlockStatement.h"

#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/SourceFile.h"

CBlockStatement* g_CurrentBlock = nullptr;

CBlockStatement::CBlockStatement(const char* position, CBlockStatement* parent)
    : CChainedStatement(position), record_(std::make_unique<CParseRecord>()), parent_(parent) {
  CParseRecord& record = *record_;
  // Only a block made outside any function or source file makes spare
  // lists.
  if (g_CurrentFunction == nullptr || g_CurrentSourceFile == nullptr) record.spares = std::make_unique<CSpareLists>();
  CVariableList* autos = g_CurrentFunction ? g_CurrentFunction->GetVariableList() : &record.spares->autos;
  CVariableList* statics = g_CurrentSourceFile ? g_CurrentSourceFile->GetStaticLocalList() : &record.spares->statics;
  record.pendingAutos = CPendingStack{autos, autos->count};
  record.pendingStatics = CPendingStack{statics, statics->count};
}

CBlockStatement::~CBlockStatement() {
  // In a loop, and only while each statement is still recorded: one that
  // the registry's sweep already deleted is left alone, and so is the rest
  // (the sweep deletes those too).
  CStatement* statement = first_;
  first_ = nullptr;
  while (statement != nullptr && IsLiveScriptObject(statement)) {
    // Read before the delete, which takes the link with it.
    CStatement* following = statement->GetSibling();
    delete statement;
    statement = following;
  }
  // The lists of a function or a source file are not the block's to delete; these spare ones are.
  if (record_ != nullptr && record_->spares != nullptr) {
    DeleteIfLive(record_->spares->autos.head);
    DeleteIfLive(record_->spares->statics.head);
  }
}

void CBlockStatement::AddStatement(CStatement* statement) {
  if (statement == nullptr) return;
  CStatement* last = nullptr;
  if (record_ != nullptr) {
    // The remembered tail spares a walk along the list at each append.
    last = record_->last;
    record_->last = statement;
  } else {
    // Only after the parse ended: the tail is found again.
    for (CStatement* s = first_; s != nullptr; s = s->GetSibling()) last = s;
  }
  if (last == nullptr) first_ = statement;
  else last->SetSibling(statement);
}

void CBlockStatement::EndParse() {
  // Static locals are reached through the record, and automatic ones may use a spare list inside
  // it, so either keeps it alive. autoLocals_ is a member of its own and survives the reset.
  if (record_ != nullptr && record_->staticLocals == nullptr && record_->spares == nullptr) record_.reset();
}

CVariable* CBlockStatement::FindLocal(const CString& name) const {
  CLocalStack* statics = StaticLocals();
  CVariable* found = statics != nullptr ? statics->Find(name) : nullptr;
  if (found == nullptr && autoLocals_ != nullptr) found = autoLocals_->Find(name);
  return found;
}

CVariable* CBlockStatement::CheckLocalRedefinition(CVariable* variable, const char* position) {
  const CString& name = variable->GetName();
  CVariable* found = FindLocal(name);
  if (found == nullptr && parent_ == nullptr && g_CurrentFunction != nullptr) {
    found = g_CurrentFunction->GetParameterStack()->Find(name);
  }
  if (found != nullptr) ReportScriptError(position, kError1009, name.GetText());
  return found;
}

// Takes the stack by reference, so the one made at the first declaration is stored in the block.
CVariable* CBlockStatement::Declare(CLocalStack*& stack, const CPendingStack* pending, CVariable* variable,
                                    const char* position) {
  if (CheckLocalRedefinition(variable, position) != nullptr) return nullptr;
  if (stack == nullptr) {
    // A stack made with the block would begin where the list ended then;
    // one made now may only begin there too. After the parse ended, where
    // the list ended then is no longer known.
    if (pending == nullptr || pending->list->count != pending->count) {
      ReportScriptError(nullptr, "%s", kError0003);
      return nullptr;
    }
    stack = new CLocalStack(pending->list);
  }
  return stack->Push(variable);
}

CVariable* CBlockStatement::DeclareAuto(CVariable* variable, const char* position) {
  return Declare(autoLocals_, record_ != nullptr ? &record_->pendingAutos : nullptr, variable, position);
}

CVariable* CBlockStatement::DeclareStatic(CVariable* variable, const char* position) {
  if (record_ == nullptr) {
    CLocalStack* none = nullptr;
    // Without a record this yields null in any case: it reports a redefinition or, for a free
    // name, the internal error.
    return Declare(none, nullptr, variable, position);
  }
  return Declare(record_->staticLocals, &record_->pendingStatics, variable, position);
}

CVariable* CBlockStatement::FindVariable(CBlockStatement* block, const CString& name) {
  for (CBlockStatement* b = block; b != nullptr; b = b->parent_) {
    if (CVariable* v = b->FindLocal(name)) return v;
  }
  if (g_CurrentFunction == nullptr) return nullptr;
  return g_CurrentFunction->GetParameterStack()->Find(name);
}

bool CBlockStatement::Check(CStatement* next, int code) {
  Record(next, code);
  if (StaticLocals() != nullptr && !StaticLocals()->CheckAll()) return false;
  if (autoLocals_ != nullptr && !autoLocals_->CheckAll()) return false;
  for (CStatement* s = first_; s != nullptr; s = s->GetSibling()) {
    CStatement* following = s->GetSibling();
    // In "{ a; b; }" a is followed by b, while b gets the block's own successor and code, so
    // leaving b leaves the block.
    bool passed = following != nullptr ? s->Check(following, kEnter) : s->Check(next_, code_);
    if (!passed) return false;
  }
  if (first_ != nullptr) {
    // Taken after the statements were checked, because a nested block settles its own entry in its
    // Check. For "{ { x; } }" without initialisers both blocks then lead straight to the entry of
    // x.
    firstEntry_ = first_->Entry();
    if (autoLocals_ == nullptr || !autoLocals_->HasInitialisers()) classByte_ = 1;
  }
  return true;
}

// Static locals are not initialised here. firstEntry_ is null until Check has passed the
// statements, and then the first statement is entered by way of SetNextStatement; an empty block
// passes control on.
void CBlockStatement::Execute(int) {
  if (autoLocals_ != nullptr) autoLocals_->InitAll();
  if (firstEntry_ != nullptr) Enter(firstEntry_);
  else if (first_ != nullptr) SetNextStatement(first_, kEnter);
  else PassOn();
}
