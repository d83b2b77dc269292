#include "foundation/platform/RuntimeLibrary.h"

#include <dlfcn.h>

namespace {

// What failed, and why in the loader's words.
std::string LoaderError(const std::string& what) {
  const char* text = dlerror();
  return what + (text != nullptr ? std::string(": ") + text : std::string());
}

}  // namespace

void* OpenRuntimeLibrary(const char* fileName, const char* what, std::string& why) {
  // Local: the tables reach the functions, nothing else should by name.
  void* library = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) why = LoaderError(std::string("cannot open ") + what);
  return library;
}

void* FindRuntimeSymbol(void* library, const char* name, std::string& why) {
  if (!why.empty()) return nullptr;
  dlerror();
  void* address = dlsym(library, name);
  if (address == nullptr) why = LoaderError(std::string("no function ") + name);
  return address;
}
