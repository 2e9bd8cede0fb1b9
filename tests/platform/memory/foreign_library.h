#pragma once

// A shared library outside ours, for the own heap's tests (foreign_library.cpp).
#include <cstddef>
#include <string>

namespace foreign {

void* Allocate(size_t bytes);
void Free(void* memory);
// A string of `length` characters grown here, through the standard library's out-of-line code.
std::string GrownString(size_t length);
// The address of code in this library, to count it as ours.
const void* CodeAddress();

}  // namespace foreign
