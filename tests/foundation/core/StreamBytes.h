#pragma once
// Streams over bytes for record tests: what a Save writes, as bytes, and a
// read stream over given bytes.

#include <functional>
#include <string>
#include <vector>

#include "foundation/core/FileStream.h"
#include "support/TempDir.h"

using Bytes = std::vector<unsigned char>;

// The bytes that save writes into a fresh stream; fails the test when save
// reports failure.
Bytes SavedBytes(const TempDir& dir, const std::function<bool(CFileStream&)>& save);

// Opens stream for reading over the bytes (through a file in dir).
void OpenOver(const TempDir& dir, const Bytes& bytes, CFileStream& stream);

// Little-endian words, for writing expected layouts by hand.
void PutWord(Bytes& bytes, std::int32_t value);
