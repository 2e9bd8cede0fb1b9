/*
 * Moves pictures between PNG files and memory through libpng's simplified API, as RGBA with 8 bits
 * a channel in both directions.
 */
#include "platform/desktop/png_file.h"

#include <png.h>

namespace bf {

std::optional<Picture> ReadPng(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  // The size is known once the header is read, so the pixels are allocated between the two libpng
  // calls.
  Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 tells libpng the rows are packed without gaps.
  if (!png_image_finish_read(&image, nullptr, picture.Pixels().data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

bool WritePng(const std::string& path, const Picture& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.Pixels().data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  return true;
}

}  // namespace bf
