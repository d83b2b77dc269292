#include "foundation/platform/FontLibraries.h"

#include "foundation/platform/ProgramLine.h"
#include "foundation/platform/RuntimeLibrary.h"

// The libraries' file names as their packages install them (set by the
// build from the libraries it found).
#ifndef LUMOX_FREETYPE_LIBRARY
#define LUMOX_FREETYPE_LIBRARY "libfreetype.so.6"
#endif
#ifndef LUMOX_FONTCONFIG_LIBRARY
#define LUMOX_FONTCONFIG_LIBRARY "libfontconfig.so.1"
#endif

std::string LoadFontLibraries(const char* freeTypeName, const char* fontConfigName, CFontLibraries& libraries) {
  // Never closed: faces and configurations live to the end of the process.
  std::string why;
  void* freeType = OpenRuntimeLibrary(freeTypeName, "the font renderer", why);
  if (freeType == nullptr) return why;
  void* fontConfig = OpenRuntimeLibrary(fontConfigName, "the font configuration library", why);
  if (fontConfig == nullptr) return why;
  CFontLibraries found;
#define LUMOX_FREETYPE_SLOT(name, member) FindLibraryFunction(freeType, #name, found.ft.member, why);
#define LUMOX_FONTCONFIG_SLOT(name, member) FindLibraryFunction(fontConfig, #name, found.fc.member, why);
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
