#pragma once
// Fresh memory that is about to be filled whole: the pages are mapped in one
// call instead of one fault each.

#include <cstddef>

// Maps the whole pages of a new block at once, for a writer that is about to
// fill all of it: on a virtual machine a page fault costs more than writing
// the page, and faults taken on several threads at once slow each other.
// Only worth it for a block of many pages; a system without the call leaves
// the pages to their faults.
void PrefaultForWriting(void* memory, std::size_t bytes);
