// Values of the node families. Each case runs twice: over constants (the
// result must fold to one constant, evaluated with script memory locked so
// that any access would throw) and over cells (a real lvalue path).

#include <cmath>
#include <functional>

#include "ScriptTestRig.h"
#include "script/nodes/CastOperator.h"
#include "script/nodes/SizeofOperator.h"
#include "script/nodes/StepOperators.h"
#include "script/nodes/UnaryOperators.h"
#include "script/nodes/VariableReference.h"
#include "foundation/core/Format.h"

namespace {

using Wrap = std::function<CExpression*(CExpression*)>;

// Builds one operator over two kinds of operand and compares the outcomes. Cast and Unary return a
// function that wraps an operand in the node under test, and BothWays calls it once with a
// constant and once with a cell, so each run gets a tree of its own.
class NodeValueTest : public ScriptNodeTest {
 protected:
  // Folds the operator over a constant and runs it over a cell; both must
  // give the same type and value, which is returned.
  template <ValueKind R, ValueKind A>
  Native<R> BothWays(ScriptType operandType, Native<A> value, const Wrap& wrap, ScriptType resultType) {
    CExpression* folded = wrap(Const<A>(operandType, value))->Resolve();
    EXPECT_NE(folded, nullptr);
    EXPECT_TRUE(folded->IsConstant());
    EXPECT_EQ(folded->GetType(), resultType);
    // The lock covers only the evaluation of the folded node. It must be lifted before the second
    // half, where the operand lives in script memory and has to be read.
    SetScriptMemoryLocked(true);
    Native<R> constant = EvaluateAs<R>(folded);
    SetScriptMemoryLocked(false);

    CExpression* run = wrap(InCell<A>(operandType, value))->Resolve();
    EXPECT_NE(run, nullptr);
    EXPECT_FALSE(run->IsConstant());
    EXPECT_EQ(run->GetType(), resultType);
    Native<R> evaluated = EvaluateAs<R>(run);
    // Strings are compared by their text. Floating values are compared byte by byte, because ==
    // would call 0.0 and -0.0 equal and would reject two identical NaNs.
    if constexpr (R == String) EXPECT_STREQ(constant.GetText(), evaluated.GetText());
    else if constexpr (R == Float || R == Double) EXPECT_TRUE(std::memcmp(&constant, &evaluated, sizeof constant) == 0);
    else EXPECT_EQ(constant, evaluated);
    return evaluated;
  }

  static Wrap Cast(ScriptType target) {
    // The target is captured by value: Cast has already returned when BothWays calls the function,
    // and it calls it twice.
    return [target](CExpression* e) { return CCastOperator<>::CreateIntRetype(nullptr, e, target); };
  }
  template <class Op> static Wrap Unary() {
    return [](CExpression* e) { return Op::Create(nullptr, e); };
  }
};

TEST_F(NodeValueTest, ArithmeticAndLogicalUnary) {
  using Neg = CNegateOperator<>;
  using Not = CLogicalNotOperator<>;
  using BitNot = CBitNotOperator<>;
  using Plus = CUnaryPlusOperator<>;
  // The extra parentheses keep the comma in <Int, Int> from splitting the macro's arguments.
  EXPECT_EQ((BothWays<Int, Int>(kTypeInt, 5, Unary<Neg>(), kTypeInt)), -5);
  // 2147483648 does not fit an int, so the negation wraps round to INT_MIN, both when folded and
  // when run.
  EXPECT_EQ((BothWays<Int, Int>(kTypeInt, INT_MIN, Unary<Neg>(), kTypeInt)), INT_MIN);
  // The char is widened to int before the negation, so the result is 128 and does not wrap back to
  // -128.
  EXPECT_EQ((BothWays<Int, Char>(kTypeChar, -128, Unary<Neg>(), kTypeInt)), 128);
  // Checked through the sign bit, because -0.0 == 0.0 holds and would hide a lost sign.
  EXPECT_TRUE(std::signbit(BothWays<Double, Double>(kTypeDouble, 0.0, Unary<Neg>(), kTypeDouble)));
  EXPECT_EQ((BothWays<Float, Float>(kTypeFloat, 1.5f, Unary<Neg>(), kTypeFloat)), -1.5f);
  EXPECT_EQ((BothWays<Int, Int>(kTypeInt, 0, Unary<Not>(), kTypeInt)), 1);
  EXPECT_EQ((BothWays<Int, String>(kTypeString, CString("x"), Unary<Not>(), kTypeInt)), 0);
  EXPECT_EQ((BothWays<Int, String>(kTypeString, CString(""), Unary<Not>(), kTypeInt)), 1);
  // NaN counts as false, so its logical negation is 1, as it is for zero.
  EXPECT_EQ((BothWays<Int, Float>(kTypeFloat, std::nanf(""), Unary<Not>(), kTypeInt)), 1);
  EXPECT_EQ((BothWays<Int, Double>(kTypeDouble, 0.0, Unary<Not>(), kTypeInt)), 1);
  EXPECT_EQ((BothWays<Int, Char>(kTypeChar, 0, Unary<Not>(), kTypeInt)), 1);
  EXPECT_EQ((BothWays<Int, Ptr>(0x00120002, 0, Unary<Not>(), kTypeInt)), 1);
  EXPECT_EQ((BothWays<Int, Int>(kTypeInt, 3, Unary<BitNot>(), kTypeInt)), -4);
  EXPECT_EQ((BothWays<Int, Int>(kTypeInt, 0, Unary<BitNot>(), kTypeInt)), -1);
  EXPECT_EQ((BothWays<Int, Char>(kTypeChar, -1, Unary<BitNot>(), kTypeInt)), 0);
  EXPECT_EQ((BothWays<Int, Char>(kTypeChar, -7, Unary<Plus>(), kTypeInt)), -7);
}

TEST_F(NodeValueTest, Casts) {
  // Casts to int cut towards zero, so -3.9 gives -3 and not -4.
  EXPECT_EQ((BothWays<Int, Double>(kTypeDouble, 3.9, Cast(kTypeInt), kTypeInt)), 3);
  EXPECT_EQ((BothWays<Int, Double>(kTypeDouble, -3.9, Cast(kTypeInt), kTypeInt)), -3);
  // A value outside the int range wraps modulo 2^32: 3000000000 - 4294967296 = -1294967296.
  EXPECT_EQ((BothWays<Int, Double>(kTypeDouble, 3e9, Cast(kTypeInt), kTypeInt)), -1294967296);
  // Only the low byte is kept: 300 - 256 = 44. The next case goes the other way: the byte 200 is
  // -56 as a signed char, and the sign survives the widening.
  EXPECT_EQ((BothWays<Char, Int>(kTypeInt, 300, Cast(kTypeChar), kTypeChar)), 44);
  EXPECT_EQ((BothWays<Int, Char>(kTypeChar, static_cast<std::int8_t>(200), Cast(kTypeInt), kTypeInt)), -56);
  EXPECT_STREQ((BothWays<String, Int>(kTypeInt, 12, Cast(kTypeString), kTypeString)).GetText(), "12");
  EXPECT_STREQ((BothWays<String, Double>(kTypeDouble, 2.5, Cast(kTypeString), kTypeString)).GetText(), "2.500000");
  EXPECT_STREQ((BothWays<String, Char>(kTypeChar, 65, Cast(kTypeString), kTypeString)).GetText(), "65");
  // A null pointer has a text of its own; other addresses are written as eight hex digits.
  EXPECT_STREQ((BothWays<String, Ptr>(0x00120001, 0, Cast(kTypeString), kTypeString)).GetText(), "(ぬるぽ)");
  EXPECT_STREQ((BothWays<String, Ptr>(0x00120001, 0x1234, Cast(kTypeString), kTypeString)).GetText(), "00001234");
  // A cast to int reads the leading digits and stops at the first other character; with no digits
  // the result is 0.
  EXPECT_EQ((BothWays<Int, String>(kTypeString, CString("12abc"), Cast(kTypeInt), kTypeInt)), 12);
  EXPECT_EQ((BothWays<Int, String>(kTypeString, CString("abc"), Cast(kTypeInt), kTypeInt)), 0);
  // A cast to char does not parse a number. It takes the first byte, 97 for 'a', and an empty
  // string gives 0.
  EXPECT_EQ((BothWays<Char, String>(kTypeString, CString("abc"), Cast(kTypeChar), kTypeChar)), 97);
  EXPECT_EQ((BothWays<Char, String>(kTypeString, CString(""), Cast(kTypeChar), kTypeChar)), 0);
  // An int cast to a pointer and back loses nothing.
  EXPECT_EQ((BothWays<Ptr, Int>(kTypeInt, 12345, Cast(0x00120001), 0x00120001)), 12345u);
  // The char is sign-extended to 32 bits on its way to an address, so -1 becomes 0xFFFFFFFF and
  // not 0xFF.
  EXPECT_EQ((BothWays<Ptr, Char>(kTypeChar, -1, Cast(0x00110001), 0x00110001)), 0xFFFFFFFFu);
  // 1e300 is beyond the float range and becomes infinity.
  EXPECT_EQ((BothWays<Float, Double>(kTypeDouble, 1e300, Cast(kTypeFloat), kTypeFloat)), HUGE_VALF);
}

TEST_F(NodeValueTest, ConstantsOfEveryKindFollowTheirKind) {
  // EvaluateInto writes exactly the width of the kind.
  struct Case { CExpression* node; int width; int asInt; bool truth; };
  // EvaluateInt on a string gives its truth value, so "123" yields 1 here, whereas a cast to int
  // would parse the digits.
  Case cases[] = {
      {Const<Char>(kTypeChar, -1), 1, -1, true},      {Const<Int>(kTypeInt, 0), 4, 0, false},
      {Const<Float>(kTypeFloat, 2.7f), 4, 2, true},    {Const<Double>(kTypeDouble, -2.7), 8, -2, true},
      {Const<String>(kTypeString, "123"), 8, 1, true}, {Const<Ptr>(0x1, 0), 4, 0, false},
      {Const<CharP>(0x110001, 5), 4, 5, true},         {Const<IntP>(0x120001, 0), 4, 0, false},
      {Const<FloatP>(0x210001, 0), 4, 0, false},       {Const<DoubleP>(0x220001, 0), 4, 0, false},
      {Const<StringP>(0x410001, 0), 4, 0, false},      {Const<PtrP>(0x120002, 0), 4, 0, false}};
  for (Case& c : cases) {
    EXPECT_EQ(c.node->EvaluateInt(), c.asInt);
    EXPECT_EQ(c.node->EvaluateBool(), c.truth);
    // A constant is already in its final form: Fold and Resolve hand back the same node and not a
    // new one.
    EXPECT_EQ(c.node->Fold(), c.node);
    EXPECT_EQ(c.node->Resolve(), c.node);
    c.node->Execute();
    // Twice the widest kind, so that the byte just past the value still lies inside the block for
    // each width.
    ScriptAddr cell = ScriptAlloc(16);
    for (int i = 0; i < 16; ++i) WriteScript<std::uint8_t>(cell + i, 0xAB);
    if (c.width == 8 && c.node->GetType() == kTypeString) {
      // Storing a string needs a valid string cell to store into. The filler bytes are not one,
      // while an all-zero cell is the empty string.
      for (int i = 0; i < 8; ++i) WriteScript<std::uint8_t>(cell + i, 0);
      c.node->EvaluateInto(cell);
      EXPECT_STREQ(ReadStringCell(cell).GetText(), "123");
      FreeStringCell(cell);
      continue;
    }
    c.node->EvaluateInto(cell);
    int untouched = 0;
    for (int i = 0; i < 16; ++i) untouched += ReadScript<std::uint8_t>(cell + i) == 0xAB;
    // For a char, one byte changes and 15 keep the filler. The count is a range and not an exact
    // number because a byte of the value could itself be 0xAB and would then look untouched.
    EXPECT_EQ(16 - untouched >= 1 && untouched >= 16 - c.width, true);
    EXPECT_EQ(ReadScript<std::uint8_t>(cell + c.width), 0xAB);  // nothing past the width
  }
  EXPECT_EQ(Const<Double>(kTypeDouble, std::nan(""))->EvaluateBool(), false);
  // A float fold rounds to single precision.
  CExpression* f = CCastOperator<>::CreateIntRetype(nullptr, Const<Double>(kTypeDouble, 0.1), kTypeFloat)->Resolve();
  // 0.1f and 0.1 are different numbers, so this would fail if the fold kept the double's
  // precision.
  EXPECT_EQ(EvaluateAs<Float>(f), 0.1f);
}

TEST_F(NodeValueTest, StringCellsThroughNodes) {
  ScriptAddr cell = ScriptAlloc(8);
  CExpression* text = At(kTypeString, cell);
  EXPECT_FALSE(text->EvaluateBool());  // an all-zero cell is ""
  AssignStringCell(cell, "abc");
  // Counted after the cell got its text, so the comparisons below see only blocks that Execute or
  // EvaluateInto left behind or released.
  std::uint32_t live = GetScriptMemoryStats().liveBlocks;
  for (int i = 0; i < 100; ++i) text->Execute();
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, live);
  // Again the truth value: "abc" has no digits, yet the result is 1 because the string is not
  // empty.
  EXPECT_EQ(text->EvaluateInt(), 1);
  // Assigning a cell its own value through EvaluateInto keeps it.
  text->EvaluateInto(cell);
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "abc");
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, live);
  FreeStringCell(cell);
}

TEST_F(NodeValueTest, TakeConstantInt) {
  EXPECT_EQ(Const<Char>(kTypeChar, -3)->TakeConstantInt(), -3);
  ScriptAddr cell = ScriptAlloc(4);
  WriteScript<std::int32_t>(cell, 77);
  // The count is taken before the node is built, so it can match again only if TakeConstantInt
  // frees the whole tree.
  unsigned long before = CountLiveObjects();
  CExpression* notConstant = At(kTypeInt, cell);
  // The cell holds 77, but a node that is not constant gives 0. The call consumes the node, so
  // notConstant must not be used after this line.
  EXPECT_EQ(notConstant->TakeConstantInt(), 0);
  EXPECT_EQ(CountLiveObjects(), before);  // it was deleted, with its operand
}

TEST_F(NodeValueTest, DumpShowsTheGenericLines) {
  auto* x = new CVariable("x", kTypeInt, nullptr, kScopeProgram, kSaveNone, nullptr);
  CExpression* neg = CNegateOperator<>::Create(nullptr, CreateIdentifierReference(nullptr, "x", x))->Resolve();
  testing::internal::CaptureStdout();
  neg->Dump(0);
  // A null tree is dumped as the word NULL, indented by its level like a real child.
  CExpression::DumpTree(nullptr, 1);
  Const<Int>(kTypeInt, 1)->Dump(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "(int) CMonomialOperator( - )\n  (int) CVariableReference( x )\n  NULL\n(int) CConstantExpression(  )\n");
  // The reference in neg was built over x, so x is deleted only after the last dump.
  delete x;
}

TEST_F(NodeValueTest, StepOperators) {
  ScriptAddr c = ScriptAlloc(8);
  WriteScript<std::int8_t>(c, 127);
  // The expression yields the old 127 while the cell wraps to -128. The decrement after it wraps
  // the other way and restores 127.
  EXPECT_EQ(EvaluateAs<Char>(CPostIncrementOperator<>::Create(nullptr, At(kTypeChar, c))->Resolve()), 127);
  EXPECT_EQ(ReadScript<std::int8_t>(c), -128);
  EXPECT_EQ(EvaluateAs<Char>(CPostDecrementOperator<>::Create(nullptr, At(kTypeChar, c))->Resolve()), -128);
  EXPECT_EQ(ReadScript<std::int8_t>(c), 127);

  ScriptAddr n = ScriptAlloc(4);
  WriteScript<std::int32_t>(n, 10);
  EXPECT_EQ(EvaluateAs<Int>(CPostDecrementOperator<>::Create(nullptr, At(kTypeInt, n))->Resolve()), 10);
  // The post-decrement above left 9 in the cell, so this step stores and yields 8.
  EXPECT_EQ(EvaluateAs<Int>(CPreDecrementOperator<>::Create(nullptr, At(kTypeInt, n))->Resolve()), 8);
  WriteScript<std::int32_t>(n, INT_MAX);
  EXPECT_EQ(EvaluateAs<Int>(CPreIncrementOperator<>::Create(nullptr, At(kTypeInt, n))->Resolve()), INT_MIN);
  // (x++)++ adds 2 and yields the old value + 1.
  WriteScript<std::int32_t>(n, 5);
  CExpression* twice = CPostIncrementOperator<>::Create(nullptr, CPostIncrementOperator<>::Create(nullptr, At(kTypeInt, n)))->Resolve();
  // The inner step raises 5 to 6 in the cell, and the outer one takes that 6 as its old value and
  // stores 7.
  EXPECT_EQ(EvaluateAs<Int>(twice), 6);
  EXPECT_EQ(ReadScript<std::int32_t>(n), 7);
  // &x++ steps x and yields its address.
  CExpression* address = CAddressOfOperator<>::Create(nullptr, CPostIncrementOperator<>::Create(nullptr, At(kTypeInt, n)))->Resolve();
  EXPECT_EQ(address->GetType(), 0x00120001u);
  EXPECT_EQ(EvaluateAs<IntP>(address), n);
  // One step from 7 to 8: working out the address runs the increment once, not once for the step
  // and once more for the address.
  EXPECT_EQ(ReadScript<std::int32_t>(n), 8);

  ScriptAddr f = ScriptAlloc(8);
  WriteScript<float>(f, 1.5f);
  EXPECT_EQ(EvaluateAs<Float>(CPostIncrementOperator<>::Create(nullptr, At(kTypeFloat, f))->Resolve()), 1.5f);
  EXPECT_EQ(ReadScript<float>(f), 2.5f);
  WriteScript<double>(f, 0.25);
  EXPECT_EQ(EvaluateAs<Double>(CPreIncrementOperator<>::Create(nullptr, At(kTypeDouble, f))->Resolve()), 1.25);

  // Pointer steps by the size of what they point to.
  struct Step { ScriptType type; std::uint32_t step; } steps[] = {
      {0x110001, 1}, {0x120001, 4}, {0x210001, 4}, {0x220001, 8}, {0x410001, 8},
      {0x120002, 4}, {0x110002, 4}, {0x000001, 4}};
  // This cell holds the pointer itself. 0x20000 is only a number to count from and is never
  // followed. String pointers step by 8, pointers to pointers by 4 whatever they lead to, and void
  // * also by 4, where standard C has no step at all.
  ScriptAddr p = ScriptAlloc(4);
  for (const Step& s : steps) {
    WriteScript<ScriptAddr>(p, 0x20000);
    CExpression* node = CPreIncrementOperator<>::Create(nullptr, At(s.type, p))->Resolve();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(EvaluateAs<Ptr>(node), 0x20000 + s.step) << std::hex << s.type;
    // The post-decrement yields the stepped address and then puts the cell back at 0x20000, so
    // both directions must use the same size.
    CExpression* back = CPostDecrementOperator<>::Create(nullptr, At(s.type, p))->Resolve();
    EXPECT_EQ(EvaluateAs<Ptr>(back), 0x20000 + s.step);
    EXPECT_EQ(ReadScript<ScriptAddr>(p), 0x20000u);
  }
}

TEST_F(NodeValueTest, IndirectionReadsAndWritesScriptMemoryOnly) {
  ScriptAddr target = ScriptAlloc(8);
  ScriptAddr p = ScriptAlloc(4);
  WriteScript<ScriptAddr>(p, target);
  WriteScript<std::int32_t>(target, 41);
  // *p++ reads at the old address and advances p; storing through it (as
  // *p++ = v does) writes at the old address.
  CExpression* read = CIndirectionOperator<>::Create(nullptr, CPostIncrementOperator<>::Create(nullptr, At(0x120001, p)))->Resolve();
  EXPECT_EQ(EvaluateAs<Int>(read), 41);
  EXPECT_EQ(ReadScript<ScriptAddr>(p), target + 4);
  // The evaluation above has already advanced p. It is set back because GetAddress on the same
  // node runs the increment again: it returns the old address, target, and leaves p at target + 4.
  WriteScript<ScriptAddr>(p, target);
  StoreCell<Int>(read->GetAddress(), 99);
  EXPECT_EQ(ReadScript<std::int32_t>(target), 99);
  EXPECT_EQ(ReadScript<ScriptAddr>(p), target + 4);
  // (*p)++ steps the value p points to; &*p is p itself.
  WriteScript<ScriptAddr>(p, target);
  EvaluateAs<Int>(CPostIncrementOperator<>::Create(nullptr, CIndirectionOperator<>::Create(nullptr, At(0x120001, p)))->Resolve());
  // The 99 stored through the node became 100.
  EXPECT_EQ(ReadScript<std::int32_t>(target), 100);
  CExpression* same = CAddressOfOperator<>::Create(nullptr, CIndirectionOperator<>::Create(nullptr, At(0x120001, p)))->Resolve();
  EXPECT_EQ(EvaluateAs<Ptr>(same), target);
  // Strings through a string*: a copy, and a write through the address.
  ScriptAddr s = ScriptAlloc(8);
  AssignStringCell(s, "text");
  CExpression* deref = CIndirectionOperator<>::Build(nullptr, Const<StringP>(0x410001, s));
  EXPECT_STREQ(EvaluateAs<String>(deref).GetText(), "text");
  FreeStringCell(s);
}

TEST_F(NodeValueTest, BadAddressesCompileButFaultWhenRun) {
  // An address that belongs to no block and the null address must behave alike.
  for (int address : {12345, 0}) {
    CExpression* pointer = CCastOperator<>::CreateIntRetype(nullptr, IntC(address), 0x120001);
    CExpression* node = CIndirectionOperator<>::Create(Line(1), pointer)->Resolve();
    ASSERT_NE(node, nullptr);
    // The pointer is constant, but what it points to is not, so the read is not folded and the
    // fault is left for the run.
    EXPECT_FALSE(node->IsConstant());
    // The fault must carry the very address that was used, so it is caught and inspected and not
    // merely expected.
    try {
      node->EvaluateInt();
      ADD_FAILURE() << "no fault";
    } catch (const CScriptFault& fault) {
      EXPECT_EQ(fault.GetAddress(), static_cast<ScriptAddr>(address));
      EXPECT_EQ(fault.GetKind(), CScriptFault::Kind::BadAddress);
    }
    // The same for a write: the step has to reach the cell through the bad address and faults
    // there.
    EXPECT_THROW(CPreIncrementOperator<>::Create(nullptr, CIndirectionOperator<>::Build(nullptr, Const<IntP>(0x120001, address)))->Resolve()->Execute(), CScriptFault);
  }
  // Neither address gave a message while the trees were built; only running them fails.
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(NodeValueTest, SizeofOfExpressions) {
  ScriptAddr x = ScriptAlloc(4);
  WriteScript<std::int32_t>(x, 3);
  CExpression* size = CSizeofOperator<>::Create(nullptr, CPostIncrementOperator<>::Create(nullptr, At(kTypeInt, x)))->Resolve();
  EXPECT_EQ(size->EvaluateInt(), 4);
  EXPECT_EQ(ReadScript<std::int32_t>(x), 3);  // never evaluated
  // Unary plus widens the char to int, so the size is 4 and not 1.
  EXPECT_EQ(CSizeofOperator<>::Create(nullptr, CUnaryPlusOperator<>::Create(nullptr, Const<Char>(kTypeChar, 1)))->Resolve()->EvaluateInt(), 4);
  // The size of the string cell, whatever the length of the text in it.
  EXPECT_EQ(CSizeofOperator<>::Create(nullptr, Const<String>(kTypeString, "abc"))->Resolve()->EvaluateInt(), 8);
}

TEST_F(NodeValueTest, AnOperandErrorGivesOneMessageAtItsOwnLine) {
  CExpression* unknown = CVariableReference<>::Create(Line(2), "nothing");
  EXPECT_EQ(CNegateOperator<>::Create(Line(1), unknown)->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(2) + "Error1002: 'nothing': 定義されていない識別子です。\n");
  // Here the operand is fine in itself and the operator refuses its type, so the message carries
  // the operator's line.
  EXPECT_EQ(CNegateOperator<>::Create(Line(3), Const<String>(kTypeString, "s"))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(3) + "Error2011: '-': オペランドが不正です。\n");
}

TEST_F(NodeValueTest, LongTypeNamesAreTruncatedInMessages) {
  // CreateCast refuses this pair at once, with no Resolve call. Both type names are too long to
  // print in full.
  CExpression* result = CCastOperator<>::CreateCast(Line(1), ProbeOfType(0x0012FFFF), 0x0022FFFF);
  EXPECT_EQ(result, nullptr);
  std::string log = TakeLog();
  // rfind with position 0 tests for a prefix, so the start of the message must be intact even
  // though its end is cut off.
  EXPECT_EQ(log.rfind(Header(1) + "Error2006: 'cast': 'int ***", 0), 0u);
  // The text after the header has to stay below the size of the format buffer, however long the
  // type names are.
  EXPECT_LT(log.size(), Header(1).size() + kFormatBufferSize);
}

}  // namespace
