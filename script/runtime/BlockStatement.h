#pragma once
// A compound statement in braces: its local variables and its statement
// list. Its automatic locals continue the variable list of the function
// being compiled (so every local of every block has a cell of its own in a
// frame); its static locals continue the static-local list of the source
// file being compiled. Both lists are chosen when the block is made, so that
// needs g_CurrentFunction and g_CurrentSourceFile set; the stack over each
// is made at the block's first declaration into it, since most blocks
// declare nothing.

#include <memory>

#include "script/runtime/LocalStack.h"
#include "script/runtime/Statement.h"

class CBlockStatement : public CChainedStatement {
 public:
  CBlockStatement(const char* position, CBlockStatement* parent);
  // Deletes the statement list; the local stacks stay with the registry.
  ~CBlockStatement() override;

  // Declares an automatic or a static local; null after "Error1009" when
  // the name is taken (see CheckLocalRedefinition).
  CVariable* DeclareAuto(CVariable* variable, const char* position);
  CVariable* DeclareStatic(CVariable* variable, const char* position);
  // The variable already declared under the new one's name in this block
  // (static locals, then automatic ones) or, for a function's outermost
  // block, among the parameters; reported as "Error1009". Enclosing blocks
  // are not searched, so an inner block may reuse an outer name.
  CVariable* CheckLocalRedefinition(CVariable* variable, const char* position);
  // The compiler's lookup inside a function body: from the block outwards,
  // each block's static then automatic locals, and finally the parameters of
  // g_CurrentFunction; with no block, the parameters only. It answers the
  // same after the block's parse has ended.
  static CVariable* FindVariable(CBlockStatement* block, const CString& name);
  void AddStatement(CStatement* statement);
  // The parser has read the whole block: nothing more is declared into it
  // or appended to it, so what only that needed is given back (a program
  // has thousands of blocks). Lookups answer as before.
  void EndParse();

  bool Check(CStatement* next, int code) override;
  // Runs the initialisers of the automatic locals (at every entry), then
  // passes control to the first statement, or on when there is none.
  void Execute(int code) override;
  // Without initialisers to run, entering the block is entering its first
  // statement.
  CStatement* Entry() override { return classByte_ != 0 ? firstEntry_ : this; }

  CBlockStatement* GetParent() const { return parent_; }

 private:
  // Where one of the block's stacks begins: the list and its length when
  // the block was made. The stack itself is made at the first declaration.
  struct CPendingStack {
    CVariableList* list;
    int count;
  };
  // Lists for a block made outside any function or source file, so that
  // declaring into it is still well defined; the block owns what they hold.
  struct CSpareLists {
    CVariableList autos;
    CVariableList statics;
  };
  // What declaring into the block and appending to it need, and the static
  // locals (rare): kept while the block is parsed, and after it only when
  // it has static locals or spare lists.
  struct CParseRecord {
    CPendingStack pendingAutos;
    CPendingStack pendingStatics;
    CStatement* last = nullptr;
    CLocalStack* staticLocals = nullptr;  // null until the block declares one
    std::unique_ptr<CSpareLists> spares;
  };
  CVariable* Declare(CLocalStack*& stack, const CPendingStack* pending, CVariable* variable, const char* position);
  CVariable* FindLocal(const CString& name) const;
  CLocalStack* StaticLocals() const { return record_ != nullptr ? record_->staticLocals : nullptr; }

  std::unique_ptr<CParseRecord> record_;
  CLocalStack* autoLocals_ = nullptr;  // null until the block declares one
  // The statements, linked through their siblings; the block owns them.
  CStatement* first_ = nullptr;
  CBlockStatement* parent_;
  // Where entering the block arrives when it has no initialisers to run
  // (classByte_ set; see Entry).
  CStatement* firstEntry_ = nullptr;
};

// The block being parsed; null at file level.
extern CBlockStatement* g_CurrentBlock;
