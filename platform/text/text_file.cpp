#include "platform/text/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace bf {

namespace {

// Opens `path` for reading into `fd` and returns 0, or the error that makes it unfit to read.
int OpenChecked(const std::string& path, std::size_t maxBytes, int& fd) {
  // Non-blocking, so that opening a FIFO with no writer returns at once.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return kNotARegularFile;
  if (static_cast<std::size_t>(info.st_size) > maxBytes) return EFBIG;
  return 0;
}

}  // namespace

int CheckReadableFile(const std::string& path, std::size_t maxBytes) {
  int fd = -1;
  const int err = OpenChecked(path, maxBytes, fd);
  if (fd >= 0) ::close(fd);
  return err;
}

int ReadWholeFile(const std::string& path, std::string& out, std::size_t maxBytes) {
  int fd = -1;
  int err = OpenChecked(path, maxBytes, fd);
  if (fd < 0) return err;
  char buffer[4096];
  while (err == 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      // The file may grow while it is read.
      if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
        err = EFBIG;
        break;
      }
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      err = errno;
    }
  }
  ::close(fd);
  if (err != 0) out.clear();
  return err;
}

int ReadWholeStream(std::istream& in, std::string& out, std::size_t maxBytes) {
  char buffer[4096];
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto n = static_cast<std::size_t>(in.gcount());
    if (out.size() + n > maxBytes) {
      out.clear();
      return EFBIG;
    }
    out.append(buffer, n);
  }
  if (in.bad()) {
    out.clear();
    return EIO;
  }
  return 0;
}

std::string ErrorText(int err, std::size_t maxBytes) {
  if (err == kNotARegularFile) return "not a regular file";
  if (err == EFBIG) return "larger than " + std::to_string(maxBytes) + " bytes";
  return std::generic_category().message(err);
}

}  // namespace bf
