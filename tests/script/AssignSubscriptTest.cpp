// Simple assignment and the subscript: stores through real lvalues over
// script-memory cells, the null pointer rule, and the element addressing.

#include "ScriptTestRig.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/SubscriptOperator.h"

namespace {

class AssignSubscriptTest : public ScriptNodeTest {
 protected:
  // a = b over resolved operands, then resolved again as a whole.
  CExpression* Assign(CExpression* target, CExpression* source) {
    return CAssignOperator<>::Create(Line(2), target, source)->Resolve();
  }
  CExpression* Index(CExpression* base, CExpression* index) {
    return CSubscriptOperator<>::Create(Line(3), base, index)->Resolve();
  }
  template <ValueKind K>
  static CExpression* Pointer(ScriptType type, ScriptAddr address) {
    return Const<K>(type, address);
  }
};

TEST_F(AssignSubscriptTest, NumericAssignmentsStoreTheConvertedValue) {
  ScriptAddr cell = NewCell(kTypeInt);
  CExpression* node = Assign(At(kTypeInt, cell), Const<Double>(kTypeDouble, 2.9));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(TakeLog(), Header(2) +
                           "Warning0001: '=': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n");
  EXPECT_EQ(node->GetType(), kTypeInt);
  EXPECT_EQ(EvaluateAs<Int>(node), 2);
  EXPECT_EQ(ReadScript<std::int32_t>(cell), 2);

  ScriptAddr c = NewCell(kTypeChar);
  // 1000.5 loses its fraction and then keeps its low byte: 1000 is 0x3E8, and 0xE8 read as a
  // signed char is -24.
  node = Assign(At(kTypeChar, c), Const<Double>(kTypeDouble, 1000.5));
  EXPECT_EQ(EvaluateAs<Char>(node), -24);
  EXPECT_EQ(ReadScript<std::int8_t>(c), -24);
  // One above the largest int, so the expected result is the wrapped INT32_MIN, 0x80000000. The
  // char case below expects that pattern's low byte, 0.
  node = Assign(At(kTypeInt, cell), Const<Double>(kTypeDouble, 2147483648.0));
  EXPECT_EQ(EvaluateAs<Int>(node), INT32_MIN);
  node = Assign(At(kTypeChar, c), Const<Double>(kTypeDouble, 2147483648.0));
  EXPECT_EQ(EvaluateAs<Char>(node), 0);
}

TEST_F(AssignSubscriptTest, StringTargetsTakeTheTextOfNumbers) {
  ScriptAddr cell = NewCell(kTypeString);
  // The char becomes its decimal number, "65", and not the letter with that code.
  CExpression* node = Assign(At(kTypeString, cell), Const<Char>(kTypeChar, 65));
  EXPECT_STREQ(EvaluateAs<String>(node).GetText(), "65");
  EXPECT_STREQ(ReadStringCell(cell).GetText(), "65");
  node = Assign(At(kTypeString, cell), Const<Double>(kTypeDouble, 1.5));
  EXPECT_STREQ(EvaluateAs<String>(node).GetText(), "1.500000");
  FreeStringCell(cell);
}

TEST_F(AssignSubscriptTest, ThePointerRule) {
  ScriptAddr cell = NewCell(kIntP);
  // A nonzero start value makes the later zero prove that the store took place.
  WriteScript<ScriptAddr>(cell, 0x12345);
  CExpression* node = Assign(At(kIntP, cell), IntC(0));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetType(), kIntP);
  EXPECT_EQ(EvaluateAs<Ptr>(node), 0u);
  EXPECT_EQ(ReadScript<ScriptAddr>(cell), 0u);
  EXPECT_EQ(TakeLog(), "");

  // Only a constant zero passes for a pointer. A constant 1 is refused without a message, while
  // the zero below, read from a cell, is refused with error 2006.
  EXPECT_EQ(Assign(At(kIntP, cell), IntC(1)), nullptr);
  EXPECT_EQ(TakeLog(), "");

  EXPECT_EQ(Assign(At(kIntP, cell), InCell<Int>(kTypeInt, 0)), nullptr);
  EXPECT_EQ(TakeLog(), Header(2) + "Error2006: '=': 'int' から 'int *' に変換することはできません。\n");
}

TEST_F(AssignSubscriptTest, SubscriptsAddressElements) {
  ScriptAddr array = ScriptAlloc(20);
  // Index 2 over 4-byte ints lands at offset 8 of the 20-byte block.
  CExpression* store = Assign(Index(Pointer<IntP>(kIntP, array), IntC(2)), IntC(7));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(EvaluateAs<Int>(store), 7);
  EXPECT_EQ(ReadScript<std::int32_t>(array + 8), 7);
  CExpression* read = Index(Pointer<IntP>(kIntP, array), InCell<Char>(kTypeChar, 2));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->IsConstant());
  EXPECT_TRUE(read->IsLValue());
  EXPECT_EQ(EvaluateAs<Int>(read), 7);

  // A char index of 200 stands for -56.
  CExpression* far = Index(Pointer<CharP>(kCharP, array + 100), InCell<Char>(kTypeChar, static_cast<std::int8_t>(200)));
  // Only the address is computed, at array + 44, so it may lie past the 20 allocated bytes.
  EXPECT_EQ(far->GetAddress(), array + 100 - 56);

  ScriptAddr strings = ScriptAlloc(16);
  // String elements are 8 bytes apart, so index 1 is the cell at offset 8.
  CExpression* text = Assign(Index(Pointer<StringP>(kStringP, strings), IntC(1)), Const<String>(kTypeString, "abc"));
  EXPECT_STREQ(EvaluateAs<String>(text).GetText(), "abc");
  EXPECT_STREQ(ReadStringCell(strings + 8).GetText(), "abc");
  FreeStringCell(strings + 8);
}

TEST_F(AssignSubscriptTest, SubscriptErrors) {
  EXPECT_EQ(Index(InCell<Int>(kTypeInt, 0), IntC(0)), nullptr);
  EXPECT_EQ(Index(Pointer<Ptr>(0x00000001, 0x10000), IntC(0)), nullptr);
  EXPECT_EQ(Index(Pointer<IntP>(kIntP, 0x10000), Const<Double>(kTypeDouble, 1.5)), nullptr);
  EXPECT_EQ(TakeLog(), Header(3) + "Error2013: '[]': 配列またはポインタでない変数に添字が使われました。\n" + Header(3) +
                           "Error2012: '[]': void ポインタを逆参照しようとしました。\n" + Header(3) +
                           "Error2014: '[]': 添字に整数でない型が使われました。\n");
  // One level comes off char**, leaving a char*, which is a valid element type unlike void.
  CExpression* pp = Index(Pointer<PtrP>(kCharPP, 0x10000), IntC(0));
  ASSERT_NE(pp, nullptr);
  EXPECT_EQ(pp->GetType(), kCharP);
}

}  // namespace
