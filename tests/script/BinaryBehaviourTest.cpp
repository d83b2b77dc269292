// Behaviour of the binary families beyond their values: which operand runs
// first and which never runs, void operands of the comma, assignment chains
// and non-lvalue targets, subscripts over script memory, and the registry.

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/CommaOperator.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/nodes/CompoundAssignOperators.h"
#include "script/nodes/LogicalOperators.h"
#include "script/nodes/SubscriptOperator.h"

namespace {

using Creator = CExpression* (*)(const char*, CExpression*, CExpression*);
using Log = std::vector<std::string>;

// Checks the order in which operands run, along with stores, types, faults and the printed tree.
// Probes stand in for operands: running one adds its name to the shared g_ProbeLog, and RunOrder
// clears that log, executes a node and returns the names. Nodes are made with Create, or Build for
// a typed dereference, and resolved before they run. Tests on refusals read the error log instead,
// where TakeLog has to drain earlier messages before an exact comparison.
class BinaryBehaviourTest : public ScriptNodeTest {
 protected:
  // The name is what later appears in the run order, so the operands of one node need different
  // names.
  template <ValueKind K>
  static CExpression* Probe(ScriptType type, Native<K> value, const char* name) {
    return new CProbe<K>(type, std::move(value), name);
  }
  // A probe that stands for a call of a void function (an int-kind node of
  // type void).
  static CExpression* VoidCall(const char* name) { return new CProbe<Int>(kTypeVoid, 0, name); }

  // Runs the built node for its value and returns the order the probes ran in.
  Log RunOrder(CExpression* node) {
    // Names left by an earlier run would otherwise show up in front of this one's.
    g_ProbeLog.clear();
    // A fatal assertion cannot be used in a function that returns a value. A null node is
    // therefore recorded as a failure and gives an empty order.
    EXPECT_NE(node, nullptr);
    if (node != nullptr) node->Execute();
    return g_ProbeLog;
  }
};

TEST_F(BinaryBehaviourTest, ShortCircuit) {
  // The right probe is 1 in each run, so the left value alone decides whether "p" appears: 0 stops
  // the '&&' and 1 stops the '||'.
  auto run = [&](Creator create, int left) {
    return RunOrder(create(nullptr, Probe<Int>(kTypeInt, left, "left"), Probe<Int>(kTypeInt, 1, "p"))->Resolve());
  };
  EXPECT_EQ(run(CLogicalAndOperator<>::Create, 0), Log({"left"}));
  EXPECT_EQ(run(CLogicalOrOperator<>::Create, 1), Log({"left"}));
  EXPECT_EQ(run(CLogicalAndOperator<>::Create, 1), Log({"left", "p"}));
  EXPECT_EQ(run(CLogicalOrOperator<>::Create, 0), Log({"left", "p"}));
  // A constant left operand alone does not fold the right one away.
  CExpression* partly = CLogicalAndOperator<>::Create(nullptr, IntC(0), Probe<Int>(kTypeInt, 1, "p"))->Resolve();
  // The node keeps its right operand, so it does not count as constant. When it runs, the left 0
  // still stops it before "p", and the constant itself logs nothing, which leaves the order empty.
  EXPECT_FALSE(partly->IsConstant());
  EXPECT_EQ(RunOrder(partly), Log{});
}

TEST_F(BinaryBehaviourTest, EqualityOrderAndBothOperandsRun) {
  auto order = [&](CExpression* left, CExpression* right) {
    return RunOrder(CEqualOperator<>::Create(nullptr, left, right)->Resolve());
  };
  const Log leftFirst = {"l", "r"}, rightFirst = {"r", "l"};
  // The order depends on the pair of operand types and is not symmetric: int == char runs the
  // right side first, while char == int below runs the left side first. Two strings also start on
  // the right.
  EXPECT_EQ(order(Probe<Int>(kTypeInt, 1, "l"), Probe<Char>(kTypeChar, 1, "r")), rightFirst);
  EXPECT_EQ(order(Probe<String>(kTypeString, "a", "l"), Probe<String>(kTypeString, "b", "r")), rightFirst);
  EXPECT_EQ(order(Probe<Char>(kTypeChar, 1, "l"), Probe<Int>(kTypeInt, 2, "r")), leftFirst);
  EXPECT_EQ(order(Probe<Int>(kTypeInt, 1, "l"), Probe<Int>(kTypeInt, 2, "r")), leftFirst);
  EXPECT_EQ(order(Probe<Float>(kTypeFloat, 1, "l"), Probe<Int>(kTypeInt, 2, "r")), leftFirst);
  EXPECT_EQ(order(Probe<Ptr>(kIntP, 0, "l"), Probe<Ptr>(kIntP, 0, "r")), leftFirst);
}

TEST_F(BinaryBehaviourTest, SubscriptRunsTheIndexFirstExceptForCharPointerAndInt) {
  // The nodes are executed, so the pointer probe needs a real block. Index 1 stays inside its 16
  // bytes for both int and char elements.
  ScriptAddr block = ScriptAlloc(16);
  auto order = [&](ScriptType pointer, CExpression* index) {
    return RunOrder(CSubscriptOperator<>::Create(nullptr, Probe<Ptr>(pointer, block, "p"), index)->Resolve());
  };
  EXPECT_EQ(order(kIntP, Probe<Int>(kTypeInt, 1, "i")), Log({"i", "p"}));
  EXPECT_EQ(order(kIntP, Probe<Char>(kTypeChar, 1, "i")), Log({"i", "p"}));
  EXPECT_EQ(order(kCharP, Probe<Char>(kTypeChar, 1, "i")), Log({"i", "p"}));
  // The same pointer with a char index runs the index first, so it is the pairing of char* and int
  // that turns the order round.
  EXPECT_EQ(order(kCharP, Probe<Int>(kTypeInt, 1, "i")), Log({"p", "i"}));
}

// Numbers and pointers take the target's address before running the source;
// string '=' and string '+=' run the source first.
TEST_F(BinaryBehaviourTest, AssignmentsTakeTheTargetFirstExceptForStrings) {
  // A target whose address is taken through a probe: *(probe).
  auto target = [&](ScriptType type) {
    ScriptAddr cell = NewCell(type);
    // WithKind turns the run-time kind into a compile-time constant, and the generic lambda has to
    // compile for whatever kind it is given. The constexpr branch keeps CProbe with an address
    // value to pointer kinds and lets the others return null.
    CExpression* address = WithKind(ElementKind(type), [&](auto kind) -> CExpression* {
      constexpr ValueKind K = decltype(kind)::value;
      if constexpr (IsPointerKind(K)) return new CProbe<K>(PointerTo(type), cell, "target");
      else return nullptr;
    });
    // Dereferencing the probe gives a true lvalue, and "target" is logged at the moment its
    // address is worked out.
    return CIndirectionOperator<>::Build(nullptr, address);
  };
  const Log targetFirst = {"target", "source"}, sourceFirst = {"source", "target"};
  auto order = [&](Creator create, ScriptType type, CExpression* source) {
    // Every call of target makes a new cell, so no case sees a value stored by another.
    return RunOrder(create(nullptr, target(type), source)->Resolve());
  };
  EXPECT_EQ(order(CAssignOperator<>::Create, kTypeInt, Probe<Double>(kTypeDouble, 1, "source")), targetFirst);
  EXPECT_EQ(order(CAssignOperator<>::Create, kIntP, Probe<Ptr>(kIntP, 0, "source")), targetFirst);
  EXPECT_EQ(order(CAssignOperator<>::Create, kTypeString, Probe<String>(kTypeString, "x", "source")), sourceFirst);
  // The target's type decides here: an int source going into a string still runs before the
  // target.
  EXPECT_EQ(order(CAssignOperator<>::Create, kTypeString, Probe<Int>(kTypeInt, 1, "source")), sourceFirst);
  EXPECT_EQ(order(CAddAssignOperator<>::Create, kTypeString, Probe<Int>(kTypeInt, 1, "source")), sourceFirst);
  EXPECT_EQ(order(CAddAssignOperator<>::Create, kTypeChar, Probe<Int>(kTypeInt, 1, "source")), targetFirst);
  EXPECT_EQ(order(CAddAssignOperator<>::Create, kIntP, Probe<Int>(kTypeInt, 1, "source")), targetFirst);
  EXPECT_EQ(order(CDivAssignOperator<>::Create, kTypeFloat, Probe<Int>(kTypeInt, 1, "source")), targetFirst);
  EXPECT_EQ(order(CShlAssignOperator<>::Create, kTypeInt, Probe<Char>(kTypeChar, 1, "source")), targetFirst);
}

TEST_F(BinaryBehaviourTest, CommaWithVoidOperands) {
  // The result type comes from the right operand, so a void left one does no harm, and its call
  // still has to run.
  CExpression* first = CCommaOperator<>::Create(nullptr, VoidCall("f"), IntC(1))->Resolve();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetType(), kTypeInt);
  g_ProbeLog.clear();
  EXPECT_EQ(first->EvaluateInt(), 1);
  EXPECT_EQ(g_ProbeLog, Log({"f"}));

  CExpression* second = CCommaOperator<>::Create(nullptr, IntC(1), VoidCall("f"))->Resolve();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetType(), kTypeVoid);
  // The constant 1 on the left is no probe and leaves no name, so "f" stands alone.
  EXPECT_EQ(RunOrder(second), Log({"f"}));

  CExpression* both = CCommaOperator<>::Create(nullptr, VoidCall("f"), VoidCall("g"))->Resolve();
  EXPECT_EQ(RunOrder(both), Log({"f", "g"}));
  // A void comma is refused wherever a value is needed.
  CExpression* sum = CAddOperator<>::Create(Line(1), CCommaOperator<>::Create(nullptr, IntC(1), VoidCall("f")), IntC(1));
  // The comma itself resolves, to type void. It is the '+' around it that reports the error.
  EXPECT_EQ(sum->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(1) + "Error2001: '+': void 型のオペランドを持っています。\n");
}

TEST_F(BinaryBehaviourTest, AssignmentChainsAndNonLValues) {
  ScriptAddr a = NewCell(kTypeInt), b = NewCell(kTypeInt);
  // a = b = 3.5: right to left, each yielding its new value.
  CExpression* chain = CAssignOperator<>::Create(
      nullptr, At(kTypeInt, a), CAssignOperator<>::Create(nullptr, At(kTypeInt, b), Const<Double>(kTypeDouble, 3.5)));
  chain = chain->Resolve();
  ASSERT_NE(chain, nullptr);
  // 3.5 is cut to 3 when stored in b, and a receives that 3 and not the 3.5.
  EXPECT_EQ(chain->EvaluateInt(), 3);
  EXPECT_EQ(ReadScript<std::int32_t>(a), 3);
  EXPECT_EQ(ReadScript<std::int32_t>(b), 3);
  // Drops the narrowing message of the chain, since the log is compared in full further down.
  TakeLog();

  // (a = b) = c and (a, b) = 3 have no lvalue on the left.
  CExpression* assigned = CAssignOperator<>::Create(Line(3), At(kTypeInt, a), At(kTypeInt, b));
  EXPECT_EQ(CAssignOperator<>::Create(Line(2), assigned, IntC(1))->Resolve(), nullptr);
  CExpression* comma = CCommaOperator<>::Create(Line(3), At(kTypeInt, a), At(kTypeInt, b));
  EXPECT_EQ(CAssignOperator<>::Create(Line(2), comma, IntC(3))->Resolve(), nullptr);
  const std::string e2004 = Header(2) + "Error2004: '=': 左のオペランドが左辺値になっていません。\n";
  EXPECT_EQ(TakeLog(), e2004 + e2004);

  // The value of an assignment is the target's new value: (f = 3) / 2.
  ScriptAddr f = NewCell(kTypeFloat);
  CExpression* half = CDivideOperator<>::Create(nullptr, CAssignOperator<>::Create(nullptr, At(kTypeFloat, f), IntC(3)),
                                                IntC(2))->Resolve();
  // The assignment yields a float 3, so the division gives 1.5, where dividing two ints would give
  // 1.
  EXPECT_EQ(EvaluateAs<Float>(half), 1.5f);
}

TEST_F(BinaryBehaviourTest, VoidPointersDifferByFamily) {
  constexpr ScriptType kVoidP = 0x00000001;
  ScriptAddr vp = NewCell(kVoidP);
  WriteScript<ScriptAddr>(vp, 0x20000);
  CExpression* step = CAddAssignOperator<>::Create(nullptr, At(kVoidP, vp), IntC(1))->Resolve();
  ASSERT_NE(step, nullptr);
  // A void pointer is stepped by 4 bytes per unit in the compound forms: 0x20000 + 1 * 4 =
  // 0x20004.
  EXPECT_EQ(EvaluateAs<Ptr>(step), 0x20004u);
  CExpression* back = CSubAssignOperator<>::Create(nullptr, At(kVoidP, vp), IntC(1))->Resolve();
  // This relies on the step above having been evaluated, because it starts from the 0x20004 left
  // in the cell and goes back by 4.
  EXPECT_EQ(EvaluateAs<Ptr>(back), 0x20000u);
  // The plain operators refuse a void pointer on either side of '+' and on the left of '-',
  // although '+=' and '-=' take it.
  EXPECT_EQ(CAddOperator<>::Create(Line(1), At(kVoidP, vp), IntC(1))->Resolve(), nullptr);
  EXPECT_EQ(CAddOperator<>::Create(Line(1), IntC(1), At(kVoidP, vp))->Resolve(), nullptr);
  EXPECT_EQ(CSubtractOperator<>::Create(Line(1), At(kVoidP, vp), IntC(1))->Resolve(), nullptr);
  EXPECT_EQ(CSubscriptOperator<>::Create(Line(1), At(kVoidP, vp), IntC(0))->Resolve(), nullptr);
  std::string log = TakeLog();
  // The log is searched by error number and operator only, so neither the message texts nor their
  // order matter here.
  EXPECT_NE(log.find("Error2017: '+'"), std::string::npos);
  EXPECT_NE(log.find("Error2017: '-'"), std::string::npos);
  EXPECT_NE(log.find("Error2012: '[]'"), std::string::npos);
}

TEST_F(BinaryBehaviourTest, SubscriptsStayInsideScriptMemory) {
  // (&x)[0] is x; for char** p, p[0] is a char* and p[0][1] a char.
  ScriptAddr x = NewCell(kTypeInt);
  WriteScript<std::int32_t>(x, 77);
  // Taking the address gives an int*, and subscript 0 adds nothing to it, so the node leads back
  // to x.
  CExpression* self = CSubscriptOperator<>::Create(nullptr, CAddressOfOperator<>::Create(nullptr, At(kTypeInt, x)),
                                                   IntC(0))->Resolve();
  EXPECT_EQ(EvaluateAs<Int>(self), 77);

  ScriptAddr text = ScriptAlloc(4);
  std::memcpy(ScriptBytes(text, 3), "abc", 3);
  // Four bytes hold one script address, so index 0 is the table's single entry.
  ScriptAddr table = ScriptAlloc(4);
  WriteScript<ScriptAddr>(table, text);
  ScriptAddr p = NewCell(kCharPP);
  WriteScript<ScriptAddr>(p, table);
  CExpression* row = CSubscriptOperator<>::Create(nullptr, At(kCharPP, p), IntC(0))->Resolve();
  EXPECT_EQ(row->GetType(), kCharP);
  // The typed row becomes an operand here and is resolved again with the new node. Its type is
  // therefore checked beforehand.
  CExpression* letter = CSubscriptOperator<>::Create(nullptr, row, IntC(1))->Resolve();
  EXPECT_EQ(letter->GetType(), kTypeChar);
  EXPECT_EQ(EvaluateAs<Char>(letter), 'b');

  // A constant pointer is not folded: resolving reads nothing.
  SetScriptMemoryLocked(true);
  CExpression* unfolded =
      CSubscriptOperator<>::Create(nullptr, Const<IntP>(kIntP, x), IntC(0))->Resolve();
  // Unlocked again before the evaluation below, which has to read the cell of x.
  SetScriptMemoryLocked(false);
  ASSERT_NE(unfolded, nullptr);
  EXPECT_FALSE(unfolded->IsConstant());
  EXPECT_EQ(EvaluateAs<Int>(unfolded), 77);

  // An index that leaves script memory stops the run and writes nothing.
  ScriptAddr array = ScriptAlloc(20);
  // 0x10000000 elements of 4 bytes make an offset of 0x40000000. Resolving does not look at the
  // range, so the node is built and the fault comes only when it runs.
  CExpression* store = CAssignOperator<>::Create(
      nullptr, CSubscriptOperator<>::Create(nullptr, Const<IntP>(kIntP, array), IntC(0x10000000)), IntC(5))->Resolve();
  ASSERT_NE(store, nullptr);
  try {
    store->Execute();
    // Reached only if Execute returns normally. An exception of another type is not caught here
    // and fails the test through the framework.
    ADD_FAILURE() << "no fault";
  } catch (const CScriptFault& fault) {
    EXPECT_EQ(fault.GetKind(), CScriptFault::Kind::BadAddress);
    EXPECT_EQ(fault.GetAddress(), array + 0x40000000u);
  }
  // The 20 bytes are five ints, and each must still hold the zero it had after allocation.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadScript<std::int32_t>(array + 4 * i), 0);
}

TEST_F(BinaryBehaviourTest, DumpPrintsTheOperatorAndBothOperands) {
  ScriptAddr a = NewCell(kTypeInt);
  // A cell operand is printed as a '*' over a constant pointer, hence the extra level below the
  // left side. Since it has to be read at run time, the node is not folded and the '%' stays in
  // the dump.
  CExpression* node = CModuloOperator<>::Create(nullptr, At(kTypeInt, a), Const<Char>(kTypeChar, 3))->Resolve();
  testing::internal::CaptureStdout();
  node->Dump(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "(int) CBinomialOperator( % )\n"
            "  (int) CMonomialOperator( * )\n"
            "    (int *) CConstantExpression(  )\n"
            "  (char) CConstantExpression(  )\n");
}

// Resolving an already typed node gives a fresh node of the same class.
TEST_F(BinaryBehaviourTest, ResolvingATypedNodeRebuildsIt) {
  ScriptAddr a = NewCell(kTypeInt);
  WriteScript<std::int32_t>(a, 6);
  CExpression* typed = CMultiplyOperator<>::Create(nullptr, At(kTypeInt, a), IntC(7))->Resolve();
  // Taken after the first resolve, so the untyped nodes it went through do not enter the
  // comparison.
  unsigned long before = CountLiveObjects();
  CExpression* again = typed->Resolve();
  ASSERT_NE(again, nullptr);
  // The old pointer serves only as an address to compare with. Its node has been replaced and must
  // not be used any more.
  EXPECT_NE(again, typed);
  EXPECT_EQ(CountLiveObjects(), before);  // each rebuilt node replaced its old one
  EXPECT_EQ(again->EvaluateInt(), 42);
}

}  // namespace
