#pragma once
// Libraries opened at run time rather than linked (the sound mixer with its
// synthesiser, the font libraries): what the program needs of the dynamic
// loader, with its failures put in words a message can carry.

#include <string>

// Opens fileName for the rest of the process (never closed: code of it may
// run up to the end). Null when it cannot be opened, and then why says
// "cannot open <what>: " and the loader's words.
void* OpenRuntimeLibrary(const char* fileName, const char* what, std::string& why);

// The address of name in library. Nothing is looked up once why says
// something (the first failure is the one reported); a missing name sets
// why to "no function <name>: " and the loader's words. Null in both cases.
void* FindRuntimeSymbol(void* library, const char* name, std::string& why);

// FindRuntimeSymbol into a function pointer of the table being filled.
template <typename F>
void FindLibraryFunction(void* library, const char* name, F& slot, std::string& why) {
  if (void* address = FindRuntimeSymbol(library, name, why)) slot = reinterpret_cast<F>(address);
}
