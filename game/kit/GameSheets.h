#pragma once
// The picture sheets that start-up loads from the scenario's DATA folder and
// every later part of the game draws from: the compass, the item icons and
// the faces, each unscrambled with the scenario title and keyed with the
// scenario's colour key. A missing file leaves a 1 x 1 picture.

#include "foundation/graphics/Dib.h"

inline CDib g_CompassSheet;
inline CDib g_ItemSheet;
inline CDib g_FaceSheet;
