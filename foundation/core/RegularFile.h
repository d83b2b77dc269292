#pragma once
// Opening a file to read, shared by the stream that reads a file whole and
// the readers that take a file in pieces.
#include <cstdio>

// Opens path to read, or null. The open does not wait (a FIFO would hold it
// until someone writes to it, forever for a file named like a save), and
// anything but a regular file is refused as unopenable: it has no size to
// read and may never end.
std::FILE* OpenRegularFile(const char* path);

// The size of an open file, the position put back at its start; -1 when it
// cannot be taken or is beyond what a signed 32-bit size holds.
long FileSize(std::FILE* f);
