#pragma once
// Symbols: the named things of a compiled program. This holds what the
// expression nodes read of them; declaration checking, local stacks and
// typed storage build on it.

#include <type_traits>

#include "foundation/core/CString.h"
#include "script/ScriptType.h"
#include "script/runtime/ScriptListNode.h"
#include "script/runtime/ScriptMemory.h"

class CSourceFile;
class CExpression;
class CArgument;

class CSymbol : public CScriptListNode {
 public:
  // Records the source file being compiled (g_CurrentSourceFile).
  CSymbol(const CString& name, const char* position);

  // Byte-wise order of the names.
  int Compare(const CListNode& other) const override;

  const CString& GetName() const { return name_; }
  const char* GetPosition() const { return position_; }
  CSourceFile* GetFile() const { return file_; }

 private:
  const char* position_;
  CString name_;
  CSourceFile* file_;
};

// The first symbol of the chain from first whose name equals byte for byte.
CSymbol* FindSymbolByName(CSymbol* first, const CString& name);

// Where a variable's cell lives: the index into g_VariableTables.
enum ScopeLevel { kScopeFrame = 0, kScopeStaticLocal = 1, kScopeFile = 2, kScopeProgram = 3 };
// Save class; const variables have no cell.
enum SaveClass { kSaveNone = 0, kLocalSave = 1, kGlobalSave = 2, kConst = 3 };

class CVariable : public CSymbol {
 public:
  CVariable(const CString& name, ScriptType type, const char* position, int scopeLevel, int saveClass,
            CExpression* sizeExpression);
  ~CVariable() override;

  // Appends one initialiser tree.
  void AddInitialiser(CExpression* expression);
  // A const variable's value as a new constant node of its type, with no
  // position; null when it has no initialiser.
  CExpression* MakeConstant();
  // The variable's storage: one zero-filled block of its cells (one for a
  // scalar); 0 for const. FreeCells frees the texts of string cells too.
  ScriptAddr AllocCells();
  void FreeCells(ScriptAddr block);

  int GetSlot() const { return slot_; }
  void SetSlot(int slot) { slot_ = slot; }
  ScriptType GetType() const { return type_; }
  int GetScopeLevel() const { return scopeLevel_; }
  int GetSaveClass() const { return saveClass_; }
  bool IsConst() const { return saveClass_ == kConst; }
  // 0 for a scalar.
  int GetElementCount() const { return elementCount_; }
  void SetElementCount(int count) { elementCount_ = count; }
  CVariable* GetNextVariable() const { return static_cast<CVariable*>(GetNextEntry()); }

 private:
  int slot_ = 0;
  ScriptType type_;
  int scopeLevel_;
  int saveClass_;
  int elementCount_;
  CExpression* sizeExpression_;
  int initialiserCount_ = 0;
  CArgument* initialisers_ = nullptr;
};

// Appends the variable at the end of the list; its slot is first index for an
// empty list, else the last variable's slot + 1. Returns the new head.
CVariable* AppendVariable(CVariable* head, CVariable* variable, int firstIndex);

// Appends a symbol at the end of a counted list and returns it; a variable
// gets the next slot of its list.
template <class T>
T* AppendSymbol(T*& head, int& count, T* symbol) {
  if constexpr (std::is_same_v<T, CVariable>) head = AppendVariable(head, symbol, 0);
  else head = static_cast<T*>(CListNode::Append(head, symbol));
  ++count;
  return symbol;
}

// FindSymbolByName over a list of one symbol class.
template <class T>
T* FindNamed(T* head, const CString& name) {
  return static_cast<T*>(FindSymbolByName(head, name));
}
