#pragma once
// Folder paths of the program.

#include <cstddef>

// Cuts the path after its last separator, in place. Walks back one character
// at a time, Shift-JIS aware, so the second byte of a double-byte character is
// never taken for a '\'. Both '\' and '/' count as separators. The walk never
// looks at the first byte, so a bare file name keeps its first byte.
void StripFileName(char* path);

// The program's folder with a trailing separator; at most size - 1 bytes.
void GetExeDirectory(char* buffer, std::size_t size = 1024);
