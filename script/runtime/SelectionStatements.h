#pragma once
// if / else and switch. The condition of if may have any type but void;
// a switch's condition and every case value must be char or int.

#include "script/nodes/Expression.h"
#include "script/runtime/LabelStatements.h"

class CSelectionStatement : public CChainedStatement {
 public:
  CSelectionStatement(const char* position, CExpression* condition)
      : CChainedStatement(position), condition_(condition) {}
  ~CSelectionStatement() override;

 protected:
  CExpression* condition_;
};

class CIfStatement : public CSelectionStatement {
 public:
  CIfStatement(const char* position, CExpression* condition, CStatement* thenBranch, CStatement* elseBranch)
      : CSelectionStatement(position, condition), then_(thenBranch), else_(elseBranch) {}
  ~CIfStatement() override;

  // Both branches end where the if ends.
  bool Check(CStatement* next, int code) override;
  void Execute(int code) override;

 private:
  CStatement* then_;
  CStatement* else_;
  // Where each outcome goes, indexed by whether the condition holds: the
  // branch's entry (see CStatement::Entry), or for a missing branch the
  // if's successor; and the code it is handed, or kRunInPlace for a target
  // entered with code 0 that runs in place (at once, as Enter would).
  CStatement* entries_[2] = {nullptr, nullptr};
  std::int32_t codes_[2] = {kEnter, kEnter};
  static constexpr std::int32_t kRunInPlace = -1;
  [[gnu::always_inline]] static void GoOn(CStatement* to, int code, CStatementCursor* cursor) {
    if (code == kRunInPlace) to->Execute(kEnter);
    else *cursor = {to, code};
  }
  // A condition that compares an int local with an int constant or local
  // (n < 2, y >= x), the most frequent test of recursive functions, is read
  // and compared here without a call into its node: testLeft_ set. Against
  // a local, the class byte's relation mask (kRelationMask) has bit 0, 1 or
  // 2 set where the relation holds for a left value below, equal to or
  // above the right one. Against a constant, the relation is the range of
  // left values where it holds, tested with one unsigned comparison
  // (left - testLow_ <= testSpan_), turned over by kOutside (!=, and the
  // relations that hold nowhere, such as < INT_MIN).
  const CVariable* testLeft_ = nullptr;
  const CVariable* testRight_ = nullptr;  // null: the range
  std::uint32_t testLow_ = 0;
  std::uint32_t testSpan_ = 0;
  // The class byte's other bit.
  static constexpr std::uint8_t kRelationMask = 0b111;
  static constexpr std::uint8_t kOutside = 1U << 7;
};

class CSwitchStatement : public CSelectionStatement {
 public:
  using CSelectionStatement::CSelectionStatement;
  // Deletes the condition and the body; the case entries go without their
  // labels, which belong to the body.
  ~CSwitchStatement() override;

  void SetBody(CStatement* body) { body_ = body; }
  // Appends a case label; its value is checked with the switch.
  void AddCase(CCaseLabel* label, const char* position);
  // Null after "Error1012" when the switch already has a default label.
  CDefaultLabel* SetDefault(CDefaultLabel* label, const char* position);
  // Walks the cases in order: stops (null) at the first case not checked
  // yet, else gives the first case with the value.
  CCaseLabel* FindCase(int value) const;

  bool Check(CStatement* next, int code) override;
  // To the case with the condition's value, else the default label, else on.
  void Execute(int code) override;

 private:
  bool CheckCase(CCaseLabel* label);

  CStatement* body_ = nullptr;
  CDefaultLabel* default_ = nullptr;
  CStatementList cases_;
};
