#pragma once
// The declaration parser: file-level variables, functions with their bodies
// and map functions, and the local declarations at the head of every block.
// Each declared name becomes a symbol entered in the table where it belongs:
// the program, the source file being compiled, the block, or the function's
// parameter list.

#include "script/parser/BlockParsing.h"

// The whole text of a source file; the end of the text, or null when the
// file's compilation stopped early (a preprocessor line or an unclosed
// comment).
const char* ParseTranslationUnit(const char* text);
// One file-level declaration; behind it (after an error, behind the skipped
// rest of it). Null when the text begins no declaration at all, or when the
// recovery skip fails.
const char* ParseGlobalDeclaration(const char* text);
// One local declaration; null when the text is none (silently) or after an
// error that failed the compile (g_CompileFailed set).
const char* ParseLocalDeclaration(const char* text, CBlockStatement* block);
