#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace bf {

// What ReadWholeFile returns, besides an errno, for a path that names something other than a
// regular file (a FIFO, a device, a socket): reading one could block for ever or never end.
inline constexpr int kNotARegularFile = -1;

// Reads the whole file at `path` into `out`, at most `maxBytes` of it. Returns 0, or the errno
// of the call that failed: a directory fails (EISDIR) instead of reading as an empty text, a
// file past `maxBytes` with EFBIG, anything else that is not a regular file with
// kNotARegularFile, without waiting for a writer.
int ReadWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// The checks ReadWholeFile makes before it reads, for a file that a library opens by its path:
// 0 when `path` is a regular file of at most `maxBytes` that can be opened, else the same error.
int CheckReadableFile(const std::string& path, std::size_t maxBytes);

// Reads `in` to its end into `out`, at most `maxBytes` of it: EFBIG past that, EIO when the
// stream fails, else 0.
int ReadWholeStream(std::istream& in, std::string& out, std::size_t maxBytes);

// The words for an error ReadWholeFile returned ("Is a directory"), with the limit it was
// given for EFBIG.
std::string ErrorText(int err, std::size_t maxBytes = 0);

}  // namespace bf
