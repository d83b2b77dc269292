#include "script/parser/ExpressionParser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "script/parser/ExpressionNodes.h"
#include "script/parser/Lexer.h"
#include "script/parser/ParseLimits.h"
#include "script/parser/ParserMessages.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"

namespace {

// The depth of the tree that the last successful parse function built.
int g_TreeDepth = 0;

// Records the depth of a node over children of the given depth; true, or
// CNestingLimit past the bound at the node's position.
bool Grow(int childDepth, const char* position) {
  g_TreeDepth = childDepth + 1;
  if (g_TreeDepth > kMaxExpressionDepth) throw CNestingLimit{position};
  // A call makes room on the native stack for its body's deepest tree.
  if (g_CurrentFunction != nullptr) g_CurrentFunction->NoteExpressionDepth(g_TreeDepth);
  return true;
}

using ParseFunction = const char* (*)(const char*, CExpression*&);
using BinaryCreate = CExpression* (*)(const char*, CExpression*, CExpression*);

// An operator of a binary level: its text, the characters that must not
// follow it (they make a longer operator of another level) and its family.
struct BinaryOperator {
  const char* text;
  const char* notFollowedBy;
  BinaryCreate create;
};

const BinaryOperator* MatchOperator(const char* p, const BinaryOperator* first, const BinaryOperator* last) {
  for (const BinaryOperator* op = first; op != last; ++op) {
    const char* behind = MatchText(p, op->text);
    if (behind != nullptr && (*behind == '\0' || std::strchr(op->notFollowedBy, *behind) == nullptr)) return op;
  }
  return nullptr;
}

template <class F>
CExpression* CreateBinary(const char* position, CExpression* left, CExpression* right) {
  return F::Create(position, left, right);
}

constexpr BinaryOperator kLogicalOr[] = {{"||", "", CreateBinary<CLogicalOrOperator<>>}};
constexpr BinaryOperator kLogicalAnd[] = {{"&&", "", CreateBinary<CLogicalAndOperator<>>}};
constexpr BinaryOperator kBitXor[] = {{"^", "=", CreateBinary<CBitXorOperator<>>}};
constexpr BinaryOperator kBitOr[] = {{"|", "|=", CreateBinary<CBitOrOperator<>>}};
constexpr BinaryOperator kBitAnd[] = {{"&", "&=", CreateBinary<CBitAndOperator<>>}};
constexpr BinaryOperator kEquality[] = {{"==", "", CreateBinary<CEqualOperator<>>},
                                        {"!=", "", CreateBinary<CNotEqualOperator<>>}};
constexpr BinaryOperator kRelational[] = {{"<=", "", CreateBinary<CLessEqualOperator<>>},
                                          {">=", "", CreateBinary<CGreaterEqualOperator<>>},
                                          {"<", "<=", CreateBinary<CLessOperator<>>},
                                          {">", ">=", CreateBinary<CGreaterOperator<>>}};
constexpr BinaryOperator kShift[] = {{"<<", "=", CreateBinary<CShiftLeftOperator<>>},
                                     {">>", "=", CreateBinary<CShiftRightOperator<>>}};
constexpr BinaryOperator kAdditive[] = {{"+", "=", CreateBinary<CAddOperator<>>},
                                        {"-", "=", CreateBinary<CSubtractOperator<>>}};
constexpr BinaryOperator kMultiplicative[] = {{"*", "=", CreateBinary<CMultiplyOperator<>>},
                                              {"/", "=", CreateBinary<CDivideOperator<>>},
                                              {"%", "=", CreateBinary<CModuloOperator<>>}};
// In the order in which they are tested; '=' alone needs no further test,
// since '==' never reaches this level.
constexpr BinaryOperator kAssignments[] = {
    {"=", "", CreateBinary<CAssignOperator<>>},       {"*=", "", CreateBinary<CMulAssignOperator<>>},
    {"/=", "", CreateBinary<CDivAssignOperator<>>},   {"%=", "", CreateBinary<CModAssignOperator<>>},
    {"+=", "", CreateBinary<CAddAssignOperator<>>},   {"-=", "", CreateBinary<CSubAssignOperator<>>},
    {"<<=", "", CreateBinary<CShlAssignOperator<>>},  {">>=", "", CreateBinary<CShrAssignOperator<>>},
    {"&=", "", CreateBinary<CAndAssignOperator<>>},   {"^=", "", CreateBinary<CXorAssignOperator<>>},
    {"|=", "", CreateBinary<COrAssignOperator<>>}};

// The ten binary levels, loosest first.
struct BinaryLevel {
  const BinaryOperator* first;
  const BinaryOperator* last;
};
template <std::size_t N>
constexpr BinaryLevel Level(const BinaryOperator (&ops)[N]) {
  return {ops, ops + N};
}
enum BinaryLevelIndex {
  kLevelLogicalOr,
  kLevelLogicalAnd,
  kLevelBitXor,
  kLevelBitOr,
  kLevelBitAnd,
  kLevelEquality,
  kLevelRelational,
  kLevelShift,
  kLevelAdditive,
  kLevelMultiplicative,
  kLevelCount
};
constexpr BinaryLevel kBinaryLevels[kLevelCount] = {
    Level(kLogicalOr), Level(kLogicalAnd), Level(kBitXor),     Level(kBitOr),    Level(kBitAnd),
    Level(kEquality),  Level(kRelational), Level(kShift),      Level(kAdditive), Level(kMultiplicative)};

// The characters a binary operator can begin with: most operands are
// followed by none of them, and then no level needs to look.
constexpr bool MayBeginBinaryOperator(char c) {
  for (char op : {'|', '&', '^', '=', '!', '<', '>', '+', '-', '*', '/', '%'}) {
    if (c == op) return true;
  }
  return false;
}

// The binary operator at p among the levels from loosest inwards, and its
// level. The tightest level is asked first, as the chain of level functions
// would: each level takes only its own operators, and an operand is parsed
// by the level inside it before its own level looks behind it.
const BinaryOperator* FindBinaryOperator(const char* p, int loosest, int& level) {
  if (!MayBeginBinaryOperator(*p)) return nullptr;
  for (int l = kLevelCount - 1; l >= loosest; --l) {
    if (const BinaryOperator* op = MatchOperator(p, kBinaryLevels[l].first, kBinaryLevels[l].last)) {
      level = l;
      return op;
    }
  }
  return nullptr;
}

// The binary levels from loosest inwards in one loop (precedence climbing),
// with the trees, the positions and the depths that one function per level
// would give: operands folded from left to right within a level, a right
// operand parsed by the levels inside its operator's. The node over a left
// operand does not count as deeper than it (the tree resolves, evaluates and
// destroys such chains in a loop); its right operand does.
const char* ParseBinaryLevels(const char* text, CExpression*& node, int loosest) {
  const char* p = ParseCast(text, node);
  if (p == nullptr) return nullptr;
  int depth = g_TreeDepth;
  int level = 0;
  while (const BinaryOperator* op = FindBinaryOperator(p, loosest, level)) {
    const char* position = p;
    const char* q = SkipBlanks(p + std::strlen(op->text));
    CExpression* right = nullptr;
    if (q == nullptr || (q = ParseBinaryLevels(q, right, level + 1)) == nullptr) return nullptr;
    Grow(g_TreeDepth, position);
    depth = std::max(depth, g_TreeDepth);
    node = op->create(position, node, right);
    p = q;
  }
  g_TreeDepth = depth;
  return p;
}

using UnaryCreate = CExpression* (*)(const char*, CExpression*);
template <class F>
CExpression* CreateUnary(const char* position, CExpression* operand) {
  return F::Create(position, operand);
}

// The prefix characters, in the order in which they are tested.
struct PrefixOperator {
  char text;
  UnaryCreate create;
};
constexpr PrefixOperator kPrefixOperators[] = {
    {'&', CreateUnary<CAddressOfOperator<>>}, {'*', CreateUnary<CIndirectionOperator<>>},
    {'+', CreateUnary<CUnaryPlusOperator<>>}, {'-', CreateUnary<CNegateOperator<>>},
    {'~', CreateUnary<CBitNotOperator<>>},    {'!', CreateUnary<CLogicalNotOperator<>>}};

// "Error1029: 'expected' が 'token' の前に必要です。" at the position.
void ReportMissing(const char* position, const char* expected) {
  ReportScriptError(position, msg::kError1029, expected, GetTokenText(position));
}

// A one-operand node over a operand parsed by parse, one nesting level down.
const char* ParseOperand(const char* text, CExpression*& node, ParseFunction parse) {
  CParseNesting nesting(text);
  return parse(text, node);
}

const char* ParseUnaryNode(const char* text, CExpression*& node, ParseFunction parse, const char* position,
                           UnaryCreate create) {
  CExpression* operand = nullptr;
  const char* p = ParseOperand(text, operand, parse);
  if (p == nullptr || !Grow(g_TreeDepth, position)) return nullptr;
  node = create(position, operand);
  return p;
}

// The arguments of the calls being parsed, the innermost call's last: a
// call's node is made once its arguments are counted, with room for
// exactly those (see CCallSyntax).
std::vector<CExpression*> g_ArgumentStack;

// A call of name at position, from behind its '(' (blanks skipped).
const char* ParseCall(const char* text, const char* position, const CString& name, CExpression*& node) {
  CParseNesting nesting(text);
  // This call's arguments leave the stack on every way out; after an error
  // they are left to the registry, as the rest of an abandoned tree is.
  struct CStackMark {
    std::size_t size = g_ArgumentStack.size();
    ~CStackMark() { g_ArgumentStack.resize(size); }
  } mark;
  const char* last = text;  // behind the last argument that parsed
  int depth = 0;
  const char* comma = nullptr;
  for (const char* p = text; *last != ')';) {
    CExpression* argument = nullptr;
    const char* q = ParseAssignment(p, argument);
    if (q == nullptr) {
      if (comma == nullptr) break;
      ReportScriptError(comma, msg::kError1028Comma);
      return nullptr;
    }
    depth = std::max(depth, g_TreeDepth);
    g_ArgumentStack.push_back(argument);
    last = q;
    if (*q != ',') break;
    comma = q;
    p = SkipBlanks(q + 1);
    if (p == nullptr) return nullptr;
  }
  if (*last != ')') {
    ReportMissing(last, ")");
    return nullptr;
  }
  if (!Grow(depth, text)) return nullptr;
  auto count = static_cast<std::uint32_t>(g_ArgumentStack.size() - mark.size);
  CCallSyntax* call = CCallSyntax::Create(position, name, count);
  for (std::size_t i = mark.size; i < g_ArgumentStack.size(); ++i) call->AddArgument(g_ArgumentStack[i]);
  node = call;
  return SkipBlanks(last + 1);
}

// sizeof ( type-name [ count ] ), from behind the '('.
const char* ParseSizeofType(const char* text, const char* keyword, CExpression*& node) {
  ScriptType type = kTypeVoid;
  const char* p = ParseBaseType(text, type);
  if (p == nullptr) return nullptr;
  p = ParsePointerStars(p, type);
  int count = 1;
  if (*p == '[') {
    const char* start = SkipBlanks(p + 1);
    if (start == nullptr) return nullptr;
    CExpression* size = nullptr;
    p = ParseConstantExpression(start, size);
    if (p == nullptr) {
      ReportScriptError(start, kError1020, "sizeof");
      return nullptr;
    }
    if (!IsPlainIntegral(size->GetType())) ReportScriptError(start, kError1022, "sizeof");
    count = size->TakeConstantInt();
    if (*p != ']') {
      ReportMissing(p, "]");
      return nullptr;
    }
    if ((p = SkipBlanks(p + 1)) == nullptr) return nullptr;
  }
  if (*p != ')') {
    ReportMissing(p, ")");
    return nullptr;
  }
  node = CSizeofOperator<>::BuildFromType(keyword, type, count);
  if (node == nullptr || !Grow(0, keyword)) return nullptr;
  return SkipBlanks(p + 1);
}

const char* ParseSizeof(const char* keyword, const char* text, CExpression*& node) {
  CParseNesting nesting(keyword);
  CExpression* operand = nullptr;
  if (const char* p = ParseUnary(text, operand)) {
    if (!Grow(g_TreeDepth, keyword)) return nullptr;
    node = CSizeofOperator<>::Create(keyword, operand);
    return p;
  }
  if (*text != '(') {
    ReportScriptError(keyword, msg::kError1031);
    return nullptr;
  }
  const char* p = SkipBlanks(text + 1);
  return p == nullptr ? nullptr : ParseSizeofType(p, keyword, node);
}

}  // namespace

const char* ParseExpression(const char* text, CExpression*& node) {
  const char* p = ParseAssignment(text, node);
  if (p == nullptr) return nullptr;
  int depth = g_TreeDepth;
  while (*p == ',') {
    const char* comma = p;
    const char* q = SkipBlanks(p + 1);
    if (q == nullptr) return nullptr;
    CExpression* right = nullptr;
    if ((q = ParseAssignment(q, right)) == nullptr) {
      ReportScriptError(comma, msg::kError1028Comma);
      return nullptr;
    }
    if (!Grow(std::max(depth, g_TreeDepth), comma)) return nullptr;
    depth = g_TreeDepth;
    node = CCommaOperator<>::Create(comma, node, right);
    p = q;
  }
  g_TreeDepth = depth;
  return p;
}

const char* ParseAssignment(const char* text, CExpression*& node) {
  const char* p = ParseConditional(text, node);
  if (p == nullptr) return nullptr;
  const BinaryOperator* op = MatchOperator(p, std::begin(kAssignments), std::end(kAssignments));
  if (op == nullptr) return p;
  int depth = g_TreeDepth;
  const char* q = SkipBlanks(p + std::strlen(op->text));
  CExpression* source = nullptr;
  if (q == nullptr || (q = ParseOperand(q, source, ParseAssignment)) == nullptr) return nullptr;
  if (!Grow(std::max(depth, g_TreeDepth), p)) return nullptr;
  node = op->create(p, node, source);
  return q;
}

const char* ParseConditional(const char* text, CExpression*& node) {
  const char* p = ParseLogicalOr(text, node);
  if (p == nullptr || *p != '?') return p;
  const char* question = p;
  int depth = g_TreeDepth;
  CExpression* thenBranch = nullptr;
  CExpression* elseBranch = nullptr;
  if ((p = SkipBlanks(p + 1)) == nullptr || (p = ParseOperand(p, thenBranch, ParseExpression)) == nullptr) {
    return nullptr;
  }
  depth = std::max(depth, g_TreeDepth);
  if (*p != ':') return nullptr;
  if ((p = SkipBlanks(p + 1)) == nullptr || (p = ParseOperand(p, elseBranch, ParseAssignment)) == nullptr) {
    return nullptr;
  }
  if (!Grow(std::max(depth, g_TreeDepth), question)) return nullptr;
  node = CTrinomialOperator<>::Create(question, node, thenBranch, elseBranch);
  return p;
}

const char* ParseLogicalOr(const char* text, CExpression*& node) {
  return ParseBinaryLevels(text, node, kLevelLogicalOr);
}
const char* ParseLogicalAnd(const char* text, CExpression*& node) {
  return ParseBinaryLevels(text, node, kLevelLogicalAnd);
}
const char* ParseBitXor(const char* text, CExpression*& node) { return ParseBinaryLevels(text, node, kLevelBitXor); }
const char* ParseBitOr(const char* text, CExpression*& node) { return ParseBinaryLevels(text, node, kLevelBitOr); }
const char* ParseBitAnd(const char* text, CExpression*& node) { return ParseBinaryLevels(text, node, kLevelBitAnd); }
const char* ParseEquality(const char* text, CExpression*& node) {
  return ParseBinaryLevels(text, node, kLevelEquality);
}
const char* ParseRelational(const char* text, CExpression*& node) {
  return ParseBinaryLevels(text, node, kLevelRelational);
}
const char* ParseShift(const char* text, CExpression*& node) { return ParseBinaryLevels(text, node, kLevelShift); }
const char* ParseAdditive(const char* text, CExpression*& node) {
  return ParseBinaryLevels(text, node, kLevelAdditive);
}
const char* ParseMultiplicative(const char* text, CExpression*& node) {
  return ParseBinaryLevels(text, node, kLevelMultiplicative);
}

const char* ParseCast(const char* text, CExpression*& node) {
  if (const char* p = ParseUnary(text, node)) return p;
  if (*text != '(') return nullptr;
  const char* p = SkipBlanks(text + 1);
  ScriptType type = kTypeVoid;
  if (p == nullptr || (p = ParseBaseType(p, type)) == nullptr) return nullptr;
  p = ParsePointerStars(p, type);
  if (*p != ')') {
    ReportMissing(p, ")");
    return nullptr;
  }
  CExpression* operand = nullptr;
  if ((p = SkipBlanks(p + 1)) == nullptr || (p = ParseOperand(p, operand, ParseCast)) == nullptr) return nullptr;
  if (!Grow(g_TreeDepth, text)) return nullptr;
  node = CCastOperator<>::CreateIntRetype(text, operand, type);
  return p;
}

const char* ParseUnary(const char* text, CExpression*& node) {
  if (const char* p = ParsePostfix(text, node)) return p;
  if (const char* p = MatchText(text, "++")) {
    if ((p = SkipBlanks(p)) == nullptr) return nullptr;
    return ParseUnaryNode(p, node, ParseUnary, text, CreateUnary<CPreIncrementOperator<>>);
  }
  if (const char* p = MatchText(text, "--")) {
    if ((p = SkipBlanks(p)) == nullptr) return nullptr;
    return ParseUnaryNode(p, node, ParseUnary, text, CreateUnary<CPreDecrementOperator<>>);
  }
  for (const PrefixOperator& op : kPrefixOperators) {
    if (*text != op.text) continue;
    const char* p = SkipBlanks(text + 1);
    if (p == nullptr) return nullptr;
    return ParseUnaryNode(p, node, ParseCast, text, op.create);
  }
  if (const char* p = MatchWord(text, "sizeof")) return ParseSizeof(text, p, node);
  return nullptr;
}

const char* ParsePostfix(const char* text, CExpression*& node) {
  const char* p = ParsePrimary(text, node);
  if (p == nullptr) return nullptr;
  int depth = g_TreeDepth;
  for (;;) {
    const char* position = p;
    if (*p == '[') {
      CExpression* index = nullptr;
      if ((p = SkipBlanks(p + 1)) == nullptr || (p = ParseOperand(p, index, ParseExpression)) == nullptr) {
        return nullptr;
      }
      if (*p != ']') {
        ReportMissing(p, "]");
        return nullptr;
      }
      if (!Grow(std::max(depth, g_TreeDepth), position)) return nullptr;
      node = CSubscriptOperator<>::Create(position, node, index);
    } else if (MatchText(p, "++") != nullptr) {
      if (!Grow(depth, position)) return nullptr;
      node = CPostIncrementOperator<>::Create(position, node);
    } else if (MatchText(p, "--") != nullptr) {
      if (!Grow(depth, position)) return nullptr;
      node = CPostDecrementOperator<>::Create(position, node);
    } else {
      g_TreeDepth = depth;
      return p;
    }
    depth = g_TreeDepth;
    if ((p = SkipBlanks(position[0] == '[' ? p + 1 : p + 2)) == nullptr) return nullptr;
  }
}

const char* ParsePrimary(const char* text, CExpression*& node) {
  if (const char* end = NameEnd(text)) {
    const char* p = SkipBlanks(end);
    if (p == nullptr) return nullptr;
    CString name = MakeName(text, end);
    if (*p != '(') {
      node = CVariableReference<>::Create(text, name);
      g_TreeDepth = 1;
      return p;
    }
    if ((p = SkipBlanks(p + 1)) == nullptr) return nullptr;
    return ParseCall(p, text, name, node);
  }
  if (const char* p = ParseNumber(text, node)) {
    g_TreeDepth = 1;
    return p;
  }
  if (const char* p = ParseStringLiteral(text, node)) {
    g_TreeDepth = 1;
    return p;
  }
  if (*text != '(') return nullptr;
  const char* p = SkipBlanks(text + 1);
  if (p == nullptr || (p = ParseOperand(p, node, ParseExpression)) == nullptr) return nullptr;
  if (*p != ')') {
    ReportMissing(p, ")");
    return nullptr;
  }
  return SkipBlanks(p + 1);
}

const char* ParseConstantExpression(const char* text, CExpression*& node) {
  const char* p = ParseConditional(text, node);
  if (p == nullptr) return nullptr;
  if (!node->IsConstant()) {
    ReportScriptError(text, msg::kError1032);
    delete node;
    node = nullptr;
    return nullptr;
  }
  node = node->Resolve();
  return node == nullptr ? nullptr : p;
}
