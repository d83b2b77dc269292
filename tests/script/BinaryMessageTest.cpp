// Every message of the binary families, triggered once and compared byte for
// byte after the "%s\nLine: %d\n" header. The expected texts are written out
// in full, as the system shows them ('%' printed from the "%%" of the
// formats).

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/nodes/CompoundAssignOperators.h"
#include "script/nodes/LogicalOperators.h"
#include "script/nodes/SubscriptOperator.h"

namespace {

using Builder = CExpression* (*)(const char*, CExpression*, CExpression*);
using Texts = std::vector<std::string>;

// The case tables use these short names as operand types. A local variable called i, f or d inside
// a test would hide the type and change what a row means.
constexpr ScriptType v = kTypeVoid, c = kTypeChar, i = kTypeInt, f = kTypeFloat, d = kTypeDouble, s = kTypeString;
// The low half holds the pointer depth and the high half the pointee: 0x00120001 is shown as 'int
// *', 0x00120002 as 'int **', and a zero high half means void. Two pointers of equal depth but
// different pointee lead to Error2008 in the comparisons, and two of unequal depth lead to
// Error2007.
constexpr ScriptType vp = 0x00000001, cp = 0x00110001, ip = 0x00120001, ipp = 0x00120002;

// One build and the messages it must leave. The rows fill the members by position, so a new member
// belongs at the end with a default value; anywhere else it would shift the existing rows.
struct Case {
  // The type fits both the BuildAssignment instances and the static Build members, so one Case
  // serves assignments and plain operators alike.
  Builder build;
  ScriptType left;
  ScriptType right;
  Texts expected;
  // Applies to the left operand only. Rows that clear it expect Error2004 and pair types that are
  // otherwise accepted, such as int with int, so that no other message joins in.
  bool lvalue = true;
};

// Report turns one Case into a list of message texts, and CheckAll compares that list with the
// expected one, so the number and the order of the messages count as well as their wording.
class BinaryMessageTest : public ScriptNodeTest {
 protected:
  // The messages one build reports, each without its header.
  Texts Report(const Case& k) {
    // The line number given here must agree with the one given to Header below, or no message
    // would match. The returned node is ignored: these tables judge the messages alone, not
    // whether a build that only warns yields a node.
    k.build(Line(2), ProbeOfType(k.left, k.lvalue), ProbeOfType(k.right));
    // The log is taken once per build, so that each case is compared with its own messages and not
    // with those of the case before it.
    std::string log = TakeLog();
    const std::string header = Header(2);
    Texts texts;
    // Cuts the log at its headers, with `at` standing on the start of one header in each turn. An
    // empty log gives no turn and an empty list, which then fails against the row, since each row
    // expects at least one text.
    for (std::size_t at = 0; at < log.size();) {
      EXPECT_EQ(log.compare(at, header.size(), header), 0) << log;
      // The search starts behind the current header, otherwise it would find that same header
      // again and the loop would stay in place.
      std::size_t next = log.find(header, at + header.size());
      // The last message has no header after it, so it reaches to the end of the log.
      if (next == std::string::npos) next = log.size();
      // For a header of length h and a first message of length m, the next header starts at h + m,
      // and the piece taken is the m characters from h on. The line feed that closes the message
      // stays in the text, which is why the expected strings end in one.
      texts.push_back(log.substr(at + header.size(), next - at - header.size()));
      at = next;
    }
    return texts;
  }
  void CheckAll(const std::vector<Case>& cases) {
    // A mismatch does not stop the loop, so one run lists the failing rows together. The printed
    // case number counts from zero within the table passed in, not within the whole test.
    for (std::size_t n = 0; n < cases.size(); ++n) EXPECT_EQ(Report(cases[n]), cases[n].expected) << "case " << n;
  }
};

// The five narrowing warnings of an assignment, in the order char <- float,
// char <- double, int <- float, int <- double, float <- double.
std::vector<Case> Warnings(Builder build, const Texts& texts) {
  // The caller must pass at least five texts, because they are read by fixed index. Each pair
  // yields exactly one message, and the left operand keeps its default of being an lvalue.
  return {{build, c, f, {texts[0]}}, {build, c, d, {texts[1]}}, {build, i, f, {texts[2]}},
          {build, i, d, {texts[3]}}, {build, f, d, {texts[4]}}};
}

TEST_F(BinaryMessageTest, SimpleAssignment) {
  // Taking the address picks the instance whose signature matches Builder, so a changed parameter
  // list of BuildAssignment shows up here as a compile error.
  Builder a = &BuildAssignment<CAssignOperator<>>;
  // Error2006 names the source type first and the target second: int = string reads "from 'string'
  // to 'int'". Error2007 of the comparisons goes the other way round and starts with the left
  // operand.
  CheckAll({
      {a, v, i, {"Error2001: '=': void 型のオペランドを持っています。\n"}},
      {a, i, i, {"Error2004: '=': 左のオペランドが左辺値になっていません。\n"}, false},
      {a, i, s, {"Error2006: '=': 'string' から 'int' に変換することはできません。\n"}},
      {a, cp, ip, {"Error2006: '=': 'int *' から 'char *' に変換することはできません。\n"}},
  });
  // The blank between the full stop and the line feed is part of the compared text, so an editor
  // that trims strings or a tidied message format would fail these rows.
  CheckAll(Warnings(a, {
      "Warning0001: '=': 'float' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '=': 'double' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '=': 'float' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '=': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '=': 'double' から 'float' に変換しました。データが失われているかもしれません。 \n",
  }));
}

TEST_F(BinaryMessageTest, CompoundArithmeticAssignment) {
  Builder add = &BuildAssignment<CAddAssignOperator<>>;
  Builder sub = &BuildAssignment<CSubAssignOperator<>>;
  Builder mul = &BuildAssignment<CMulAssignOperator<>>;
  Builder div = &BuildAssignment<CDivAssignOperator<>>;
  // The families differ in how they treat two bad operands. For '-=' a string on both sides gives
  // Error2002 alone, while '*=' reports the left and then the right operand, as '/=' does for two
  // pointers. A void operand gives one Error2001 even when both sides are void. Strings are
  // refused as targets by '-=' and '*=', but '+=' has no such row because it appends to them.
  CheckAll({
      {add, i, v, {"Error2001: '+=': void 型のオペランドを持っています。\n"}},
      {add, i, s, {"Error2003: '+=': 不正な右オペランドです。\n"}},
      {add, i, i, {"Error2004: '+=': 左のオペランドが左辺値になっていません。\n"}, false},
      {add, ip, d, {"Error2005: '+=': 左オペランドがポインタなので、右オペランドは整数値でなければなりません。\n"}},
      {sub, v, i, {"Error2001: '-=': void 型のオペランドを持っています。\n"}},
      {sub, s, i, {"Error2002: '-=': 不正な左オペランドです。\n"}},
      {sub, s, s, {"Error2002: '-=': 不正な左オペランドです。\n"}},
      {sub, i, ip, {"Error2003: '-=': 不正な右オペランドです。\n"}},
      {sub, i, i, {"Error2004: '-=': 左のオペランドが左辺値になっていません。\n"}, false},
      {sub, cp, s, {"Error2005: '-=': 左オペランドがポインタなので、右オペランドは整数値でなければなりません。\n"}},
      {mul, i, v, {"Error2001: '*=': void 型のオペランドを持っています。\n"}},
      {mul, s, i, {"Error2002: '*=': 不正な左オペランドです。\n"}},
      {mul, s, s, {"Error2002: '*=': 不正な左オペランドです。\n", "Error2003: '*=': 不正な右オペランドです。\n"}},
      {mul, i, s, {"Error2003: '*=': 不正な右オペランドです。\n"}},
      {mul, i, i, {"Error2004: '*=': 左のオペランドが左辺値になっていません。\n"}, false},
      {div, v, v, {"Error2001: '/=': void 型のオペランドを持っています。\n"}},
      {div, ip, c, {"Error2002: '/=': 不正な左オペランドです。\n"}},
      {div, ip, ip, {"Error2002: '/=': 不正な左オペランドです。\n", "Error2003: '/=': 不正な右オペランドです。\n"}},
      {div, d, s, {"Error2003: '/=': 不正な右オペランドです。\n"}},
      {div, i, i, {"Error2004: '/=': 左のオペランドが左辺値になっていません。\n"}, false},
  });
  // Here the target type is what narrows: int += double warns just as int = double does, with only
  // the operator's name changed in the text.
  CheckAll(Warnings(add, {
      "Warning0001: '+=': 'float' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '+=': 'double' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '+=': 'float' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '+=': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '+=': 'double' から 'float' に変換しました。データが失われているかもしれません。 \n",
  }));
  CheckAll(Warnings(sub, {
      "Warning0001: '-=': 'float' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '-=': 'double' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '-=': 'float' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '-=': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '-=': 'double' から 'float' に変換しました。データが失われているかもしれません。 \n",
  }));
  // The same five conversions as for '+=' and '-=', also with the trailing blank. The '/=' table
  // below is the one that departs from it.
  CheckAll(Warnings(mul, {
      "Warning0001: '*=': 'float' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '*=': 'double' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '*=': 'float' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '*=': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '*=': 'double' から 'float' に変換しました。データが失われているかもしれません。 \n",
  }));
  // Only float into char has the blank before the line feed in '/='.
  CheckAll(Warnings(div, {
      "Warning0001: '/=': 'float' から 'char' に変換しました。データが失われているかもしれません。 \n",
      "Warning0001: '/=': 'double' から 'char' に変換しました。データが失われているかもしれません。\n",
      "Warning0001: '/=': 'float' から 'int' に変換しました。データが失われているかもしれません。\n",
      "Warning0001: '/=': 'double' から 'int' に変換しました。データが失われているかもしれません。\n",
      "Warning0001: '/=': 'double' から 'float' に変換しました。データが失われているかもしれません。\n",
  }));
}

// Four texts per family: void operand, target type (alone, then followed by
// the source's), source type, no lvalue.
TEST_F(BinaryMessageTest, CompoundIntegerAssignment) {
  // A local table type, so that one set of rows can run over six operators. The order of the texts
  // is fixed by the indexes 0 to 3 used in the loop.
  struct Family {
    Builder build;
    Texts texts;
  } families[] = {
      {&BuildAssignment<CModAssignOperator<>>,
       {"Error2001: '%=': void 型のオペランドを持っています。\n", "Error2002: '%=': 不正な左オペランドです。\n",
        "Error2003: '%=': 不正な右オペランドです。\n", "Error2004: '%=': 左のオペランドが左辺値になっていません。\n"}},
      {&BuildAssignment<CAndAssignOperator<>>,
       {"Error2001: '&=': void 型のオペランドを持っています。\n", "Error2002: '&=': 不正な左オペランドです。\n",
        "Error2003: '&=': 不正な右オペランドです。\n", "Error2004: '&=': 左のオペランドが左辺値になっていません。\n"}},
      {&BuildAssignment<COrAssignOperator<>>,
       {"Error2001: '|=': void 型のオペランドを持っています。\n", "Error2002: '|=': 不正な左オペランドです。\n",
        "Error2003: '|=': 不正な右オペランドです。\n", "Error2004: '|=': 左のオペランドが左辺値になっていません。\n"}},
      {&BuildAssignment<CXorAssignOperator<>>,
       {"Error2001: '^=': void 型のオペランドを持っています。\n", "Error2002: '^=': 不正な左オペランドです。\n",
        "Error2003: '^=': 不正な右オペランドです。\n", "Error2004: '^=': 左のオペランドが左辺値になっていません。\n"}},
      {&BuildAssignment<CShlAssignOperator<>>,
       {"Error2001: '<<=': void 型のオペランドを持っています。\n", "Error2002: '<<=': 不正な左オペランドです。\n",
        "Error2003: '<<=': 不正な右オペランドです。\n", "Error2004: '<<=': 左のオペランドが左辺値になっていません。\n"}},
      {&BuildAssignment<CShrAssignOperator<>>,
       {"Error2001: '>>=': void 型のオペランドを持っています。\n", "Error2002: '>>=': 不正な左オペランドです。\n",
        "Error2003: '>>=': 不正な右オペランドです。\n", "Error2004: '>>=': 左のオペランドが左辺値になっていません。\n"}},
  };
  for (const Family& fam : families) {
    const Texts& t = fam.texts;
    // A float source is refused here with Error2003, where '+=' and its relatives would only warn
    // about lost data. The row with a string target and a float source shows that both operands
    // are checked, target first. The last row takes char with char, which is valid, to isolate the
    // missing lvalue.
    CheckAll({
        {fam.build, c, v, {t[0]}},
        {fam.build, f, i, {t[1]}},
        {fam.build, s, f, {t[1], t[2]}},
        {fam.build, i, f, {t[2]}},
        {fam.build, c, c, {t[3]}, false},
    });
  }
}

TEST_F(BinaryMessageTest, Comparisons) {
  // The texts stand in the order void operand, refused operand, different pointer depth, different
  // pointee, and the loop relies on that order.
  struct Family {
    Builder build;
    Texts texts;
  } families[] = {
      {&CEqualOperator<>::Build,
       {"Error2001: '==': void 型のオペランドを持っています。\n", "Error2003: '==': 不正な右オペランドです。\n",
        "Error2007: '==': 'int *' は 'int' と間接操作のレベルが異なります。\n",
        "Error2008: '==': 異なる型を間接参照しています。\n"}},
      {&CNotEqualOperator<>::Build,
       {"Error2001: '!=': void 型のオペランドを持っています。\n", "Error2003: '!=': 不正な右オペランドです。\n",
        "Error2007: '!=': 'int *' は 'int' と間接操作のレベルが異なります。\n",
        "Error2008: '!=': 異なる型を間接参照しています。\n"}},
      {&CGreaterOperator<>::Build,
       {"Error2001: '>': void 型のオペランドを持っています。\n", "Error2003: '>': 不正な右オペランドです。\n",
        "Error2007: '>': 'int *' は 'int' と間接操作のレベルが異なります。\n",
        "Error2008: '>': 異なる型を間接参照しています。\n"}},
      {&CGreaterEqualOperator<>::Build,
       {"Error2001: '>=': void 型のオペランドを持っています。\n", "Error2003: '>=': 不正な右オペランドです。\n",
        "Error2007: '>=': 'int *' は 'int' と間接操作のレベルが異なります。\n",
        "Error2008: '>=': 異なる型を間接参照しています。\n"}},
      {&CLessOperator<>::Build,
       {"Error2001: '<': void 型のオペランドを持っています。\n", "Error2003: '<': 不正な右オペランドです。\n",
        "Error2007: '<': 'int *' は 'int' と間接操作のレベルが異なります。\n",
        "Error2008: '<': 異なる型を間接参照しています。\n"}},
      {&CLessEqualOperator<>::Build,
       {"Error2001: '<=': void 型のオペランドを持っています。\n", "Error2003: '<=': 不正な右オペランドです。\n",
        "Error2007: '<=': 'int *' は 'int' と間接操作のレベルが異なります。\n",
        "Error2008: '<=': 異なる型を間接参照しています。\n"}},
  };
  for (const Family& fam : families) {
    const Texts& t = fam.texts;
    // A string compared with an int gives Error2003, which speaks of the right operand although
    // the string stands on the left. Two void operands give a single message. For int* against int
    // the depths differ, while char* against int* agree in depth and differ only in the pointee.
    CheckAll({{fam.build, v, v, {t[0]}}, {fam.build, s, i, {t[1]}}, {fam.build, ip, i, {t[2]}},
              {fam.build, cp, ip, {t[3]}}});
  }
  // The left operand's type is named first.
  CheckAll({{&CEqualOperator<>::Build, cp, 0x00110002,
             {"Error2007: '==': 'char *' は 'char **' と間接操作のレベルが異なります。\n"}}});
}

TEST_F(BinaryMessageTest, IntegerAndMultiplicativeOperators) {
  struct Family {
    Builder build;
    Texts texts;
    // One row puts this type on the right as well, so it must be refused on both sides. Float
    // would not do for '*' and '/', which accept it; they use string and int* instead.
    ScriptType badLeft;  // a left type the family refuses
  } families[] = {
      {&CBitAndOperator<>::Build,
       {"Error2001: '&': void 型のオペランドを持っています。\n", "Error2002: '&': 不正な左オペランドです。\n",
        "Error2003: '&': 不正な右オペランドです。\n"}, f},
      {&CBitXorOperator<>::Build,
       {"Error2001: '^': void 型のオペランドを持っています。\n", "Error2002: '^': 不正な左オペランドです。\n",
        "Error2003: '^': 不正な右オペランドです。\n"}, f},
      {&CBitOrOperator<>::Build,
       {"Error2001: '|': void 型のオペランドを持っています。\n", "Error2002: '|': 不正な左オペランドです。\n",
        "Error2003: '|': 不正な右オペランドです。\n"}, f},
      {&CShiftLeftOperator<>::Build,
       {"Error2001: '<<': void 型のオペランドを持っています。\n", "Error2002: '<<': 不正な左オペランドです。\n",
        "Error2003: '<<': 不正な右オペランドです。\n"}, ip},
      {&CShiftRightOperator<>::Build,
       {"Error2001: '>>': void 型のオペランドを持っています。\n", "Error2002: '>>': 不正な左オペランドです。\n",
        "Error2003: '>>': 不正な右オペランドです。\n"}, d},
      {&CModuloOperator<>::Build,
       {"Error2001: '%': void 型のオペランドを持っています。\n", "Error2002: '%': 不正な左オペランドです。\n",
        "Error2003: '%': 不正な右オペランドです。\n"}, s},
      {&CMultiplyOperator<>::Build,
       {"Error2001: '*': void 型のオペランドを持っています。\n", "Error2002: '*': 不正な左オペランドです。\n",
        "Error2003: '*': 不正な右オペランドです。\n"}, s},
      {&CDivideOperator<>::Build,
       {"Error2001: '/': void 型のオペランドを持っています。\n", "Error2002: '/': 不正な左オペランドです。\n",
        "Error2003: '/': 不正な右オペランドです。\n"}, ip},
  };
  for (const Family& fam : families) {
    const Texts& t = fam.texts;
    // Char on the right is accepted by these families, so the second row isolates the left
    // message. With the bad type on both sides the two messages come left first, and the last row
    // isolates the right one.
    CheckAll({{fam.build, i, v, {t[0]}}, {fam.build, fam.badLeft, c, {t[1]}},
              {fam.build, fam.badLeft, fam.badLeft, {t[1], t[2]}}, {fam.build, i, s, {t[2]}}});
  }
}

TEST_F(BinaryMessageTest, AdditiveLogicalAndSubscript) {
  Builder add = &CAddOperator<>::Build;
  Builder sub = &CSubtractOperator<>::Build;
  Builder index = &CSubscriptOperator<>::Build;
  // The size of the pointee decides the void* rows: '+' and '-' refuse void* with an integer
  // because there is no step to scale by, though '+=' on a void* is accepted and moves by 4. For
  // '-', the order of the operands matters too: int* minus double is Error2015, int minus int* is
  // Error2016. Subscripts refuse a void* base, a base that is no pointer and an index that is no
  // integer, each with its own number.
  CheckAll({
      {add, v, i, {"Error2001: '+': void 型のオペランドを持っています。\n"}},
      {add, i, s, {"Error2003: '+': 不正な右オペランドです。\n"}},
      {add, i, vp, {"Error2017: '+': 'void *': サイズが定義されていません。\n"}},
      {add, vp, c, {"Error2017: '+': 'void *': サイズが定義されていません。\n"}},
      {add, ip, f, {"Error2019: '+': ポインタに整数でない値を加えようとしました。\n"}},
      {add, d, cp, {"Error2019: '+': ポインタに整数でない値を加えようとしました。\n"}},
      {add, ip, ip, {"Error2020: '+': ポインタにポインタを加えようとしました。\n"}},
      {sub, i, v, {"Error2001: '-': void 型のオペランドを持っています。\n"}},
      {sub, s, i, {"Error2002: '-': 不正な左オペランドです。\n"}},
      {sub, i, s, {"Error2003: '-': 不正な右オペランドです。\n"}},
      {sub, ip, ipp, {"Error2007: '-': 'int *' は 'int **' と間接操作のレベルが異なります。\n"}},
      {sub, ip, cp, {"Error2008: '-': 異なる型を間接参照しています。\n"}},
      {sub, ip, d, {"Error2015: '-': ポインタを減算するには整数かポインタのオペランドが必要です。\n"}},
      {sub, i, ip, {"Error2016: '-': ポインタ以外からポインタを減算することはできません。\n"}},
      {sub, vp, i, {"Error2017: '-': 'void *': サイズが定義されていません。\n"}},
      {&CLogicalAndOperator<>::Build, v, i, {"Error2001: '&&': void 型のオペランドを持っています。\n"}},
      {&CLogicalOrOperator<>::Build, i, v, {"Error2001: '||': void 型のオペランドを持っています。\n"}},
      {index, vp, i, {"Error2012: '[]': void ポインタを逆参照しようとしました。\n"}},
      {index, i, i, {"Error2013: '[]': 配列またはポインタでない変数に添字が使われました。\n"}},
      {index, ip, f, {"Error2014: '[]': 添字に整数でない型が使われました。\n"}},
  });
}

}  // namespace
