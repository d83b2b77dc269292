#pragma once
// Symbols: the named things of a compiled program. A variable has a scope
// level (which table of g_VariableTables holds its cell), a save class, an
// element count for arrays, its initialisers and the storage strategy of its
// type.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "foundation/core/CString.h"
#include "script/ScriptType.h"
#include "script/runtime/ScriptListNode.h"
#include "script/runtime/ScriptMemory.h"
#include "script/runtime/VariableStorage.h"

class CSourceFile;
class CExpression;
class CArgument;
class CFileStream;

// A symbol's name, one copy for every symbol spelled the same: a program
// declares the same local names (i, n, text) in function after function.
struct CSymbolName {
  CString text;
  // The symbols that carry it.
  mutable std::uint32_t users;
};

// A symbol is a link of its owner's chain (a function's variables, a file's
// functions). Destroying one deletes the rest of its chain, in a loop and
// only while each next symbol is still recorded, as a list entry does; it
// keeps no list record of its own, since symbols are never read from or
// written to files as lists.
class CSymbol : public CScriptObject {
 public:
  // Records the source file being compiled (g_CurrentSourceFile).
  CSymbol(const CString& name, const char* position);
  ~CSymbol() override;

  const CString& GetName() const { return name_->text; }
  // Whether the symbol has this name, byte for byte; the first byte is
  // compared in place, since lookups walk many symbols of other names.
  bool IsNamed(const CString& name) const {
    const CString& own = name_->text;
    return own.GetText()[0] == name.GetText()[0] && own == name;
  }
  const char* GetPosition() const { return position_; }
  CSourceFile* GetFile() const { return file_; }

  // The symbol after this one in its owner's chain. Reads nothing of the
  // next symbol, which may already be gone.
  CSymbol* GetNextEntry() const { return next_; }
  // Links a symbol (and its chain) behind this one; the old next is not
  // deleted.
  void SetNext(CSymbol* next) { next_ = next; }

 private:
  CSymbol* next_ = nullptr;
  const char* position_;
  const CSymbolName* name_;
  CSourceFile* file_;
};

// The first symbol of the chain from first whose name equals byte for byte.
CSymbol* FindSymbolByName(CSymbol* first, const CString& name);

// FindSymbolByName over a list of one symbol class.
template <class T>
T* FindNamed(T* head, const CString& name) {
  return static_cast<T*>(FindSymbolByName(head, name));
}

// A name index beside a chain of symbols, so that a lookup in a large
// program costs a hash probe instead of a walk of the chain. It catches up
// with the symbols appended since the last lookup, so the chain's owners
// append as before, and it answers as the walk does: the first symbol of a
// name wins. A chain that starts anew (another head) is indexed anew.
class CSymbolIndex {
 public:
  // The first symbol of the chain from head named name, as FindSymbolByName;
  // with last, the chain ends at that symbol.
  CSymbol* Find(CSymbol* head, const CString& name, const CSymbol* last = nullptr);
  // Forgets the chain; the next lookup indexes from its head.
  void Reset();

 private:
  // Made at the first lookup: most chains (a block's locals) stay short
  // enough to be walked and never need it.
  std::unique_ptr<std::unordered_map<std::string_view, CSymbol*>> byName_;
  CSymbol* head_ = nullptr;
  CSymbol* last_ = nullptr;  // the last symbol indexed
};

// Chains up to this length are walked: the walk costs less than a probe.
inline constexpr int kLinearLookupLimit = 8;

// An owner's counted list of symbols.
template <class T>
struct CSymbolList : CTailList<T> {
  T* Find(const CString& name) const {
    if (this->count <= kLinearLookupLimit) return FindNamed(this->head, name);
    if (index == nullptr) index = std::make_unique<CSymbolIndex>();
    return static_cast<T*>(index->Find(this->head, name));
  }
  // Made at the first lookup past the walk: most lists (a function's
  // variables) never need one.
  mutable std::unique_ptr<CSymbolIndex> index;
};

// Where a variable's cell lives: the index into g_VariableTables, or the
// current call frame's cells for kScopeFrame.
enum ScopeLevel { kScopeFrame = 0, kScopeStaticLocal = 1, kScopeFile = 2, kScopeProgram = 3 };
// Save class; const variables have no cell.
enum SaveClass { kSaveNone = 0, kLocalSave = 1, kGlobalSave = 2, kConst = 3 };

class CVariable : public CSymbol {
 public:
  CVariable(const CString& name, ScriptType type, const char* position, int scopeLevel, int saveClass,
            CExpression* sizeExpression);
  ~CVariable() override;

  // Appends one initialiser tree as compiled.
  void AddInitialiser(CExpression* expression);
  // Resolves the array size and turns the initialisers into executable
  // assignments (a const's into its converted constant). False after a
  // reported error; a variable is checked at most once.
  bool Check();
  // A const variable's value as a new constant node of its type, with no
  // position; null while the const has no checked value.
  CExpression* MakeConstant();
  // The variable's storage block (zero-filled); 0 for const, and when the
  // script memory cannot hold it.
  ScriptAddr AllocCells();
  void FreeCells(ScriptAddr block);
  // Initialises the cells in the table of its scope level: runs the
  // initialisers, then zeroes the elements they did not cover. With the
  // flag false (a block's automatic locals at entry) a variable without
  // initialisers is left alone. A variable whose check did not succeed runs
  // nothing and is zeroed whole.
  void Init(bool always);
  // The values for the saved variable block, when the save class is kind.
  bool SaveValue(CFileStream& stream, int kind, ScriptAddr block);
  void LoadValue(CFileStream& stream, int kind, ScriptAddr block);

  int GetSlot() const { return slot_; }
  void SetSlot(int slot) { slot_ = slot; }
  // An automatic variable's place in its function's frame (see
  // CScriptFunction::LayOutFrame); kNoFrameCell for const and until laid out.
  static constexpr std::uint32_t kNoFrameCell = 0xFFFFFFFF;
  std::uint32_t GetFrameOffset() const { return frameOffset_; }
  void SetFrameOffset(std::uint32_t offset) { frameOffset_ = offset; }
  // The bytes of its storage: the element size times the elements.
  std::uint64_t GetStorageSize() const;
  ScriptType GetType() const { return type_; }
  int GetScopeLevel() const { return scopeLevel_; }
  int GetSaveClass() const { return saveClass_; }
  bool IsConst() const { return saveClass_ == kConst; }
  bool IsChecked() const { return checked_; }
  // 0 for a scalar; 1 for an array whose size is not checked yet.
  int GetElementCount() const { return elementCount_; }
  void SetElementCount(int count) { elementCount_ = count; }
  int GetInitialiserCount() const { return parts_ != nullptr ? parts_->initialisers.count : 0; }
  CArgument* GetInitialisers() const { return parts_ != nullptr ? parts_->initialisers.head : nullptr; }
  CVariable* GetNextVariable() const { return static_cast<CVariable*>(GetNextEntry()); }

 private:
  // What only some variables have: the size expression until it is
  // checked, and the initialisers. Most variables (a function's plain
  // locals) have neither and keep no such record.
  struct CParts {
    CExpression* sizeExpression = nullptr;
    CTailList<CArgument> initialisers;
  };
  CParts& Parts();
  // Gives the record back once it holds nothing.
  void DropEmptyParts();
  CVariableStorage* Storage() const { return StorageForType(type_); }
  bool CheckSize();
  bool CheckInitialiser(CArgument* entry, int index);
  bool Fail(const char* format);

  int slot_ = 0;
  std::uint32_t frameOffset_ = kNoFrameCell;
  ScriptType type_;
  int elementCount_;
  // An int, as the interpreter reads it for every variable it reaches (a
  // byte costs it an instruction more there).
  int scopeLevel_;
  // A SaveClass: a number below 4.
  std::uint8_t saveClass_;
  bool checked_ = false;
  bool checkFailed_ = false;
  std::unique_ptr<CParts> parts_;
};

// A list of variables whose slots follow their positions: appending gives
// the last variable's slot + 1, or firstIndex for an empty list.
struct CVariableList : CSymbolList<CVariable> {
  CVariable* Append(CVariable* variable, int firstIndex = 0) {
    variable->SetSlot(tail != nullptr ? tail->GetSlot() + 1 : firstIndex);
    return CSymbolList<CVariable>::Append(variable);
  }
};

// Appends the variable at the end of the list; its slot is first index for an
// empty list, else the last variable's slot + 1. Returns the new head.
CVariable* AppendVariable(CVariable* head, CVariable* variable, int firstIndex);
