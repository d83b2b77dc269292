#include "foundation/platform/FontLibraries.h"

#include <dlfcn.h>

#include "foundation/platform/ProgramLine.h"

// The libraries' file names as their packages install them (set by the
// build from the libraries it found).
#ifndef LUMOX_FREETYPE_LIBRARY
#define LUMOX_FREETYPE_LIBRARY "libfreetype.so.6"
#endif
#ifndef LUMOX_FONTCONFIG_LIBRARY
#define LUMOX_FONTCONFIG_LIBRARY "libfontconfig.so.1"
#endif

namespace {

std::string LoaderError(const std::string& what) {
  const char* text = dlerror();
  return what + (text != nullptr ? std::string(": ") + text : std::string());
}

template <typename F>
void FindFunction(void* library, const char* name, F& slot, std::string& why) {
  if (!why.empty()) return;
  dlerror();
  void* address = dlsym(library, name);
  if (address == nullptr) {
    why = LoaderError(std::string("no function ") + name);
    return;
  }
  slot = reinterpret_cast<F>(address);
}

}  // namespace

std::string LoadFontLibraries(const char* freeTypeName, const char* fontConfigName, CFontLibraries& libraries) {
  // Never closed: faces and configurations live to the end of the process.
  void* freeType = dlopen(freeTypeName, RTLD_LAZY | RTLD_LOCAL);
  if (freeType == nullptr) return LoaderError("cannot open the font renderer");
  void* fontConfig = dlopen(fontConfigName, RTLD_LAZY | RTLD_LOCAL);
  if (fontConfig == nullptr) return LoaderError("cannot open the font configuration library");
  CFontLibraries found;
  std::string why;
#define LUMOX_FREETYPE_SLOT(name, member) FindFunction(freeType, #name, found.ft.member, why);
#define LUMOX_FONTCONFIG_SLOT(name, member) FindFunction(fontConfig, #name, found.fc.member, why);
  LUMOX_FREETYPE_FUNCTIONS(LUMOX_FREETYPE_SLOT)
  LUMOX_FONTCONFIG_FUNCTIONS(LUMOX_FONTCONFIG_SLOT)
#undef LUMOX_FREETYPE_SLOT
#undef LUMOX_FONTCONFIG_SLOT
  if (!why.empty()) return why;
  libraries = found;
  return {};
}

const CFontLibraries* FontLibraries() {
  // The fonts are made and drawn on the game thread only; the first call
  // opens them, once.
  static CFontLibraries libraries;
  static const bool loaded = [] {
    const std::string why = LoadFontLibraries(LUMOX_FREETYPE_LIBRARY, LUMOX_FONTCONFIG_LIBRARY, libraries);
    if (!why.empty()) WriteProgramLine(ProgramLine("text cannot be drawn:", why));
    return why.empty();
  }();
  return loaded ? &libraries : nullptr;
}
