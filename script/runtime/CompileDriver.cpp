// The compile driver and the program's entry points: reading the archive,
// compiling every source file, the check pass, and running named functions.

#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/core/FileStream.h"
#include "foundation/core/Random.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/ScenarioFiles.h"
#include "script/parser/DeclarationParser.h"
#include "script/parser/Lexer.h"
#include "script/parser/ParserMessages.h"
#include "script/runtime/LineIndex.h"
#include "script/runtime/NativeStack.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptArchive.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/SourceFile.h"

namespace {

// The stack the compile may use: a fresh one of its own, or as much of the
// game's stack, which has the room (reserved, and only used as deep as the
// source nests). AddressSanitizer's frames are several times larger,
// but it stops clearing the frames that an exception skips once they span
// more than 64 MiB, which would leave false reports behind the
// nesting-limit exception: under it the stack stays below that.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kCompileStackSize = std::size_t{60} << 20;
#else
constexpr std::size_t kCompileStackSize = std::size_t{256} << 20;
#endif

// Run refusals shown with ErrorBox.
constexpr const char* kFunctionNotFound = "非 static 関数 '%s' が見つかりません。";
constexpr const char* kFunctionNotVoid = "関数 '%s' は void 型でなければなりません。";
constexpr const char* kFunctionTakesArguments = "関数 '%s' は引数を取れません。";
constexpr const char* kMapFunctionNotFound = "マップ関数 '%s' が見つかりません。";
// A function without a body, or whose check failed: running it as nothing
// would end a title or repeat a map for ever without a word.
constexpr const char* kFunctionCannotRun = "関数 '%s' はコンパイルエラーのため実行できません。";

// A name from the archive that may stand in a path: no separator, not "."
// or "..", not empty.
bool IsPlainName(const CString& name) {
  const char* text = name.GetText();
  if (text[0] == '\0' || std::string(text) == "." || std::string(text) == "..") return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\' || *p == ':') return false;
  }
  return true;
}

// Runs a function that passed the refusals; a function that cannot run is
// refused as well.
bool RunChecked(CScriptFunction* function) {
  if (!function->IsChecked()) {
    ErrorBox(kFunctionCannotRun, function->GetName().GetText());
    return false;
  }
  return RunScriptFunction(function);
}

}  // namespace

void CSourceFile::SetText(const char* bytes, int length) {
  delete lineIndex_;
  lineIndex_ = nullptr;
  delete[] text_;
  textLength_ = length < 0 ? 0 : length;
  text_ = new char[textLength_ + 1];
  if (textLength_ > 0) std::memcpy(text_, bytes, textLength_);
  text_[textLength_] = '\0';
}

CListNode* CSourceFile::Clone() const { return new CSourceFile(nullptr, ""); }

bool CSourceFile::LoadBody(CFileStream& stream) {
  delete[] text_;
  text_ = nullptr;
  std::int32_t length = 0;
  if (!ReadArchiveText(stream, length, text_)) return false;
  textLength_ = length;
  fromArchive_ = true;
  return true;
}

bool CSourceFile::SaveBody(CFileStream& stream) {
  return WriteArchiveText(stream, text_ == nullptr ? 0 : textLength_, text_);
}

bool CSourceFile::ReadFromDisk(const char* diskFolder) {
  // <base folder>/<sub-folder names>/<file name>, the root's own name never
  // entered; names that could lead elsewhere cannot be opened.
  std::string relative = name_.GetText();
  bool plain = IsPlainName(name_);
  for (CScriptFolderNode* f = parent_; f != nullptr && f->GetParent() != nullptr; f = f->GetParent()) {
    plain = plain && IsPlainName(f->GetName());
    relative = std::string(f->GetName().GetText()) + "\\" + relative;
  }
  std::optional<std::string> path;
  if (plain && diskFolder != nullptr) path = ResolveScenarioFile(diskFolder, ScenarioFolder::Root, relative);
  std::ifstream in;
  if (path) in.open(*path, std::ios::binary);
  if (!in.is_open()) {
    ReportScriptError(nullptr, msg::kError0001);
    return false;
  }
  ReportScriptError(nullptr, msg::kProgressEntry);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    ReportScriptError(nullptr, msg::kError0002);
    return false;
  }
  if (bytes.empty()) return false;
  SetText(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

void CSourceFile::Compile(const char* diskFolder) {
  g_CurrentSourceFile = this;
  g_CurrentFileName = GetPath();
  if (text_ == nullptr && !ReadFromDisk(diskFolder)) return;
  delete lineIndex_;
  lineIndex_ = new CLineIndex(text_);
  const char* start = SkipBlanks(text_);
  if (start == nullptr || *start == '\0') return;
  ParseTranslationUnit(start);
  // The readable text lives only until its file is compiled; the buffer
  // stays, because symbols and statements point into it.
  if (fromArchive_) {
    for (int i = 0; i < textLength_; ++i) text_[i] = static_cast<char>(NextRandom() & 0xFF);
  }
}

void CSourceFile::CheckAll() {
  for (CVariable* v = fileVariables_.head; v != nullptr; v = v->GetNextVariable()) {
    g_CurrentSourceFile = this;
    g_CurrentFileName = GetPath();
    v->Check();
  }
  for (CScriptFunction* f = staticFunctions_.head; f != nullptr; f = f->GetNextFunction()) f->CheckBody();
}

void CScriptFolder::CompileAll(const char* diskFolder) {
  for (auto* f = static_cast<CScriptFolder*>(firstFolder_); f != nullptr; f = static_cast<CScriptFolder*>(f->GetNext())) {
    f->CompileAll(diskFolder);
  }
  for (CScriptFileNode* f = firstFile_; f != nullptr; f = f->GetNextSibling()) {
    static_cast<CSourceFile*>(f)->Compile(diskFolder);
  }
}

void CScriptFolder::CheckAll() {
  for (auto* f = static_cast<CScriptFolder*>(firstFolder_); f != nullptr; f = static_cast<CScriptFolder*>(f->GetNext())) {
    f->CheckAll();
  }
  for (CScriptFileNode* f = firstFile_; f != nullptr; f = f->GetNextSibling()) static_cast<CSourceFile*>(f)->CheckAll();
}

bool CScript::LoadScripts(const std::string& scenarioDir, const char* title, std::FILE* log) {
  std::optional<std::string> path = ResolveScenarioFile(scenarioDir, ScenarioFolder::Data, "Script.dat");
  if (!path) {
    ErrorBox("%s", kArchiveCannotRead);
    return false;
  }
  auto* root = new CScriptFolder(nullptr, "");
  ArchiveResult result = ReadScriptArchive(path->c_str(), title, root);
  if (result != ArchiveResult::Ok) {
    delete root;
    ErrorBox("%s", ArchiveResultText(result));
    return false;
  }
  CompileTree(root, log);
  return true;
}

void CScript::CompileTree(CScriptFolder* root, std::FILE* log, const char* diskFolder) {
  SetRootFolder(root);
  std::FILE* savedLog = g_CompileLog;
  g_CompileLog = log;
  g_CurrentScript = this;
  // The parsers and the checks recurse as deep as the source nests, so they
  // run on a stack large enough for the nesting bounds. The root alone:
  // siblings that an archive may carry are never compiled.
  RunOnLargeStack(kCompileStackSize, [this, diskFolder] {
    if (rootFolder_ != nullptr) rootFolder_->CompileAll(diskFolder);
    CheckAll();
  });
  g_CurrentSourceFile = nullptr;
  g_CompileLog = savedLog;
}

void CScript::CheckAll() {
  if (rootFolder_ != nullptr) rootFolder_->CheckAll();
  for (CVariable* v = variables_.head; v != nullptr; v = v->GetNextVariable()) v->Check();
  for (CScriptFunction* f = functions_.head; f != nullptr; f = f->GetNextFunction()) f->CheckBody();
  for (CScriptFunction* f = mapFunctions_.head; f != nullptr; f = f->GetNextFunction()) f->CheckBody();
}

bool CScript::RunFunction(const CString& name) {
  CScriptFunction* function = FindFunction(name);
  if (function == nullptr) {
    ErrorBox(kFunctionNotFound, name.GetText());
    return false;
  }
  if (function->GetReturnType() != kTypeVoid) {
    ErrorBox(kFunctionNotVoid, name.GetText());
    return false;
  }
  if (function->GetParameterCount() != 0) {
    ErrorBox(kFunctionTakesArguments, name.GetText());
    return false;
  }
  return RunChecked(function);
}

bool CScript::RunMapFunction(const CString& name) {
  CScriptFunction* function = FindMapFunction(name);
  if (function == nullptr) {
    ErrorBox(kMapFunctionNotFound, name.GetText());
    return false;
  }
  return RunChecked(function);
}
