/*
 * Streams vertex data through one buffer whose store size the caller keeps in `capacity`.
 */
#include "platform/gl/gl_stream_upload.h"

#include <algorithm>

namespace bf {

void UploadToBoundArrayBuffer(const void* data, GLsizeiptr bytes, GLsizeiptr& capacity) {
  if (bytes > capacity) {
    // From 100 bytes, a need of 120 makes 200 and a need of 500 makes 500.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

}  // namespace bf
