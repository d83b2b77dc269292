#include "script/runtime/ScriptFunction.h"

#include <algorithm>

#include "script/runtime/FrameRun.h"
#include "script/runtime/LabelStatements.h"
#include "script/runtime/NativeStack.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"
#include "script/runtime/SourceFile.h"

CCallFrame* g_CurrentCallFrame = nullptr;
ScriptAddr* g_VariableTables[4] = {nullptr, nullptr, nullptr, nullptr};
ScriptAddr g_FrameBase = 0;
CStatementCursor* g_StatementCursor = nullptr;
CScriptFunction* g_CurrentFunction = nullptr;

CScriptFunction::CScriptFunction(const CString& name, ScriptType returnType, const char* position,
                                 NativeHandler handler)
    : CSymbol(name, position),
      returnType_(returnType),
      parameters_(new CLocalStack(&variables_)),
      handler_(handler),
      checked_(handler != nullptr),
      stackMargin_(kNativeStackMargin) {}

CScriptFunction::~CScriptFunction() {
  DeleteIfLive(variables_.head);
  DeleteIfLive(parameters_);
  CStatementListEntry::DeleteEntriesOnly(labels_.head);
}

CNamedLabel* CScriptFunction::AddLabel(CNamedLabel* label, const char* position) {
  if (FindLabel(label->GetName()) != nullptr) {
    ReportScriptError(position, kError1001, label->GetName().GetText());
    return nullptr;
  }
  labels_.Append(label);
  return label;
}

CNamedLabel* CScriptFunction::FindLabel(const CString& name) const {
  for (CStatementListEntry* e = labels_.head; e != nullptr; e = e->GetNextEntry()) {
    auto* label = static_cast<CNamedLabel*>(e->GetStatement());
    if (label->GetName() == name) return label;
  }
  return nullptr;
}

namespace {

// The native stack one level of an expression may take while it is
// evaluated, a node and a conversion the check put over it: about four
// times what the deepest-reaching nodes were seen to take. A sanitised
// build takes several times more.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kNativeStackPerExpressionLevel = 640;
#else
constexpr std::size_t kNativeStackPerExpressionLevel = 128;
#endif

}  // namespace

bool CScriptFunction::CheckBody() {
  if (body_ == nullptr) return false;
  g_CurrentSourceFile = GetFile();
  g_CurrentFileName = GetFile() != nullptr ? GetFile()->GetPath() : CString();
  g_CurrentFunction = this;
  laidOut_ = directCall_ = false;
  // Falling off the end of the body ends the run.
  checked_ = body_->Check(nullptr, kEnter);
  entry_ = body_->Entry();
  // Evaluating an expression recurses once per level of its tree, and only
  // a call checks the native stack: the call makes room for the deepest one.
  // Half the fixed margin holds the expressions of ordinary depth, so most
  // functions share one margin and stop at one depth.
  std::size_t expressions = static_cast<std::size_t>(expressionDepth_) * kNativeStackPerExpressionLevel;
  stackMargin_ = std::max<std::size_t>(kNativeStackMargin, kNativeStackMargin / 2 + expressions);
  return checked_;
}

void CScriptFunction::LayOutFrame() {
  cellOffsets_.assign(static_cast<std::size_t>(variables_.count), CVariable::kNoFrameCell);
  stringCells_.clear();
  std::uint64_t size = 0;
  int i = 0;
  for (CVariable* v = variables_.head; v != nullptr && i < variables_.count; v = v->GetNextVariable(), ++i) {
    if (v->IsConst()) continue;
    std::uint64_t bytes = v->GetStorageSize();
    if (size + bytes > ScriptMaxBlockSize()) size = std::uint64_t{ScriptMaxBlockSize()} + 1;
    auto offset = static_cast<std::uint32_t>(size > ScriptMaxBlockSize() ? 0 : size);
    cellOffsets_[static_cast<std::size_t>(i)] = offset;
    v->SetFrameOffset(offset);
    if (v->GetType() == kTypeString) stringCells_.emplace_back(offset, static_cast<std::uint32_t>(bytes / kStringCellSize));
    if (size <= ScriptMaxBlockSize()) size = (size + bytes + 7) / 8 * 8;
  }
  frameSize_ = size > ScriptMaxBlockSize() ? UINT32_MAX : static_cast<std::uint32_t>(size);
  hasStringCells_ = !stringCells_.empty();
  // Each parameter up to the first string (whose cell an argument assigns,
  // so it must start empty) has an 8-byte slot that a direct call's argument
  // writes whole.
  argumentBytes_ = 0;
  i = 0;
  for (CVariable* v = variables_.head; v != nullptr && i < parameterCount_; v = v->GetNextVariable(), ++i) {
    if (v->IsConst() || v->GetType() == kTypeString || v->GetElementCount() != 0 || v->GetStorageSize() > 8 ||
        cellOffsets_[static_cast<std::size_t>(i)] != argumentBytes_)
      break;
    argumentBytes_ += 8;
  }
  if (frameSize_ == UINT32_MAX) argumentBytes_ = 0;
  laidOut_ = checked_;
  directCall_ = checked_ && handler_ == nullptr && body_ != nullptr && frameSize_ != UINT32_MAX &&
                std::find(cellOffsets_.begin(), cellOffsets_.begin() + parameterCount_, CVariable::kNoFrameCell) ==
                    cellOffsets_.begin() + parameterCount_;
}

void CScriptFunction::ReleaseTexts(ScriptAddr base) const {
  for (const auto& [offset, count] : stringCells_) {
    for (std::uint32_t i = 0; i < count; ++i) FreeStringCell(base + offset + i * kStringCellSize);
  }
}

CCallFrame::CFreeRecord* CCallFrame::freeRecords_ = nullptr;

void* CCallFrame::NewRecord(std::size_t size) { return ::operator new(std::max(size, sizeof(CFreeRecord))); }

void CCallFrame::RefuseCells() const { throw CScriptFault::OutOfMemory(function_->GetName()); }

void CCallFrame::RefuseDepth() const {
  ClearStackPoisonForThrow();
  throw CScriptFault::CallDepth(function_->GetName());
}

void CCallFrame::RunInstallingTables(CSourceFile* file) {
  ScriptAddr* savedStatics = g_VariableTables[kScopeStaticLocal];
  ScriptAddr* savedFile = g_VariableTables[kScopeFile];
  file->InstallTables();
  RunStatements();
  g_VariableTables[kScopeStaticLocal] = savedStatics;
  g_VariableTables[kScopeFile] = savedFile;
}

void CCallFrame::Call() {
  Link();
  if (NativeHandler handler = function_->GetNativeHandler()) handler();
  else if (function_->IsChecked()) RunBody<true>();
  Unlink();
}

void DeleteCurrentCallFrame() {
  while (g_CurrentCallFrame != nullptr) {
    CCallFrame* previous = g_CurrentCallFrame->GetPrevious();
    delete g_CurrentCallFrame;
    g_CurrentCallFrame = previous;
  }
  // No address of a freed cell stays installed, and the whole stack is free,
  // including cells of frames whose arguments a flow exception left.
  g_VariableTables[kScopeFrame] = nullptr;
  g_FrameBase = 0;
  g_StatementCursor = nullptr;
  g_FrameStack.Clear();
}

void ThrowMissingCell(const CVariable* variable) {
  int level = variable->GetScopeLevel() & 3;
  if (level != kScopeFrame && g_VariableTables[level] != nullptr && !variable->IsConst()) ThrowScriptOutOfMemory();
  ThrowBadScriptAddress(0);
}

namespace {

CString CurrentFunctionName() {
  return g_CurrentCallFrame != nullptr ? g_CurrentCallFrame->GetFunction()->GetName() : CString();
}

}  // namespace

void ThrowScriptOutOfMemory() { throw CScriptFault::OutOfMemory(CurrentFunctionName()); }

void ThrowTextOutOfMemory(std::uint64_t length) {
  // Lengths past 32 bits are said as the largest; no text could have them anyway.
  auto said = static_cast<std::uint32_t>(std::min<std::uint64_t>(length, UINT32_MAX));
  throw CScriptFault::TextOutOfMemory(CurrentFunctionName(), said);
}

bool RunScriptFunction(CScriptFunction* function) {
  CCallFrame* const savedFrame = g_CurrentCallFrame;
  const ScriptAddr savedBase = g_FrameBase;
  ScriptAddr* const savedTables[3] = {g_VariableTables[0], g_VariableTables[1], g_VariableTables[2]};
  CCallFrame* frame = nullptr;
  try {
    frame = new CCallFrame(function, 0);
    frame->Call();
    delete frame;
    return true;
  } catch (const CScriptFault& fault) {
    // The stopped run's frames, innermost first, down to and including ours.
    bool ownDeleted = frame == nullptr;
    while (g_CurrentCallFrame != nullptr && g_CurrentCallFrame != savedFrame) {
      CCallFrame* previous = g_CurrentCallFrame->GetPrevious();
      ownDeleted = ownDeleted || g_CurrentCallFrame == frame;
      delete g_CurrentCallFrame;
      g_CurrentCallFrame = previous;
    }
    if (!ownDeleted) delete frame;
    g_CurrentCallFrame = savedFrame;
    g_FrameBase = savedBase;
    g_StatementCursor = savedFrame != nullptr ? &savedFrame->next_ : nullptr;
    for (int level = 0; level < 3; ++level) g_VariableTables[level] = savedTables[level];
    fault.Show();
    return false;
  }
}
