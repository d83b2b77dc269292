// Outcome matrices of the binary factories over the fourteen representative
// type codes (rows the left operand, columns the right one, both in the order
// void, char, int, float, double, string, void*, char*, int*, float*,
// double*, string*, int**, void**). Written out by hand from the operators'
// class tables and typing steps. A cell is a result type (c i f d s for the
// plain types, L or R for the left or right operand's type, E for the left
// one's element type, with ! when a narrowing warning comes first) or the
// error numbers reported, in order (2002+2003).

#include <regex>
#include <sstream>

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/CommaOperator.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/nodes/CompoundAssignOperators.h"
#include "script/nodes/LogicalOperators.h"
#include "script/nodes/SubscriptOperator.h"

namespace {

using Builder = CExpression* (*)(const char*, CExpression*, CExpression*);
using Matrix = std::vector<std::string>;

// Runs a node factory over every pair of the fourteen representative types and compares the result
// with a table written as short tokens. Check walks the table and, for each cell, sets the string
// made by Outcome from a real build against the one made by Expand from the token. Both reduce to
// the same forms, a type code in eight hex digits with an optional '!' or a list of error numbers,
// so plain string equality decides. The factories are called directly on typed probes and nothing
// is evaluated, so only typing and messages are covered.
class BinaryMatrixTest : public ScriptNodeTest {
 protected:
  // Builds one node and puts its outcome into words. The log is taken straight after the build, so
  // that messages of one cell cannot leak into the next.
  std::string Outcome(Builder build, ScriptType lt, ScriptType rt, bool lvalue) {
    CExpression* result = build(Line(2), ProbeOfType(lt, lvalue), ProbeOfType(rt));
    std::string log = TakeLog();
    if (result != nullptr) {
      char text[32];
      std::snprintf(text, sizeof text, "%08X", result->GetType());
      bool warned = log.find("Warning0001") != std::string::npos;
      // A node that was built may come with a log only if that log holds the narrowing warning.
      // Any other text beside a result fails here.
      EXPECT_EQ(log, warned ? log : "");
      return text + std::string(warned ? "!" : "");
    }
    std::string numbers;
    // Static because a single matrix calls this function 196 times and the pattern needs compiling
    // only once.
    static const std::regex error("Error(\\d{4})");
    // Numbers are collected in the order they were reported, so "2002+2003" also checks that the
    // left operand's error comes before the right one's.
    for (auto it = std::sregex_iterator(log.begin(), log.end(), error); it != std::sregex_iterator(); ++it) {
      if (!numbers.empty()) numbers += '+';
      numbers += (*it)[1].str();
    }
    // A refusal without a message becomes "silent". Expand produces only digits or a type code, so
    // such a refusal never matches a table cell.
    return numbers.empty() ? "silent" : numbers;
  }

  // Turns a token into the form Outcome returns. "L!" in the char row, for example, becomes the
  // code of char in eight hex digits followed by '!'.
  static std::string Expand(const std::string& token, ScriptType lt, ScriptType rt) {
    // Error numbers start with a digit and are compared as they stand, while the type letters go
    // through the switch.
    if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0]))) return token;
    bool warned = token.back() == '!';
    ScriptType type = 0;
    switch (token[0]) {
      case 'c': type = kTypeChar; break;
      case 'i': type = kTypeInt; break;
      case 'f': type = kTypeFloat; break;
      case 'd': type = kTypeDouble; break;
      case 's': type = kTypeString; break;
      case 'L': type = lt; break;
      case 'R': type = rt; break;
      // Depends on the left type being a pointer, so tables use E only in pointer rows.
      case 'E': type = PointeeOf(lt); break;
      default: ADD_FAILURE() << "bad token " << token;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%08X", type);
    return text + std::string(warned ? "!" : "");
  }

  // The flag applies to the left probe: it is an lvalue by default, and passing false makes it a
  // plain value.
  void Check(Builder build, const Matrix& rows, bool lvalue = true) {
    // Rows are indexed up to 13 below, so a table of another length must stop here.
    ASSERT_EQ(rows.size(), 14u);
    for (int i = 0; i < 14; ++i) {
      // Extraction skips any run of blanks, so the padding that lines up the columns has no
      // effect.
      std::istringstream cells(rows[i]);
      std::string token;
      for (int j = 0; j < 14; ++j) {
        // A row that is too short ends the check at its first absent cell.
        ASSERT_TRUE(cells >> token) << "row " << i;
        ScriptType lt = kRepresentativeTypes[i], rt = kRepresentativeTypes[j];
        // The two positions in the message are zero-based indices into the type list, so left #6
        // is void*.
        EXPECT_EQ(Outcome(build, lt, rt, lvalue), Expand(token, lt, rt)) << "left #" << i << ", right #" << j;
      }
    }
  }
};

//            v    c    i    f    d    s    v*   c*   i*   f*   d*   s*   i**  v**
TEST_F(BinaryMatrixTest, SimpleAssignment) {
  const Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 L    L    L!   L!   2006 2006 2006 2006 2006 2006 2006 2006 2006",  // char
      "2001 L    L    L!   L!   2006 2006 2006 2006 2006 2006 2006 2006 2006",  // int
      "2001 L    L    L    L!   2006 2006 2006 2006 2006 2006 2006 2006 2006",  // float
      "2001 L    L    L    L    2006 2006 2006 2006 2006 2006 2006 2006 2006",  // double
      "2001 L    L    L    L    L    2006 2006 2006 2006 2006 2006 2006 2006",  // string
      "2001 2006 2006 2006 2006 2006 L    L    L    L    L    L    L    L   ",  // void*
      "2001 2006 2006 2006 2006 2006 2006 L    2006 2006 2006 2006 2006 2006",  // char*
      "2001 2006 2006 2006 2006 2006 2006 2006 L    2006 2006 2006 2006 2006",  // int*
      "2001 2006 2006 2006 2006 2006 2006 2006 2006 L    2006 2006 2006 2006",  // float*
      "2001 2006 2006 2006 2006 2006 2006 2006 2006 2006 L    2006 2006 2006",  // double*
      "2001 2006 2006 2006 2006 2006 2006 2006 2006 2006 2006 L    2006 2006",  // string*
      "2001 2006 2006 2006 2006 2006 2006 2006 2006 2006 2006 2006 L    2006",  // int**
      "2001 2006 2006 2006 2006 2006 2006 2006 2006 2006 2006 2006 2006 L   ",  // void**
  };
  // Numbers warn only when a floating type goes into a narrower one: float into int gives "L!",
  // int into char plain "L". A string takes numbers as well. Among pointers, void* accepts any
  // other pointer, while the rest accept just their own type, even from void*.
  Check(&BuildAssignment<CAssignOperator<>>, rows);
}

// Every assignment: a void operand first, then a target that is no lvalue.
TEST_F(BinaryMatrixTest, AssignmentsNeedAnLValue) {
  // Column 0 stays 2001 because a void source is reported before the target is looked at. No cell
  // holds a type error such as 2006, so the lvalue check stops the build ahead of the type rules.
  Matrix rows(14, "2001 2004 2004 2004 2004 2004 2004 2004 2004 2004 2004 2004 2004 2004");
  // A void target is reported as void and not as a missing lvalue.
  rows[0] = "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001";
  for (Builder build : {&BuildAssignment<CAssignOperator<>>, &BuildAssignment<CAddAssignOperator<>>,
                        &BuildAssignment<CSubAssignOperator<>>, &BuildAssignment<CMulAssignOperator<>>,
                        &BuildAssignment<CDivAssignOperator<>>, &BuildAssignment<CModAssignOperator<>>,
                        &BuildAssignment<CAndAssignOperator<>>, &BuildAssignment<COrAssignOperator<>>,
                        &BuildAssignment<CXorAssignOperator<>>, &BuildAssignment<CShlAssignOperator<>>,
                        &BuildAssignment<CShrAssignOperator<>>}) {
    Check(build, rows, false);
  }
}

TEST_F(BinaryMatrixTest, AddAndSubtractAssignment) {
  // The string row is "L" throughout: '+=' on a string takes every right operand that is not void,
  // pointers included.
  Matrix add = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 L    L    L!   L!   2003 2003 2003 2003 2003 2003 2003 2003 2003",  // char
      "2001 L    L    L!   L!   2003 2003 2003 2003 2003 2003 2003 2003 2003",  // int
      "2001 L    L    L    L!   2003 2003 2003 2003 2003 2003 2003 2003 2003",  // float
      "2001 L    L    L    L    2003 2003 2003 2003 2003 2003 2003 2003 2003",  // double
      "2001 L    L    L    L    L    L    L    L    L    L    L    L    L   ",  // string
  };
  // All eight pointer rows are alike, void* among them: a char or int step is accepted, and
  // anything else except void gives 2005.
  for (int i = 6; i < 14; ++i) add.push_back("2001 L    L    2005 2005 2005 2005 2005 2005 2005 2005 2005 2005 2005");
  Check(&BuildAssignment<CAddAssignOperator<>>, add);
  Matrix sub = add;
  // The one row in which '-=' differs. A string target is refused outright with 2002, whatever
  // stands on the right.
  sub[5] = "2001 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002";
  Check(&BuildAssignment<CSubAssignOperator<>>, sub);
}

TEST_F(BinaryMatrixTest, MultiplyAndDivideAssignment) {
  Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 L    L    L!   L!   2003 2003 2003 2003 2003 2003 2003 2003 2003",  // char
      "2001 L    L    L!   L!   2003 2003 2003 2003 2003 2003 2003 2003 2003",  // int
      "2001 L    L    L    L!   2003 2003 2003 2003 2003 2003 2003 2003 2003",  // float
      "2001 L    L    L    L    2003 2003 2003 2003 2003 2003 2003 2003 2003",  // double
  };
  // Both operands are judged separately. A number on the right leaves just the 2002 for the left
  // side, while a string or pointer there adds a 2003.
  const std::string bad = "2001 2002 2002 2002 2002 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 "
                          "2002+2003 2002+2003 2002+2003";
  for (int i = 5; i < 14; ++i) rows.push_back(bad);  // string and every pointer
  Check(&BuildAssignment<CMulAssignOperator<>>, rows);
  Check(&BuildAssignment<CDivAssignOperator<>>, rows);
}

TEST_F(BinaryMatrixTest, IntegerCompoundAssignment) {
  Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 L    L    2003 2003 2003 2003 2003 2003 2003 2003 2003 2003 2003",  // char
      "2001 L    L    2003 2003 2003 2003 2003 2003 2003 2003 2003 2003 2003",  // int
  };
  // Float and double count as unsuitable here on both sides, so the double error begins at column
  // 3, the float, and not at the string.
  const std::string bad = "2001 2002 2002 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 "
                          "2002+2003 2002+2003 2002+2003 2002+2003";
  // Starts at the float row, since only char and int are valid targets.
  for (int i = 3; i < 14; ++i) rows.push_back(bad);
  for (Builder build : {&BuildAssignment<CModAssignOperator<>>, &BuildAssignment<CAndAssignOperator<>>,
                        &BuildAssignment<COrAssignOperator<>>, &BuildAssignment<CXorAssignOperator<>>,
                        &BuildAssignment<CShlAssignOperator<>>, &BuildAssignment<CShrAssignOperator<>>}) {
    Check(build, rows);
  }
}

// '==' and the five relations share one table.
TEST_F(BinaryMatrixTest, Comparisons) {
  // Two numbers compare freely, and a number against a string is 2003. A pointer against a number
  // or string is 2007. Two pointers must have the same type: with equal depth, as in int* and
  // char*, the error is 2008, and with different depth, as in int* and int**, it is 2007. Unlike
  // in assignment, void* is no exception and matches only itself.
  const Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 i    i    i    i    2003 2007 2007 2007 2007 2007 2007 2007 2007",  // char
      "2001 i    i    i    i    2003 2007 2007 2007 2007 2007 2007 2007 2007",  // int
      "2001 i    i    i    i    2003 2007 2007 2007 2007 2007 2007 2007 2007",  // float
      "2001 i    i    i    i    2003 2007 2007 2007 2007 2007 2007 2007 2007",  // double
      "2001 2003 2003 2003 2003 i    2007 2007 2007 2007 2007 2007 2007 2007",  // string
      "2001 2007 2007 2007 2007 2007 i    2008 2008 2008 2008 2008 2007 2007",  // void*
      "2001 2007 2007 2007 2007 2007 2008 i    2008 2008 2008 2008 2007 2007",  // char*
      "2001 2007 2007 2007 2007 2007 2008 2008 i    2008 2008 2008 2007 2007",  // int*
      "2001 2007 2007 2007 2007 2007 2008 2008 2008 i    2008 2008 2007 2007",  // float*
      "2001 2007 2007 2007 2007 2007 2008 2008 2008 2008 i    2008 2007 2007",  // double*
      "2001 2007 2007 2007 2007 2007 2008 2008 2008 2008 2008 i    2007 2007",  // string*
      "2001 2007 2007 2007 2007 2007 2007 2007 2007 2007 2007 2007 i    2008",  // int**
      "2001 2007 2007 2007 2007 2007 2007 2007 2007 2007 2007 2007 2008 i   ",  // void**
  };
  for (Builder build : {&CEqualOperator<>::Build, &CNotEqualOperator<>::Build, &CLessOperator<>::Build,
                        &CLessEqualOperator<>::Build, &CGreaterOperator<>::Build, &CGreaterEqualOperator<>::Build}) {
    Check(build, rows);
  }
}

TEST_F(BinaryMatrixTest, IntegerOnlyOperators) {
  // Two chars already give an int, so no cell of this table has type char.
  Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 i    i    2003 2003 2003 2003 2003 2003 2003 2003 2003 2003 2003",  // char
      "2001 i    i    2003 2003 2003 2003 2003 2003 2003 2003 2003 2003 2003",  // int
  };
  const std::string bad = "2001 2002 2002 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 "
                          "2002+2003 2002+2003 2002+2003 2002+2003";
  for (int i = 3; i < 14; ++i) rows.push_back(bad);
  // Modulo belongs to this group and not to multiplication and division, because it refuses float
  // and double operands.
  for (Builder build : {&CBitAndOperator<>::Build, &CBitXorOperator<>::Build, &CBitOrOperator<>::Build,
                        &CShiftLeftOperator<>::Build, &CShiftRightOperator<>::Build, &CModuloOperator<>::Build}) {
    Check(build, rows);
  }
}

TEST_F(BinaryMatrixTest, MultiplicativeOperators) {
  // The wider operand sets the type: double beats float, and float beats the integers. Char with
  // char is raised to int. Widening loses nothing by these rules, so no cell carries a '!'.
  Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 i    i    f    d    2003 2003 2003 2003 2003 2003 2003 2003 2003",  // char
      "2001 i    i    f    d    2003 2003 2003 2003 2003 2003 2003 2003 2003",  // int
      "2001 f    f    f    d    2003 2003 2003 2003 2003 2003 2003 2003 2003",  // float
      "2001 d    d    d    d    2003 2003 2003 2003 2003 2003 2003 2003 2003",  // double
  };
  const std::string bad = "2001 2002 2002 2002 2002 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 2002+2003 "
                          "2002+2003 2002+2003 2002+2003";
  // Begins at row 5, the string, and goes on through all the pointers.
  for (int i = 5; i < 14; ++i) rows.push_back(bad);
  Check(&CMultiplyOperator<>::Build, rows);
  Check(&CDivideOperator<>::Build, rows);
}

TEST_F(BinaryMatrixTest, Add) {
  // The table is not symmetric. A string on the left joins with any operand that is not void, but
  // a number on the left refuses a string with 2003. Integers may stand on either side of a
  // pointer, which then gives the result its type, except that void* yields 2017. Float and double
  // next to a pointer give 2019.
  Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 i    i    f    d    2003 2017 R    R    R    R    R    R    R   ",  // char
      "2001 i    i    f    d    2003 2017 R    R    R    R    R    R    R   ",  // int
      "2001 f    f    f    d    2003 2019 2019 2019 2019 2019 2019 2019 2019",  // float
      "2001 d    d    d    d    2003 2019 2019 2019 2019 2019 2019 2019 2019",  // double
      "2001 s    s    s    s    s    s    s    s    s    s    s    s    s   ",  // string
      "2001 2017 2017 2019 2019 2019 2020 2020 2020 2020 2020 2020 2020 2020",  // void*
  };
  // Two pointers are refused with 2020 even when their types are equal, as on the diagonal.
  for (int i = 7; i < 14; ++i) rows.push_back("2001 L    L    2019 2019 2019 2020 2020 2020 2020 2020 2020 2020 2020");
  Check(&CAddOperator<>::Build, rows);
}

TEST_F(BinaryMatrixTest, Subtract) {
  // Only the left side may be the pointer: int* - int is an int*, but int - int* is 2016. Equal
  // pointer types subtract to an int, and unequal ones fail as in the comparisons, with 2008 or
  // 2007. A void* on the left is 2017 against every non-void operand, another void* included. A
  // string on the left reports its own 2002 and nothing about the right side.
  const Matrix rows = {
      "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001",  // void
      "2001 i    i    f    d    2003 2016 2016 2016 2016 2016 2016 2016 2016",  // char
      "2001 i    i    f    d    2003 2016 2016 2016 2016 2016 2016 2016 2016",  // int
      "2001 f    f    f    d    2003 2016 2016 2016 2016 2016 2016 2016 2016",  // float
      "2001 d    d    d    d    2003 2016 2016 2016 2016 2016 2016 2016 2016",  // double
      "2001 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002 2002",  // string
      "2001 2017 2017 2017 2017 2017 2017 2017 2017 2017 2017 2017 2017 2017",  // void*
      "2001 L    L    2015 2015 2015 2008 i    2008 2008 2008 2008 2007 2007",  // char*
      "2001 L    L    2015 2015 2015 2008 2008 i    2008 2008 2008 2007 2007",  // int*
      "2001 L    L    2015 2015 2015 2008 2008 2008 i    2008 2008 2007 2007",  // float*
      "2001 L    L    2015 2015 2015 2008 2008 2008 2008 i    2008 2007 2007",  // double*
      "2001 L    L    2015 2015 2015 2008 2008 2008 2008 2008 i    2007 2007",  // string*
      "2001 L    L    2015 2015 2015 2007 2007 2007 2007 2007 2007 i    2008",  // int**
      "2001 L    L    2015 2015 2015 2007 2007 2007 2007 2007 2007 2008 i   ",  // void**
  };
  Check(&CSubtractOperator<>::Build, rows);
}

TEST_F(BinaryMatrixTest, LogicalCommaAndSubscript) {
  // Strings and pointers are accepted as truth values next to the numbers, and the result is an
  // int for every pair without a void.
  Matrix logical(14, "2001 i    i    i    i    i    i    i    i    i    i    i    i    i   ");
  logical[0] = "2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001 2001";
  Check(&CLogicalAndOperator<>::Build, logical);
  Check(&CLogicalOrOperator<>::Build, logical);

  // The comma takes everything, void included, and has the right one's type.
  Check(&CCommaOperator<>::Build, Matrix(14, "R R R R R R R R R R R R R R"));

  // The six rows are void, the four numbers and the string. The base is judged before the index,
  // so even a void index gives 2013 here.
  Matrix subscript(6, "2013 2013 2013 2013 2013 2013 2013 2013 2013 2013 2013 2013 2013 2013");
  subscript.push_back("2012 2012 2012 2012 2012 2012 2012 2012 2012 2012 2012 2012 2012 2012");  // void*
  // A void index counts as a wrong index type, 2014, and not as the 2001 of the other operators.
  // With a char or int index the element loses one level, so the int** row yields int*.
  for (int i = 7; i < 14; ++i) subscript.push_back("2014 E    E    2014 2014 2014 2014 2014 2014 2014 2014 2014 2014 2014");
  Check(&CSubscriptOperator<>::Build, subscript);
}

}  // namespace
