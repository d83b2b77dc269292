#pragma once
// The order of folder and file names in the script tree, which also decides
// whether a saved variable block names the same folders and files: without
// regard to case, Shift-JIS double-byte characters taken as whole units,
// ASCII and full-width Latin capitals folded to their small letters.

// Negative, zero or positive.
int CompareEntryNames(const char* a, const char* b);
