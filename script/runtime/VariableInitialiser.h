#pragma once
// The executable form of one initialiser of a non-const variable: the value
// assigned to the variable itself, or to its element index for an array.

class CExpression;
class CVariable;

// Takes the resolved value; null after a reported error (the caller reports
// the variable's own message too).
CExpression* BuildInitialiserAssignment(const char* position, CVariable* variable, int index, CExpression* value);
