/*
 * Parses statements by recursive descent: ParseStatement offers the same text to the label, block,
 * expression, selection, loop and jump parsers in turn, and nested statements come back to it
 * through ParseNested. A null position has two meanings, told apart by the shared flag
 * g_CompileFailed: while it is false the text was not that kind of statement and the next parser
 * may try, and once it is true the whole parse unwinds. Loops and switches are created before
 * their bodies are parsed, because the Context handed to the body points at them. Parsers set
 * g_CurrentBlock again on entry, since a nested block parsed earlier may have left its own there.
 */
#include "script/parser/StatementParser.h"

#include <vector>

#include "script/parser/ExpressionParser.h"
#include "script/parser/Lexer.h"
#include "script/parser/ParseLimits.h"
#include "script/parser/ParserMessages.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/parser/StatementNodes.h"
#include "script/runtime/Script.h"

// Must be tested wherever a null or an early stop could be either a mismatch or an error.
// ParseBlock clears it at its start; within nested statements it is already false there, because
// ParseStatement gives up first when it is set.
bool g_CompileFailed = false;

// Returns null so that a parser can mark the failure and leave in a single return.
const char* SetCompileError() {
  g_CompileFailed = true;
  return nullptr;
}

namespace {

// What nested statements are parsed in.
struct Context {
  CBlockStatement* block;
  CStatement* breakTarget;
  // Loops replace both targets, but a switch replaces breakTarget alone, so a continue inside a
  // switch still reaches the loop around it.
  CStatement* continueTarget;
  // Loops hand this on unchanged, so a case label inside a loop body belongs to the switch around
  // that loop. Null means case and default are refused.
  CSwitchStatement* switchStatement;
};

void ReportMissing(const char* position, const char* expected) {
  ReportScriptError(position, msg::kError1029, expected, GetTokenText(position));
}

// Requires the character at p; behind it with blanks skipped, or a reported
// Error1029 and the compile failed.
const char* Expect(const char* p, char c) {
  // With p at ") x" and c being ')', the result stands at "x"; with p at "; x" the missing ')' is
  // reported at the ';'.
  if (*p != c) {
    const char expected[2] = {c, '\0'};
    ReportMissing(p, expected);
    return SetCompileError();
  }
  const char* behind = SkipBlanks(p + 1);
  return behind == nullptr ? SetCompileError() : behind;
}

// Passes required as true, so an absent statement is reported here instead of being taken as the
// end of a list.
const char* ParseNested(const char* text, CStatement*& statement, const Context& c) {
  const char* p = ParseStatement(text, statement, c.block, c.breakTarget, c.continueTarget, c.switchStatement, true);
  return p == nullptr ? SetCompileError() : p;
}

// keyword ( expression ) of if, switch and while: the condition, and the
// position behind the ')'.
const char* ParseCondition(const char* keyword, const char* behindKeyword, const char* name,
                           CExpression*& condition) {
  // No blanks are skipped before this test, so the caller must pass a position that already stands
  // at the '('.
  if (*behindKeyword != '(') {
    ReportScriptError(keyword, msg::kError1053, name);
    return SetCompileError();
  }
  const char* p = SkipBlanks(behindKeyword + 1);
  if (p == nullptr) return SetCompileError();
  const char* q = ParseExpression(p, condition);
  // A condition may not be left out, unlike the parts of a for head, so a null from the expression
  // parser is an error here even when it only means that no expression was found.
  if (q == nullptr) {
    ReportScriptError(p, kError1010, name);
    return SetCompileError();
  }
  return Expect(q, ')');
}

// Until an expression has been read, failure is silent and ParseStatement goes on to the keyword
// parsers. After that a missing ';' is an error, so this relies on ParseExpression refusing text
// that begins with a keyword such as if or return.
const char* ParseExpressionStatement(const char* text, CStatement*& statement, const Context& c) {
  g_CurrentBlock = c.block;
  // The empty statement is an expression statement whose expression is null.
  if (*text == ';') {
    statement = new CExpressionStatement(text, nullptr);
    return SkipBlanks(text + 1);
  }
  CExpression* expression = nullptr;
  const char* p = ParseExpression(text, expression);
  if (p == nullptr) return nullptr;
  if ((p = Expect(p, ';')) == nullptr) return nullptr;
  statement = new CExpressionStatement(text, expression);
  return p;
}

// The statement behind a label's colon, set as the label's statement.
const char* ParseLabeled(const char* p, CLabeledStatement* label, const Context& c) {
  // A label needs a statement of its own: "default: }" is refused with a missing ';'. Stacked
  // labels nest, so in "case 1: case 2: x;" the statement of the first label is the second label.
  CStatement* inner = nullptr;
  if ((p = ParseNested(p, inner, c)) == nullptr) return nullptr;
  label->SetStatement(inner);
  return p;
}

// Returns null without setting the flag when the text is no label, which is the usual outcome.
const char* ParseLabel(const char* text, CStatement*& statement, const Context& c) {
  // A case expression is looked up in the scope of the label's own block.
  g_CurrentBlock = c.block;
  if (const char* p = MatchWord(text, "case")) {
    if (c.switchStatement == nullptr) {
      ReportScriptError(text, msg::kError1055, "case");
      return SetCompileError();
    }
    CExpression* value = nullptr;
    const char* q = ParseConditional(p, value);
    if (q == nullptr) {
      ReportScriptError(p, kError1014, "case");
      return SetCompileError();
    }
    if ((q = Expect(q, ':')) == nullptr) return nullptr;
    auto* label = new CCaseLabel(text, value);
    statement = label;
    // Registered before the statement behind the colon is parsed, so stacked cases reach the
    // switch in source order.
    c.switchStatement->AddCase(label, text);
    return ParseLabeled(q, label, c);
  }
  if (const char* p = MatchWord(text, "default")) {
    if (c.switchStatement == nullptr) {
      ReportScriptError(text, msg::kError1055, "default");
      return SetCompileError();
    }
    if ((p = Expect(p, ':')) == nullptr) return nullptr;
    auto* label = new CDefaultLabel(text);
    statement = label;
    if (c.switchStatement->SetDefault(label, text) == nullptr) return SetCompileError();
    return ParseLabeled(p, label, c);
  }
  // Most statements begin with a name that is no label: the colon is looked
  // for before the name is made.
  const char* behind = SkipIdentifier(text);
  if (behind == nullptr || *behind != ':') return nullptr;
  CString name;
  const char* p = ReadName(text, name);
  if (p == nullptr) return nullptr;
  auto* label = new CNamedLabel(text, name);
  statement = label;
  // Labels are recorded in the function and not in the block, which lets a goto name one in
  // another block. Outside a function a named label fails the compile.
  if (g_CurrentFunction == nullptr || g_CurrentFunction->AddLabel(label, text) == nullptr) return SetCompileError();
  // p stands at the colon found above, so one step passes it.
  if ((p = SkipBlanks(p + 1)) == nullptr) return SetCompileError();
  return ParseLabeled(p, label, c);
}

// One arm of an else-if chain: the if's position, its condition and its
// statement.
struct IfArm {
  const char* position;
  CExpression* condition;
  CStatement* thenStatement;
};

// if (...) ... else if (...) ... else ...: the arms in a loop, however many
// there are, built into nested if statements from the last arm back, as
// nesting them would have built them.
const char* ParseIfChain(const char* text, CStatement*& statement, const Context& c) {
  std::vector<IfArm> arms;
  CStatement* elseStatement = nullptr;
  const char* p = text;
  for (;;) {
    // Cannot be null: the caller matched the first "if", and the test at the end of the loop
    // matched each later one.
    const char* behindIf = MatchWord(p, "if");
    IfArm arm{p, nullptr, nullptr};
    if ((p = ParseCondition(arm.position, behindIf, "if", arm.condition)) == nullptr) return nullptr;
    // A nested if takes an else that follows it before this arm looks for one, so in "if (a) if
    // (b) x; else y;" the else belongs to b.
    if ((p = ParseNested(p, arm.thenStatement, c)) == nullptr) return nullptr;
    arms.push_back(arm);
    const char* q = MatchWord(p, "else");
    if (q == nullptr) break;
    if (MatchWord(q, "if") != nullptr) {
      // The else branch is one more arm; the parsers would have gone there
      // through a nested statement, so the block stays the current one.
      g_CurrentBlock = c.block;
      p = q;
      continue;
    }
    if ((p = ParseNested(q, elseStatement, c)) == nullptr) return nullptr;
    break;
  }
  // For "if (a) x; else if (b) y; else z;" elseStatement starts as z, becomes the if on b with z
  // as its else, and ends as the if on a holding that one. Without a final else the last arm gets
  // null.
  for (auto arm = arms.rbegin(); arm != arms.rend(); ++arm) {
    elseStatement = new CIfStatement(arm->position, arm->condition, arm->thenStatement, elseStatement);
  }
  statement = elseStatement;
  return p;
}

const char* ParseSelectionStatement(const char* text, CStatement*& statement, const Context& c) {
  g_CurrentBlock = c.block;
  if (MatchWord(text, "if") != nullptr) return ParseIfChain(text, statement, c);
  if (const char* p = MatchWord(text, "switch")) {
    CExpression* condition = nullptr;
    if ((p = ParseCondition(text, p, "switch", condition)) == nullptr) return nullptr;
    // Created ahead of its body, because the case and default labels inside register with it while
    // they are parsed.
    auto* switchStatement = new CSwitchStatement(text, condition);
    statement = switchStatement;
    CStatement* body = nullptr;
    Context inner{c.block, switchStatement, c.continueTarget, switchStatement};
    if ((p = ParseNested(p, body, inner)) == nullptr) return nullptr;
    switchStatement->SetBody(body);
    return p;
  }
  return nullptr;
}

// The expression of a for head up to its terminator; null (absent) when the
// terminator stands there at once. Fails silently without the terminator.
const char* ParseForPart(const char* p, char terminator, CExpression*& expression) {
  expression = nullptr;
  if (*p != terminator) {
    p = ParseExpression(p, expression);
    if (p == nullptr) return nullptr;
  }
  if (*p != terminator) return nullptr;
  // Stands behind the terminator, where the next part of the head begins.
  return SkipBlanks(p + 1);
}

const char* ParseLoopStatement(const char* text, CStatement*& statement, const Context& c) {
  g_CurrentBlock = c.block;
  if (const char* p = MatchWord(text, "while")) {
    CExpression* condition = nullptr;
    if ((p = ParseCondition(text, p, "while", condition)) == nullptr) return nullptr;
    auto* loop = new CWhileStatement(text, condition);
    statement = loop;
    CStatement* body = nullptr;
    // The loop is the target of both break and continue in its body.
    if ((p = ParseNested(p, body, Context{c.block, loop, loop, c.switchStatement})) == nullptr) return nullptr;
    loop->SetBody(body);
    return p;
  }
  if (const char* p = MatchWord(text, "do")) {
    // The condition comes after the body, so the loop is created empty and filled in at the end;
    // the body already needs it as a jump target.
    auto* loop = new CDoStatement();
    statement = loop;
    CStatement* body = nullptr;
    if ((p = ParseNested(p, body, Context{c.block, loop, loop, c.switchStatement})) == nullptr) return nullptr;
    const char* whilePosition = p;
    const char* q = MatchWord(p, "while");
    if (q == nullptr) {
      ReportScriptError(text, msg::kError1054);
      return SetCompileError();
    }
    CExpression* condition = nullptr;
    if (*q != '(') {
      ReportScriptError(text, msg::kError1053, "do");
      return SetCompileError();
    }
    if ((q = SkipBlanks(q + 1)) == nullptr) return SetCompileError();
    const char* r = ParseExpression(q, condition);
    if (r == nullptr) {
      ReportScriptError(q, kError1010, "do");
      return SetCompileError();
    }
    if ((r = Expect(r, ')')) == nullptr || (r = Expect(r, ';')) == nullptr) return nullptr;
    // Body and condition are attached once the closing ';' has been read, so a do statement that
    // fails earlier stays without them.
    loop->SetBody(body);
    loop->SetCondition(condition, whilePosition);
    return r;
  }
  if (const char* p = MatchWord(text, "for")) {
    if (*p != '(') {
      ReportScriptError(text, msg::kError1053, "for");
      return SetCompileError();
    }
    CExpression* init = nullptr;
    CExpression* condition = nullptr;
    CExpression* step = nullptr;
    // A malformed head is not reported here. With the flag still false it counts as no statement,
    // and the caller reports it: a block misses its '}', a nested position its ';'.
    if ((p = SkipBlanks(p + 1)) == nullptr || (p = ParseForPart(p, ';', init)) == nullptr ||
        (p = ParseForPart(p, ';', condition)) == nullptr) {
      return nullptr;
    }
    // The step is parsed apart from ParseForPart, so that Expect reports a missing ')' after it.
    if (*p != ')') {
      const char* q = ParseExpression(p, step);
      if (q == nullptr) return nullptr;
      p = q;
    }
    if ((p = Expect(p, ')')) == nullptr) return nullptr;
    auto* loop = new CForStatement(text, init, condition, step);
    statement = loop;
    CStatement* body = nullptr;
    if ((p = ParseNested(p, body, Context{c.block, loop, loop, c.switchStatement})) == nullptr) return nullptr;
    loop->SetBody(body);
    return p;
  }
  return nullptr;
}

const char* ParseJumpStatement(const char* text, CStatement*& statement, const Context& c) {
  g_CurrentBlock = c.block;
  if (const char* p = MatchWord(text, "goto")) {
    CString name;
    if ((p = ReadName(p, name)) == nullptr) return nullptr;
    if ((p = Expect(p, ';')) == nullptr) return nullptr;
    // Stores the name without looking it up, so the label may stand further down in the function.
    statement = new CGotoStatement(text, name);
    return p;
  }
  if (const char* p = MatchWord(text, "continue")) {
    if (c.continueTarget == nullptr) {
      ReportScriptError(text, msg::kError1055, "continue");
      return SetCompileError();
    }
    if ((p = Expect(p, ';')) == nullptr) return nullptr;
    statement = new CContinueStatement(text, c.continueTarget);
    return p;
  }
  if (const char* p = MatchWord(text, "break")) {
    if (c.breakTarget == nullptr) {
      ReportScriptError(text, msg::kError1055, "break");
      return SetCompileError();
    }
    if ((p = Expect(p, ';')) == nullptr) return nullptr;
    statement = new CBreakStatement(text, c.breakTarget);
    return p;
  }
  if (const char* p = MatchWord(text, "return")) {
    CExpression* value = nullptr;
    // On failure p stays behind the keyword and value is forced to null, which the tests below
    // read as a return without a value.
    if (const char* q = ParseExpression(p, value)) p = q;
    else value = nullptr;
    // Outside a function the return type counts as void, so a value is refused there too.
    bool returnsVoid = g_CurrentFunction == nullptr || g_CurrentFunction->GetReturnType() == kTypeVoid;
    const char* name = g_CurrentFunction == nullptr ? "" : g_CurrentFunction->GetName().GetText();
    if (value != nullptr && returnsVoid) {
      ReportScriptError(text, msg::kError1056, name);
      return SetCompileError();
    }
    // "return;" is an error in a function with a result, just as "return 1;" is in a void one.
    if (value == nullptr && !returnsVoid) {
      ReportScriptError(text, msg::kError1057, name);
      return SetCompileError();
    }
    if ((p = Expect(p, ';')) == nullptr) return nullptr;
    statement = new CReturnStatement(text, value);
    return p;
  }
  return nullptr;
}

}  // namespace

const char* ParseBlock(const char* text, CStatement*& statement, CBlockStatement* parent, CStatement* breakTarget,
                       CStatement* continueTarget, CSwitchStatement* switchStatement) {
  if (*text != '{') return nullptr;
  auto* block = new CBlockStatement(text, parent);
  statement = block;
  // However the block ends (its brace, an error, a nesting limit), nothing
  // more is declared into it or appended to it.
  struct EndOfBlock {
    CBlockStatement* block;
    // As a destructor this also runs when the nesting-limit exception passes through.
    ~EndOfBlock() { block->EndParse(); }
  } endOfBlock{block};
  g_CompileFailed = false;
  const char* p = SkipBlanks(text + 1);
  if (p == nullptr) return SetCompileError();
  // Declarations are read once, ahead of the statements; the statement list has no parser for
  // them, so none may follow the first statement of a block.
  p = ParseLocalDeclarations(p, block);
  if (g_CompileFailed || p == nullptr) return SetCompileError();
  p = ParseStatementList(p, block, breakTarget, continueTarget, switchStatement);
  // The list returns a position even after an error, so the flag is what tells a failure from a
  // normal end.
  if (g_CompileFailed || p == nullptr) return SetCompileError();
  if (*p != '}') {
    ReportMissing(p, "}");
    return SetCompileError();
  }
  const char* behind = SkipBlanks(p + 1);
  return behind == nullptr ? SetCompileError() : behind;
}

// On success statement holds the new node. After a compile error it may still hold a partly built
// one, so callers must go by the returned position.
const char* ParseStatement(const char* text, CStatement*& statement, CBlockStatement* block,
                           CStatement* breakTarget, CStatement* continueTarget, CSwitchStatement* switchStatement,
                           bool required) {
  statement = nullptr;
  const Context c{block, breakTarget, continueTarget, switchStatement};
  // Lives until this call returns, so it spans the parsing of the statements nested inside.
  CStatementNesting nesting(text);
  // Labels come before expressions, because the name in "done: x;" would otherwise be read as an
  // expression lacking its ';'.
  if (const char* p = ParseLabel(text, statement, c)) return p;
  if (g_CompileFailed) return nullptr;
  if (const char* p = ParseBlock(text, statement, block, breakTarget, continueTarget, switchStatement)) return p;
  if (g_CompileFailed) return nullptr;
  using Alternative = const char* (*)(const char*, CStatement*&, const Context&);
  for (Alternative alternative : {ParseExpressionStatement, ParseSelectionStatement, ParseLoopStatement,
                                  ParseJumpStatement}) {
    if (const char* p = alternative(text, statement, c)) return p;
    if (g_CompileFailed) return nullptr;
  }
  statement = nullptr;
  if (!required) return nullptr;
  // Reached for "if (a) }", where a statement must follow but none of the parsers accepts the
  // text.
  ReportMissing(text, ";");
  return SetCompileError();
}

const char* ParseStatementList(const char* text, CBlockStatement* block, CStatement* breakTarget,
                               CStatement* continueTarget, CSwitchStatement* switchStatement) {
  const char* p = text;
  for (;;) {
    CStatement* statement = nullptr;
    const char* q = ParseStatement(p, statement, block, breakTarget, continueTarget, switchStatement, false);
    // Gives back the start of the text that did not parse, normally the closing brace, and does so
    // after an error as well.
    if (q == nullptr) return p;
    // Appended after it parsed completely, so a failed statement does not enter the block's list.
    block->AddStatement(statement);
    p = q;
  }
}
