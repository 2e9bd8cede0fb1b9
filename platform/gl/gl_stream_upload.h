#pragma once

#include <GLES3/gl3.h>

namespace bf {

// Writes `bytes` of `data` to the start of the array buffer bound now. Its store, `capacity`
// bytes, is made anew only when it is too small, and then at least twice as large, so the
// frames of a steady scene write into the store they have.
void UploadToBoundArrayBuffer(const void* data, GLsizeiptr bytes, GLsizeiptr& capacity);

}  // namespace bf
