#pragma once
// The whole-file scrambler. A file image becomes a grid: the payload size,
// a block built from the key text, the payload and filler up to a whole
// grid. Four keyed passes rotate its columns and rows. It is a rearrangement,
// not a cipher: every byte of the plain image stands unchanged somewhere in
// the scrambled one. The stored key block tells a reader whether the file is
// of the kind (and from the scenario) it expects.
//
// Every pass seeds the shared generator of Random.h and draws from it; after
// scrambling or unscrambling, the generator continues from the last pass.
// CFileStream::SaveScrambled and CFileStream::Unscramble are the users; the
// grid-level functions are exposed for tools and tests.

#include <cstdint>
#include <vector>

#include "foundation/core/ScramblerConstants.h"

namespace scrambler {

using Image = std::vector<unsigned char>;

struct GridShape {
  int rows = 0;
  int columns = 0;
};

// The grid of a plain image with a payload of payloadSize bytes: columns =
// floor(sqrt(260 + P)), rows = ceil((260 + P) / columns). False when the grid
// would not fit a signed 32-bit size.
bool GridForPayload(std::int64_t payloadSize, GridShape* shape);
// The grid of a scrambled image of imageSize bytes; false when the image is
// shorter than the header or its size is not a whole grid.
bool GridForImage(std::int64_t imageSize, GridShape* shape);

// The key block as built: the key's bytes up to its NUL (at most 256; a null
// key is the empty text), then the key-block filler; kKeyBlockBuildSize bytes,
// of which the first kKeyBlockSize are stored.
Image BuildKeyBlock(const char* key);

// The plain image, rows * columns bytes: the size word, the stored key block,
// the payload and the grid filler. False when the grid would be too large.
bool BuildPlainImage(const unsigned char* payload, int payloadSize, const char* key, Image* image, GridShape* shape);

// The four passes on a whole grid, in place, and their undoing.
void ScrambleGrid(Image& grid, GridShape shape, const char* key);
void UnscrambleGrid(Image& grid, GridShape shape, const char* key);

// Plain payload to scrambled file image.
bool Scramble(const unsigned char* payload, int payloadSize, const char* key, Image* scrambled);
// Scrambled file image back to its payload. False, before any pass, when the
// size is not a whole grid; false after the passes when the key block differs
// from the key's or the stored size exceeds the bytes behind the header.
bool Unscramble(const unsigned char* image, int imageSize, const char* key, Image* payload);

}  // namespace scrambler
