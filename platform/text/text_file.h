#pragma once

#include <string>

namespace bf {

// Reads the whole file at `path` into `out`. Returns 0, or the errno of the call that failed:
// a directory fails (EISDIR) instead of reading as an empty text.
int ReadWholeFile(const std::string& path, std::string& out);

// The system's words for an errno ("Is a directory").
std::string ErrorText(int err);

}  // namespace bf
