#pragma once
// The statement parser: turns a function body into statement objects. Each
// function takes the text position and an out-parameter for the new
// statement, and returns the position behind the statement or null. The
// context handed down: the innermost block (scope and parent of nested
// blocks), the innermost loop or switch (target of break), the innermost loop
// (target of continue), the innermost switch (owner of case and default), and
// whether a statement is required here (every nested statement) or may end a
// block's list. Statements nested past the bound of ParseLimits.h throw
// CNestingLimit, which the declaration parser reports.

#include "script/parser/BlockParsing.h"

const char* ParseStatement(const char* text, CStatement*& statement, CBlockStatement* block,
                           CStatement* breakTarget, CStatement* continueTarget, CSwitchStatement* switchStatement,
                           bool required);
// Statements (not required) until one fails, each added to the block.
const char* ParseStatementList(const char* text, CBlockStatement* block, CStatement* breakTarget,
                               CStatement* continueTarget, CSwitchStatement* switchStatement);
