#pragma once
// What the statement and declaration parsers need of each other: a function
// body is a block, which the statement parser reads, and every block starts
// with local declarations, which the declaration parser reads; a syntax
// error in either fails the whole body. Both parsers include this file
// rather than each other's header.

class CStatement;
class CBlockStatement;
class CSwitchStatement;

// The compile-failed flag: a syntax error inside a function body, which makes
// every enclosing block give up.
extern bool g_CompileFailed;
// Sets the flag and returns null.
const char* SetCompileError();

// A block in braces with the innermost loop, switch and enclosing block it
// sits in (all null for a function body).
const char* ParseBlock(const char* text, CStatement*& statement, CBlockStatement* parent, CStatement* breakTarget,
                       CStatement* continueTarget, CSwitchStatement* switchStatement);

// Local declarations as long as they parse; the position behind the last one.
const char* ParseLocalDeclarations(const char* text, CBlockStatement* block);
