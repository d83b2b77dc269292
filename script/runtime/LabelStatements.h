#pragma once
// Labelled statements: a label holds the statement written after it and
// passes control to it. Case labels belong to their switch, named labels to
// their function's label list; both only point at them.

#include "foundation/core/CString.h"
#include "script/runtime/Statement.h"

class CLabeledStatement : public CStatement {
 public:
  using CStatement::CStatement;
  // Deletes the inner statement while it is recorded.
  ~CLabeledStatement() override;
  void SetStatement(CStatement* statement) { statement_ = statement; }

  // The inner statement's check with the label's own successor.
  bool Check(CStatement* next, int code) override;
  // Continues with the inner statement (code 0).
  void Execute(int code) override;

 private:
  CStatement* statement_ = nullptr;
  CStatement* entry_ = nullptr;  // where entering the inner statement arrives
};

// case value: statement. The switch's check takes the value out of the
// expression and marks the label as checked.
class CCaseLabel : public CLabeledStatement {
 public:
  CCaseLabel(const char* position, CExpression* value) : CLabeledStatement(position), valueExpression_(value) {}

  // Hands the compiled value expression to the switch's check; the field is
  // cleared at once, so it never refers to a consumed node.
  CExpression* TakeValueExpression() {
    CExpression* e = valueExpression_;
    valueExpression_ = nullptr;
    return e;
  }
  // A value that failed the check goes back (the registry reclaims it).
  void KeepValueExpression(CExpression* e) { valueExpression_ = e; }
  void SetValue(int value) {
    value_ = value;
    checked_ = true;
  }
  int GetValue() const { return value_; }
  bool IsChecked() const { return checked_; }

 private:
  int value_ = 0;
  CExpression* valueExpression_;
  bool checked_ = false;
};

// default: statement.
class CDefaultLabel : public CLabeledStatement {
 public:
  using CLabeledStatement::CLabeledStatement;
};

// name: statement, the target of goto.
class CNamedLabel : public CLabeledStatement {
 public:
  CNamedLabel(const char* position, const CString& name) : CLabeledStatement(position), name_(name) {}
  const CString& GetName() const { return name_; }

 private:
  CString name_;
};
