#pragma once
// Picture files named by scripts. Reading looks only inside the scenario's
// DATA folder; writing only inside the scenario folder, never over the
// scenario data file, the settings or save files, or any existing file that
// is not a bitmap. Names ignore case and take '\' or '/' between folders.
// A name that reaches outside the scenario folder through a link is refused;
// a link at the target is replaced by the new file, never written through.

#include "foundation/core/CString.h"
#include "foundation/graphics/Dib.h"

// Clears the colour key, then reads the file (unscrambled with the scenario
// title when asked) into a temporary and moves it into the slot; the slot
// keeps its old picture when anything fails.
bool LoadSlotPicture(CDib& slot, const CString& name, bool scrambled);

// Writes the picture as a 24-bit bitmap file through a new file that is
// renamed over the target (CDib::SaveFile), so a failed write leaves the old
// file whole. False for a refused name and for a failed write.
bool SaveSlotPicture(const CDib& picture, const CString& name);

// Whether scripts may write a file of this name (the name as the script
// gave it) that resolved to this full path.
bool IsWritablePictureTarget(const CString& name, const char* fullPath);
