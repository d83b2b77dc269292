#pragma once
// The expression parser: recursive descent with one function per precedence
// level, loosest first; the ten binary levels share one loop over a table of
// their operators, which each of their functions enters at its own level.
// Each function takes a position in the source text and
// an out-parameter; on success it stores the new untyped tree and returns the
// position behind the expression with the blanks behind it skipped; on
// failure it returns null, and the node it leaves must not be used (it stays
// in the live-object registry until the registry is swept). Past the
// nesting bounds of ParseLimits.h they throw CNestingLimit, which the
// declaration parser reports.
//
// The bitwise levels differ from C: '&' binds tightest, then '|', then '^',
// so a ^ b | c is a ^ (b | c). Scripts are written against this order.

class CExpression;

const char* ParseExpression(const char* text, CExpression*& node);        // ,
const char* ParseAssignment(const char* text, CExpression*& node);        // = *= /= %= += -= <<= >>= &= ^= |=
const char* ParseConditional(const char* text, CExpression*& node);       // ?:
const char* ParseLogicalOr(const char* text, CExpression*& node);         // ||
const char* ParseLogicalAnd(const char* text, CExpression*& node);        // &&
const char* ParseBitXor(const char* text, CExpression*& node);            // ^
const char* ParseBitOr(const char* text, CExpression*& node);             // |
const char* ParseBitAnd(const char* text, CExpression*& node);            // &
const char* ParseEquality(const char* text, CExpression*& node);          // == !=
const char* ParseRelational(const char* text, CExpression*& node);        // <= >= < >
const char* ParseShift(const char* text, CExpression*& node);             // << >>
const char* ParseAdditive(const char* text, CExpression*& node);          // + -
const char* ParseMultiplicative(const char* text, CExpression*& node);    // * / %
const char* ParseCast(const char* text, CExpression*& node);              // (type)
const char* ParseUnary(const char* text, CExpression*& node);             // prefix operators, sizeof
const char* ParsePostfix(const char* text, CExpression*& node);           // [] ++ --
const char* ParsePrimary(const char* text, CExpression*& node);           // names, calls, literals, ( )

// A conditional expression that must be constant; the result is resolved.
// Used for the element count of sizeof(type[count]).
const char* ParseConstantExpression(const char* text, CExpression*& node);
