/*
 * Reads declarations by recursive descent and enters each name that passes its checks in a symbol
 * table. At file level a loop takes one declaration at a time: the leading words go into a
 * Declaration, then the declarators are read one by one, and a '(' behind the name decides between
 * function and variable. A function's body goes to the statement parser, which comes back here for
 * the locals of its blocks, and these run through the same declarator code. File-level errors skip
 * to the next declaration, while most errors in a block fail the whole body. A null position is
 * explained by g_SkipFailed or g_CompileFailed, so callers look at the flags before they go on.
 */
#include "script/parser/DeclarationParser.h"

#include "script/parser/ExpressionParser.h"
#include "script/parser/Lexer.h"
#include "script/parser/ParseLimits.h"
#include "script/parser/ParserMessages.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/parser/StatementNodes.h"
#include "script/runtime/Script.h"
#include "script/runtime/SourceFile.h"

namespace {

// Indexed by Declaration::qualifier, so the order has to match the values of kSaveNone,
// kLocalSave, kGlobalSave and kConst.
constexpr const char* kQualifierNames[] = {"", "localsave", "globalsave", "const"};

// Set when a recovery skip met an unclosed comment: the file ends there.
bool g_SkipFailed = false;

void ReportMissing(const char* position, const char* expected) {
  ReportScriptError(position, msg::kError1029, expected, GetTokenText(position));
}

// What the words in front of the declarators said, and where they stand.
struct Declaration {
  // Chooses between block and file-level rules: how errors end, which grammar an initialiser has,
  // whether '(' may open a function and which table takes the name.
  bool local = false;
  // The declaring block; stays null at file level.
  CBlockStatement* block = nullptr;
  bool isStatic = false;
  bool isMapFunction = false;
  int qualifier = kSaveNone;
  // The base type without stars. Each declarator works on a copy, so in "int *a, b" the star
  // belongs to a alone.
  ScriptType type = kTypeVoid;
};

// How a declarator ended: the declaration goes on behind it (at ',' or ';'),
// or it is over (skipped, failed) and result is where parsing resumes.
struct DeclaratorResult {
  // Null when nothing can be resumed: the compile has failed or an unclosed comment was met.
  const char* position;
  bool over;
};
DeclaratorResult GoOn(const char* p) { return {p, false}; }

// "Skip": the declaration ends at its ';', or behind the body of a function
// whose header is bad.
DeclaratorResult Skip(const char* from) {
  // A null from means that skipping blanks has already failed, so the null is passed on and the
  // flag set.
  const char* p = from == nullptr ? nullptr : SkipStatementOrBlock(from);
  if (p == nullptr) g_SkipFailed = true;
  return {p, true};
}
// A file-level error skips; in a block it fails the compile.
DeclaratorResult Fail(const Declaration& d, const char* from) {
  // The position is dropped here, because a failed body is not resumed from inside; the function's
  // own declarator skips it as a whole.
  if (d.local) return {SetCompileError(), true};
  return Skip(from);
}
// Blanks skipped behind a character; an unclosed comment ends everything.
bool Behind(const char* p, const char*& next) {
  // The parsers test *p directly for the next token, so a position has to pass through here before
  // it is handed on. p is a copy, which lets callers pass one variable for both arguments.
  next = SkipBlanks(p + 1);
  if (next == nullptr) g_SkipFailed = true;
  return next != nullptr;
}

using ParseFunction = const char* (*)(const char*, CExpression*&);

// The initialisers behind "=" (p stands behind it, blanks skipped).
DeclaratorResult ParseInitialisers(const char* p, const Declaration& d, CVariable* variable, const CString& name,
                                   bool isArray) {
  // In a block an assignment may initialise (int a = b = 0;); at file level
  // an initialiser is a conditional expression.
  ParseFunction parse = d.local ? ParseAssignment : ParseConditional;
  if (!isArray) {
    CExpression* value = nullptr;
    const char* q = parse(p, value);
    if (q == nullptr) {
      ReportScriptError(p, msg::kError1049, name.GetText());
      return Fail(d, p);
    }
    variable->AddInitialiser(value);
    // A const is checked at once, so the constant expressions behind it see
    // its value; a failed check leaves it unregistered.
    if (d.qualifier == kConst && !variable->Check()) return Skip(q);
    return GoOn(q);
  }
  if (*p != '{') {
    ReportMissing(p, "{");
    return Fail(d, p);
  }
  const char* q = nullptr;
  if (!Behind(p, q)) return Fail(d, nullptr);
  // A failed parse ends the list without a message of its own, so "{}" and a trailing comma are
  // accepted: in "{1, 2,}" the third round finds no element, q stands on '}' and the test behind
  // the loop passes. With a broken element q stays at its start, and the missing '}' is reported
  // there.
  for (;;) {
    CExpression* element = nullptr;
    const char* r = parse(q, element);
    if (r == nullptr) break;
    variable->AddInitialiser(element);
    q = r;
    if (*q != ',' ) break;
    if (!Behind(q, q)) return Fail(d, nullptr);
  }
  if (*q != '}') {
    ReportMissing(q, "}");
    return Fail(d, q);
  }
  const char* behind = nullptr;
  if (!Behind(q, behind)) return Fail(d, nullptr);
  return GoOn(behind);
}

// A variable declarator from behind its name.
DeclaratorResult ParseVariableDeclarator(const char* p, const Declaration& d, ScriptType type, const CString& name,
                                         const char* namePosition) {
  // Comes before the void test: a mapfunc has type void unless stars follow, and would otherwise
  // get the message about void variables.
  if (!d.local && d.isMapFunction) {
    ReportScriptError(namePosition, msg::kError1048);
    return Skip(p);
  }
  // Stars have been applied to type by now, so "void *p" passes and only a plain void is refused.
  if (type == kTypeVoid) {
    ReportScriptError(namePosition, msg::kError1041, name.GetText());
    return Fail(d, p);
  }
  CExpression* size = nullptr;
  if (*p == '[') {
    const char* bracket = p;
    // The errors about a const skip even in a block: the message is given and the name stays
    // undeclared, but the body goes on being parsed.
    if (d.qualifier == kConst) {
      ReportScriptError(bracket, msg::kError3002, name.GetText());
      return Skip(p);
    }
    const char* q = nullptr;
    if (!Behind(p, q)) return Fail(d, nullptr);
    const char* r = ParseConditional(q, size);
    if (r == nullptr) {
      ReportScriptError(bracket, kError1020, name.GetText());
      return Fail(d, q);
    }
    if (*r != ']') {
      ReportMissing(r, "]");
      return Fail(d, r);
    }
    if (!Behind(r, p)) return Fail(d, nullptr);
    // Arrays have one dimension; a second '[' is an error.
    if (*p == '[') {
      ReportScriptError(p, msg::kError3003, name.GetText());
      return Skip(p);
    }
  }
  // A const local arrives with isStatic set and so gets kScopeStaticLocal. At file level const
  // changes nothing here: without "static" it has program scope.
  int scope = d.local ? (d.isStatic ? kScopeStaticLocal : kScopeFrame) : (d.isStatic ? kScopeFile : kScopeProgram);
  auto* variable = new CVariable(name, type, namePosition, scope, d.qualifier, size);
  if (*p == '=') {
    const char* q = nullptr;
    if (!Behind(p, q)) return Fail(d, nullptr);
    DeclaratorResult initialised = ParseInitialisers(q, d, variable, name, size != nullptr);
    if (initialised.over) return initialised;
    p = initialised.position;
  } else if (d.qualifier == kConst) {
    ReportScriptError(namePosition, msg::kError1050, name.GetText());
    return Skip(p);
  }
  // The variable is entered only after its size and initialisers have parsed, so a declarator with
  // a syntax error leaves nothing in the tables.
  if (d.local) {
    CVariable* declared = d.isStatic ? d.block->DeclareStatic(variable, namePosition)
                                     : d.block->DeclareAuto(variable, namePosition);
    if (declared == nullptr) return {SetCompileError(), true};
  } else if (d.isStatic) {
    g_CurrentSourceFile->AddFileVariable(variable, namePosition);
  } else {
    g_CurrentScript->AddGlobalVariable(variable, namePosition);
  }
  return GoOn(p);
}

// What one parameter was.
enum class ParameterKind { None, Void, Declared };
struct ParameterResult {
  DeclaratorResult result;
  ParameterKind kind;
};

// One parameter of a function, at p.
ParameterResult ParseParameter(const char* p, const char* comma, int index, CScriptFunction* function,
                               const Declaration& d, const char* namePosition) {
  if (MatchWord(p, "const") != nullptr) {
    ReportScriptError(p, msg::kError3001, function->GetName().GetText());
    return {Skip(p), ParameterKind::None};
  }
  ScriptType type = kTypeVoid;
  const char* q = ParseBaseType(p, type);
  if (q == nullptr) {
    // comma is null only for the first parameter. There a missing type means "()", and the caller
    // then checks for the ')'; behind a comma it is an error.
    if (comma == nullptr) return {GoOn(p), ParameterKind::None};  // an empty list
    ReportScriptError(comma, msg::kError1028Comma);
    return {Skip(p), ParameterKind::None};
  }
  q = ParsePointerStars(q, type);
  // Taken after the stars, so "void *" counts as an ordinary parameter type.
  bool plainVoid = type == kTypeVoid;
  // A map function may have "()" or "(void)", but no real parameter.
  if (d.isMapFunction && !plainVoid) {
    ReportScriptError(namePosition, msg::kError1044);
    return {Skip(q), ParameterKind::None};
  }
  // Catches "(int a, void)"; the reverse, "(void, int a)", is caught by the caller when it sees
  // the comma.
  if (plainVoid && index > 0) {
    ReportScriptError(namePosition, msg::kError1045);
    return {Skip(q), ParameterKind::None};
  }
  CString name;
  const char* r = ReadName(q, name);
  if (r == nullptr) {
    if (plainVoid) return {GoOn(q), ParameterKind::Void};  // (void)
    ReportScriptError(q, msg::kError1046);
    return {Skip(q), ParameterKind::None};
  }
  if (plainVoid) {
    ReportScriptError(namePosition, msg::kError1041, name.GetText());
    return {Skip(r), ParameterKind::None};
  }
  if (*r == '[') {
    ReportScriptError(r, msg::kError1047, name.GetText());
    return {Skip(r), ParameterKind::None};
  }
  function->AddVariable(new CVariable(name, type, q, kScopeFrame, kSaveNone, nullptr));
  return {GoOn(r), ParameterKind::Declared};
}

// A function from its '(' on.
DeclaratorResult ParseFunctionDeclarator(const char* paren, const Declaration& d, ScriptType type,
                                         const CString& name, const char* namePosition) {
  if (d.qualifier != kSaveNone) {
    ReportScriptError(namePosition, msg::kError1043, kQualifierNames[d.qualifier]);
    return Skip(paren);
  }
  auto* function = new CScriptFunction(name, type, namePosition, nullptr);
  // Set before the body is read, because the expression parser notes the depth of its trees in the
  // current function.
  g_CurrentFunction = function;
  // Registration comes before parameters and body, so the function remains known when either of
  // them fails to parse. If it is refused, the rest is skipped unread.
  CScriptFunction* registered = d.isMapFunction ? g_CurrentScript->AddMapFunction(function, namePosition)
                                : d.isStatic    ? g_CurrentSourceFile->AddStaticFunction(function, namePosition)
                                                : g_CurrentScript->AddFunction(function, namePosition);
  const char* p = nullptr;
  if (!Behind(paren, p)) return {nullptr, true};
  if (registered == nullptr) return Skip(p);
  const char* comma = nullptr;
  // For "(int a, int b)" round 0 declares a and stops on ',', round 1 declares b and stops on ')',
  // which ends the loop.
  for (int index = 0;; ++index) {
    ParameterResult parameter = ParseParameter(p, comma, index, function, d, namePosition);
    if (parameter.result.over) return parameter.result;
    p = parameter.result.position;
    if (parameter.kind == ParameterKind::None || *p != ',') break;
    if (parameter.kind == ParameterKind::Void) {
      ReportScriptError(namePosition, msg::kError1045);
      return Skip(p);
    }
    comma = p;
    if (!Behind(p, p)) return {nullptr, true};
  }
  if (*p != ')') {
    ReportMissing(p, ")");
    return Skip(p);
  }
  function->EndParameters();
  const char* behind = nullptr;
  if (!Behind(p, behind)) return {nullptr, true};
  CStatement* body = nullptr;
  // The nulls make this the outermost block, with no loop or switch around it.
  const char* end = ParseBlock(behind, body, nullptr, nullptr, nullptr, nullptr);
  if (end == nullptr) return Skip(behind);  // the function stays without a body
  function->SetBody(body);
  // A body ends the declaration: neither ',' nor ';' is expected behind it.
  return {end, true};
}

// The words in front of a file-level declaration. Null result: no
// declaration at all (notDeclaration) or an error that ended it (in over).
const char* ParseGlobalWords(const char* text, Declaration& d, DeclaratorResult& over, bool& notDeclaration) {
  const char* p = text;
  bool anyWord = false;
  // Each word is tested once and in this order: static, mapfunc, localsave, globalsave, const. A
  // word out of order is not recognised, so "const static int a;" ends as a missing type behind
  // "const".
  if (const char* q = MatchWord(p, "static")) {
    d.isStatic = anyWord = true;
    p = q;
  }
  if (const char* q = MatchWord(p, "mapfunc")) {
    if (d.isStatic) {
      ReportScriptError(p, msg::kError1035, "mapfunc", "static");
      over = Skip(q);
      return nullptr;
    }
    d.isMapFunction = anyWord = true;
    p = q;
  }
  if (const char* q = MatchWord(p, "localsave")) {
    d.qualifier = kLocalSave;
    anyWord = true;
    p = q;
  }
  if (const char* q = MatchWord(p, "globalsave")) {
    if (d.qualifier == kLocalSave) {
      ReportScriptError(p, msg::kError1035, "globalsave", "localsave");
      over = Skip(q);
      return nullptr;
    }
    d.qualifier = kGlobalSave;
    anyWord = true;
    p = q;
  }
  if (const char* q = MatchWord(p, "const")) {
    // The qualifier holds one value, so const excludes both save words; the message names the one
    // already read.
    if (d.qualifier != kSaveNone) {
      ReportScriptError(p, msg::kError1035, "const", kQualifierNames[d.qualifier]);
      over = Skip(q);
      return nullptr;
    }
    d.qualifier = kConst;
    anyWord = true;
    p = q;
  }
  // A map function is declared without a type, so finding one is an error.
  if (const char* q = ParseBaseType(p, d.type)) {
    if (d.isMapFunction) {
      ReportScriptError(p, msg::kError1038);
      over = Skip(q);
      return nullptr;
    }
    return q;
  }
  if (d.isMapFunction) return p;  // type void
  // Nothing was consumed and nothing reported; the caller decides what to say about the text.
  if (!anyWord) {
    notDeclaration = true;
    return nullptr;
  }
  ReportScriptError(p, msg::kError1036);
  over = Skip(p);
  return nullptr;
}

// The declarators of a declaration, from p.
const char* ParseDeclarators(const char* p, const Declaration& d) {
  for (bool first = true;; first = false) {
    const char* start = p;
    ScriptType type = d.type;
    p = ParsePointerStars(p, type);
    // A type that differs from the base type means stars were read, and a save word or const does
    // not go with a pointer.
    if (type != d.type && d.qualifier != kSaveNone) {
      ReportScriptError(start, msg::kError1039, kQualifierNames[d.qualifier]);
      return Skip(p).position;
    }
    CString name;
    const char* namePosition = p;
    if ((p = ReadName(namePosition, name)) == nullptr) {
      ReportScriptError(namePosition, msg::kError1040);
      return Fail(d, namePosition).position;
    }
    DeclaratorResult result;
    // In a block '(' gets no special treatment: "int f(int);" declares a variable f and then fails
    // on the missing ';'.
    if (!d.local && *p == '(') {
      // A function has to be the first declarator, so "int a, f()" is refused, though a has
      // already been entered.
      if (!first) {
        ReportScriptError(namePosition, msg::kError1042, name.GetText());
        return Skip(p).position;
      }
      result = ParseFunctionDeclarator(p, d, type, name, namePosition);
    } else {
      result = ParseVariableDeclarator(p, d, type, name, namePosition);
    }
    if (result.over) return result.position;
    p = result.position;
    if (*p == ',') {
      if (!Behind(p, p)) return d.local ? SetCompileError() : nullptr;
      continue;
    }
    if (*p != ';') {
      ReportMissing(p, ";");
      return Fail(d, p).position;
    }
    const char* behind = nullptr;
    if (!Behind(p, behind)) return d.local ? SetCompileError() : nullptr;
    return behind;
  }
}

}  // namespace

const char* ParseTranslationUnit(const char* text) {
  g_SkipFailed = false;
  const char* p = text;
  while (*p != '\0') {
    // Null has two meanings here: with g_SkipFailed set the file cannot be continued, otherwise
    // the text begins no declaration and is reported and skipped below.
    if (const char* q = ParseGlobalDeclaration(p)) {
      p = q;
      continue;
    }
    if (g_SkipFailed) return nullptr;
    // A preprocessor line stops the whole file instead of being skipped.
    if (*p == '#') {
      ReportScriptError(p, msg::kError3004);
      return nullptr;
    }
    if (*p == '{') ReportScriptError(p, msg::kError1051);
    else ReportScriptError(p, msg::kError1028, GetTokenText(p));
    if ((p = SkipStatementOrBlock(p)) == nullptr) return nullptr;
  }
  return p;
}

namespace {

const char* ParseGlobalDeclarationAt(const char* text) {
  g_SkipFailed = false;
  // Keeps file-level sizes and initialisers from being looked up in the last block of the function
  // before.
  g_CurrentBlock = nullptr;
  if (*text == ';') {
    const char* behind = nullptr;
    Behind(text, behind);
    return behind;
  }
  if (const char* p = MatchWord(text, "extern")) {
    ReportScriptError(text, msg::kError1033);
    return Skip(p).position;
  }
  if (const char* p = MatchWord(text, "auto")) {
    ReportScriptError(text, msg::kError1034);
    return Skip(p).position;
  }
  Declaration d;
  // Read only when ParseGlobalWords returns null after an error; each of its error paths fills it
  // in.
  DeclaratorResult over{nullptr, true};
  bool notDeclaration = false;
  const char* p = ParseGlobalWords(text, d, over, notDeclaration);
  if (p == nullptr) return notDeclaration ? nullptr : over.position;
  return ParseDeclarators(p, d);
}

}  // namespace

const char* ParseGlobalDeclaration(const char* text) {
  try {
    // Expressions nested too deeply throw from any depth of blocks. Catching them here gives up
    // one declaration and lets the file go on with the next.
    return ParseGlobalDeclarationAt(text);
  } catch (const CNestingLimit& limit) {
    // One message, where the limit was reached; the rest of the declaration
    // goes (a function keeps no body, as after a syntax error in it).
    ReportScriptError(limit.position, msg::kError1059, GetTokenText(limit.position));
    g_CurrentBlock = nullptr;
    // Skips from the start of the declaration, since the throw may have come from deep inside a
    // body, where a skip would end at an inner ';' or '}'.
    return Skip(text).position;
  }
}

const char* ParseLocalDeclarations(const char* text, CBlockStatement* block) {
  // Null ends the loop both when a statement follows and after an error, and the result is never
  // null, so the caller has to check g_CompileFailed.
  const char* p = text;
  while (const char* q = ParseLocalDeclaration(p, block)) p = q;
  return p;
}

const char* ParseLocalDeclaration(const char* text, CBlockStatement* block) {
  // Sizes and initialisers are looked up in the declaring block.
  g_CurrentBlock = block;
  Declaration d;
  d.local = true;
  d.block = block;
  if (MatchWord(text, "extern") != nullptr) {
    ReportScriptError(text, msg::kError1033);
    return SetCompileError();
  }
  const char* p = text;
  bool anyWord = false;
  bool isAuto = false;
  // "auto" changes nothing about the variable; it only excludes static and const and makes a type
  // compulsory.
  if (const char* q = MatchWord(p, "auto")) {
    isAuto = anyWord = true;
    p = q;
  }
  if (const char* q = MatchWord(p, "static")) {
    if (isAuto) {
      ReportScriptError(p, msg::kError1035, "static", "auto");
      return SetCompileError();
    }
    d.isStatic = anyWord = true;
    p = q;
  }
  for (const char* saveWord : {"localsave", "globalsave"}) {
    if (MatchWord(p, saveWord) != nullptr) {
      ReportScriptError(p, msg::kError1052, saveWord);
      return SetCompileError();
    }
  }
  if (const char* q = MatchWord(p, "const")) {
    if (isAuto) {
      ReportScriptError(p, msg::kError1035, "const", "auto");
      return SetCompileError();
    }
    d.isStatic = anyWord = true;  // a const local is a static local
    d.qualifier = kConst;
    p = q;
  }
  const char* q = ParseBaseType(p, d.type);
  if (q == nullptr) {
    // With no word read this is the normal end of the declarations: the text is left for the
    // statement parser, without a message.
    if (!anyWord) return nullptr;
    ReportScriptError(p, msg::kError1036);
    return SetCompileError();
  }
  g_SkipFailed = false;
  // A skipped const error can return null without failing the compile when it meets an unclosed
  // comment. Left like that, the null would pass for "no more declarations", so the flag is set
  // below.
  const char* end = ParseDeclarators(q, d);
  if (end == nullptr && !g_CompileFailed) return SetCompileError();  // an unclosed comment
  return end;
}
