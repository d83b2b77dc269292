// Outcome matrices of the unary factories over the fourteen representative
// type codes: the result type code, or the exact message. The expectations
// are written out by hand from the operator tables.

#include "ScriptTestRig.h"
#include "script/nodes/CastOperator.h"
#include "script/nodes/SizeofOperator.h"
#include "script/nodes/StepOperators.h"
#include "script/nodes/UnaryOperators.h"

namespace {

using BuildFn = CExpression* (*)(const char*, CExpression*);

// Drives the unary factories with a probe of each representative type and compares what comes
// back, a node or a reported message, with a table. Outcome folds both results into one string, so
// CheckRow can test a whole row by string equality. The sizeof and cast tests need other arguments
// or checks, so they call their factories directly and read the log themselves. The log
// accumulates, so a build whose messages matter has to be followed by TakeLog before the next one.
// Nodes are not deleted here; the base fixture's teardown sweeps the registry.
class UnaryMatrixTest : public ScriptNodeTest {
 protected:
  // "type 0x..." for a typed result, the message text for a refusal.
  std::string Outcome(BuildFn build, ScriptType operandType, bool lvalue) {
    CExpression* result = build(Line(2), ProbeOfType(operandType, lvalue));
    // Taken on success too, so that a stray message fails this case and does not spill into the
    // next.
    std::string log = TakeLog();
    if (result != nullptr) {
      EXPECT_EQ(log, "");
      char text[32];
      std::snprintf(text, sizeof text, "type %08X", result->GetType());
      return text;
    }
    EXPECT_EQ(log.rfind(Header(2), 0), 0u) << log;
    return log.substr(Header(2).size());
  }

  void CheckRow(BuildFn build, bool lvalue, const std::vector<std::string>& expected) {
    // expected is indexed without a check, so a row needs fourteen entries in the order of
    // kRepresentativeTypes.
    for (int i = 0; i < 14; ++i) {
      EXPECT_EQ(Outcome(build, kRepresentativeTypes[i], lvalue), expected[i]) << "operand #" << i;
    }
  }
};

// Must format exactly as Outcome does, because the two strings are compared: T(0x110001) gives
// "type 00110001".
std::string T(ScriptType t) {
  char text[32];
  std::snprintf(text, sizeof text, "type %08X", t);
  return text;
}

//                        void  char  int   float double string void* char* int* float* double* string* int** void**
TEST_F(UnaryMatrixTest, AddressOf) {
  // Taking an address adds one to the pointer depth in the low half of the code: char* 0x110001
  // becomes 0x110002, and void* 0x1 becomes 0x2.
  const std::string e2001 = "Error2001: '&': void 型のオペランドを持っています。\n";
  CheckRow(&CAddressOfOperator<>::Build, true,
           {e2001, T(0x110001), T(0x120001), T(0x210001), T(0x220001), T(0x410001), T(0x2), T(0x110002),
            T(0x120002), T(0x210002), T(0x220002), T(0x410002), T(0x120003), T(0x3)});
  // Without an lvalue even void reports 2009 rather than 2001, so the lvalue check has to come
  // before the void check.
  const std::string e2009 = "Error2009: '&': 左辺値がありません。\n";
  CheckRow(&CAddressOfOperator<>::Build, false, std::vector<std::string>(14, e2009));
}

// The reverse of address-of: int** 0x120002 yields 0x120001 and void** yields void*. A string
// counts as a non-pointer here, and void* has a message of its own because there is no value type
// to read.
TEST_F(UnaryMatrixTest, Indirection) {
  const std::string e2010 = "Error2010: '*': 間接指定演算子の使い方が不正です。\n";
  const std::string e2012 = "Error2012: '*': void ポインタを逆参照しようとしました。\n";
  CheckRow(&CIndirectionOperator<>::Build, false,
           {e2010, e2010, e2010, e2010, e2010, e2010, e2012, T(kTypeChar), T(kTypeInt), T(kTypeFloat),
            T(kTypeDouble), T(kTypeString), T(0x120001), T(0x1)});
}

// A char operand is promoted to int by all four operators. Negation and plus keep float and double
// as they are, while '~' accepts only char and int. Logical not takes everything except void,
// strings and pointers included, and its result is an int.
TEST_F(UnaryMatrixTest, ArithmeticAndLogical) {
  const std::string bitNot = "Error2011: '~': オペランドが不正です。\n";
  const std::string neg = "Error2011: '-': オペランドが不正です。\n";
  const std::string plus = "Error2011: '+': オペランドが不正です。\n";
  const std::string lnot = "Error2011: '!': オペランドが不正です。\n";
  const std::string i = T(kTypeInt), f = T(kTypeFloat), d = T(kTypeDouble);
  CheckRow(&CBitNotOperator<>::Build, false,
           {bitNot, i, i, bitNot, bitNot, bitNot, bitNot, bitNot, bitNot, bitNot, bitNot, bitNot, bitNot, bitNot});
  CheckRow(&CNegateOperator<>::Build, false, {neg, i, i, f, d, neg, neg, neg, neg, neg, neg, neg, neg, neg});
  CheckRow(&CUnaryPlusOperator<>::Build, false,
           {plus, i, i, f, d, plus, plus, plus, plus, plus, plus, plus, plus, plus});
  CheckRow(&CLogicalNotOperator<>::Build, false, {lnot, i, i, i, i, i, i, i, i, i, i, i, i, i});
}

TEST_F(UnaryMatrixTest, IncrementAndDecrement) {
  const std::string inc2009 = "Error2009: '++': 左辺値がありません。\n";
  const std::string dec2009 = "Error2009: '--': 左辺値がありません。\n";
  const std::string inc2011 = "Error2011: '++': オペランドが不正です。\n";
  const std::string dec2011 = "Error2011: '--': オペランドが不正です。\n";
  // Stepping keeps the operand's own type, so a char stays a char instead of being promoted, and
  // pointers of any depth are accepted, void* among them. Only void and string depart from this.
  std::vector<std::string> same;
  for (ScriptType t : kRepresentativeTypes) same.push_back(T(t));
  std::vector<std::string> inc = same, dec = same;
  // Void gets the lvalue error even though the probe claims to be an lvalue, unlike '&', which
  // reports the void operand itself.
  inc[0] = inc2009, dec[0] = dec2009;  // void
  inc[5] = inc2011, dec[5] = dec2011;  // string
  for (BuildFn build : {&CPostIncrementOperator<>::Build, &CPreIncrementOperator<>::Build}) {
    CheckRow(build, true, inc);
    // Without an lvalue a string also reports 2009, so that check wins over the operand type
    // error. Prefix and postfix forms share the same texts.
    CheckRow(build, false, std::vector<std::string>(14, inc2009));
  }
  for (BuildFn build : {&CPostDecrementOperator<>::Build, &CPreDecrementOperator<>::Build}) {
    CheckRow(build, true, dec);
    CheckRow(build, false, std::vector<std::string>(14, dec2009));
  }
}

TEST_F(UnaryMatrixTest, Sizeof) {
  const std::string e2018 = "Error2018: 'sizeof': void 型のサイズは定義されていません。\n";
  // The first entry is a placeholder that is never compared, since void is refused. A string
  // counts as its 8-byte cell, not its text, and every pointer takes 4 bytes.
  const int sizes[14] = {0, 1, 4, 4, 8, 8, 4, 4, 4, 4, 4, 4, 4, 4};
  for (int i = 0; i < 14; ++i) {
    CExpression* result = CSizeofOperator<>::Build(Line(1), ProbeOfType(kRepresentativeTypes[i]));
    std::string log = TakeLog();
    if (i == 0) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(log, Header(1) + e2018);
      continue;
    }
    ASSERT_NE(result, nullptr);
    // The result has to be a constant node, not one that computes the size when it runs.
    EXPECT_TRUE(result->IsConstant());
    EXPECT_EQ(result->GetType(), kTypeInt);
    EXPECT_EQ(result->EvaluateInt(), sizes[i]) << i;
  }
  // The size is multiplied by the element count: ten ints give 10 * 4 = 40, two strings 2 * 8 =
  // 16.
  struct Case { ScriptType type; int count; int size; } fromType[] = {
      {kTypeInt, 1, 4}, {kTypeDouble, 1, 8}, {0x110001, 1, 4}, {kTypeInt, 10, 40}, {kTypeString, 2, 16},
      {kTypeChar, 16, 16}};
  for (const Case& c : fromType) {
    EXPECT_EQ(CSizeofOperator<>::BuildFromType(nullptr, c.type, c.count)->EvaluateInt(), c.size);
  }
  EXPECT_EQ(CSizeofOperator<>::BuildFromType(Line(3), kTypeVoid, 1), nullptr);
  EXPECT_EQ(TakeLog(), Header(3) + e2018);
}

// Explicit casts: rows are the operand, columns the target, in the order of
// the representative types. Y accepted, V Error2001, E Error2006 with '='.
TEST_F(UnaryMatrixTest, CastBuild) {
  // A void operand fails with V in every column, even with void as the target, so the operand is
  // checked before the target. Integers convert to and from any pointer, and any pointer converts
  // to any other. Float, double and string never become pointers; pointers do become strings, but
  // not float or double.
  const char* rows[14] = {
      "VVVVVVVVVVVVVV",  // void
      "EYYYYYYYYYYYYY",  // char
      "EYYYYYYYYYYYYY",  // int
      "EYYYYYEEEEEEEE",  // float
      "EYYYYYEEEEEEEE",  // double
      "EYYYYYEEEEEEEE",  // string
      "EYYEEYYYYYYYYY",  // void*
      "EYYEEYYYYYYYYY",  // char*
      "EYYEEYYYYYYYYY",  // int*
      "EYYEEYYYYYYYYY",  // float*
      "EYYEEYYYYYYYYY",  // double*
      "EYYEEYYYYYYYYY",  // string*
      "EYYEEYYYYYYYYY",  // int**
      "EYYEEYYYYYYYYY",  // void**
  };
  for (int r = 0; r < 14; ++r) {
    for (int c = 0; c < 14; ++c) {
      ScriptType from = kRepresentativeTypes[r], to = kRepresentativeTypes[c];
      CExpression* result = CCastOperator<>::Build(Line(2), ProbeOfType(from), to);
      std::string log = TakeLog();
      CTypeName fromName(from), toName(to);
      switch (rows[r][c]) {
        case 'Y':
          // Fatal, because the next line dereferences the result.
          ASSERT_NE(result, nullptr) << r << "," << c;
          EXPECT_EQ(result->GetType(), to);
          EXPECT_EQ(log, "");
          break;
        case 'V':
          EXPECT_EQ(result, nullptr);
          EXPECT_EQ(log, Header(2) + "Error2001: 'cast': void 型のオペランドを持っています。\n");
          break;
        default:
          EXPECT_EQ(result, nullptr) << r << "," << c;
          EXPECT_EQ(log, Header(2) + "Error2006: '=': '" + fromName.Get() + "' から '" + toName.Get() +
                             "' に変換することはできません。\n");
      }
    }
  }
}

// Strict conversions: Y accepted, W accepted with the narrowing warning, E
// Error2006 with 'cast'.
TEST_F(UnaryMatrixTest, CastCreateCast) {
  // Much narrower than the explicit cast. A pointer converts only to its own type or to void*, and
  // void* does not convert back. A string converts only to a string, though every arithmetic type
  // converts to one. Int to char passes silently; the warning is kept for double to float and for
  // float or double to char or int. A void operand reports 2006 here, not 2001.
  const char* rows[14] = {
      "EEEEEEEEEEEEEE",  // void
      "EYYYYYEEEEEEEE",  // char
      "EYYYYYEEEEEEEE",  // int
      "EWWYYYEEEEEEEE",  // float
      "EWWWYYEEEEEEEE",  // double
      "EEEEEYEEEEEEEE",  // string
      "EEEEEEYEEEEEEE",  // void*
      "EEEEEEYYEEEEEE",  // char*
      "EEEEEEYEYEEEEE",  // int*
      "EEEEEEYEEYEEEE",  // float*
      "EEEEEEYEEEYEEE",  // double*
      "EEEEEEYEEEEYEE",  // string*
      "EEEEEEYEEEEEYE",  // int**
      "EEEEEEYEEEEEEY",  // void**
  };
  for (int r = 0; r < 14; ++r) {
    for (int c = 0; c < 14; ++c) {
      ScriptType from = kRepresentativeTypes[r], to = kRepresentativeTypes[c];
      CExpression* result = CCastOperator<>::CreateCast(Line(3), ProbeOfType(from), to);
      std::string log = TakeLog();
      CTypeName fromName(from), toName(to);
      if (rows[r][c] == 'E') {
        EXPECT_EQ(result, nullptr) << r << "," << c;
        EXPECT_EQ(log, Header(3) + "Error2006: 'cast': '" + fromName.Get() + "' から '" + toName.Get() +
                           "' に変換することはできません。\n");
        continue;
      }
      // W and Y both produce a node of the target type and differ only in the log: row 4, column 2
      // is double to int, marked W, so a node and one warning are expected.
      ASSERT_NE(result, nullptr) << r << "," << c;
      EXPECT_EQ(result->GetType(), to);
      if (rows[r][c] == 'Y') {
        EXPECT_EQ(log, "") << r << "," << c;
      } else {
        // The space before the line break belongs to the expected message.
        EXPECT_EQ(log, Header(3) + "Warning0001: 'cast': '" + fromName.Get() + "' から '" + toName.Get() +
                           "' に変換しました。データが失われているかもしれません。 \n");
      }
    }
  }
}

// The matrix above refuses an int probe for int* although it also holds zero, so the value alone
// is not enough: the operand has to be a constant. The accepted result carries the pointer type
// and address 0.
TEST_F(UnaryMatrixTest, IntegerConstantsBecomeNullPointersOnlyWhenZero) {
  CExpression* null = CCastOperator<>::CreateCast(Line(1), IntC(0), 0x00120001);
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(null->GetType(), 0x00120001u);
  EXPECT_EQ(EvaluateAs<Ptr>(null), 0u);
  // A non-zero constant is refused by a null result alone, where the probes in the matrix also get
  // Error2006. The empty log below covers both calls.
  EXPECT_EQ(CCastOperator<>::CreateCast(Line(1), IntC(1), 0x00000001), nullptr);
  EXPECT_EQ(TakeLog(), "");  // no message of its own
}

}  // namespace
