/*
 * Measures and draws text on one shared 2D context and returns a byte of coverage per pixel.
 * Rasterise needs two steps because the size is known only after the first: bf_text_draw reports
 * width and height and leaves its pixels on the module, then bf_text_take copies their alpha into
 * the resized buffer and drops them. Drawing begins with the measuring function, which also
 * creates the context.
 */
#include "platform/web/canvas_text_rasteriser.h"

#include <emscripten/emscripten.h>

#include <string>

// clang-format off
// The canvas and its context live on the module, made at the first use. Lines are a font's
// ascent plus descent apart, the first baseline an ascent down.
EM_JS(int, bf_text_widest, (const char* text, int size, int bold), {
  if (!Module['bfText']) {
    // The canvas is not attached to the document; willReadFrequently suits it to the getImageData
    // call after each drawing.
    const canvas = document.createElement('canvas');
    Module['bfText'] = canvas.getContext('2d', {willReadFrequently: true});
  }
  const g = Module['bfText'];
  g.font = (bold ? 'bold ' : "") + size + 'px BrackenfallSans';
  let widest = 0;
  for (const line of UTF8ToString(text).split('\n'))
    if (line.length) widest = Math.max(widest, Math.ceil(g.measureText(line).width));
  return widest;
});

// Draws the text and keeps its pixels for bf_text_take; 0 when there is nothing to draw.
EM_JS(int, bf_text_draw, (const char* text, int size, int bold, int align, int* outWidth, int* outHeight), {
  const widest = bf_text_widest(text, size, bold);
  const g = Module['bfText'];
  const font = (bold ? 'bold ' : "") + size + 'px BrackenfallSans';
  const lines = UTF8ToString(text).split('\n');
  const metrics = g.measureText('Mg');
  const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
  const lineHeight = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
  const width = widest;
  const height = lineHeight * lines.length;
  if (width <= 0 || height <= 0) return 0;
  g.canvas.width = width;
  g.canvas.height = height;
  g.font = font;
  g.fillStyle = '#ffffff';
  g.textBaseline = 'alphabetic';
  lines.forEach((line, i) => {
    const w = g.measureText(line).width;
    const x = align === 0 ? 0 : align === 2 ? width - w : (width - w) / 2;
    g.fillText(line, x, i * lineHeight + ascent);
  });
  Module['bfTextPixels'] = g.getImageData(0, 0, width, height).data;
  HEAP32[outWidth >> 2] = width;
  HEAP32[outHeight >> 2] = height;
  return 1;
});

// Pixels are four bytes each with alpha last, so pixel 2 is read from byte 11. The output must
// hold width times height bytes.
EM_JS(void, bf_text_take, (unsigned char* out), {
  const pixels = Module['bfTextPixels'];
  for (let i = 0, n = pixels.length >> 2; i < n; ++i) HEAPU8[out + i] = pixels[i * 4 + 3];
  Module['bfTextPixels'] = null;
});
// clang-format on

namespace bf {

int CanvasTextRasteriser::WidestLine(std::string_view text, int pixelSize, bool bold) {
  // The member gives the script a null-terminated copy and lets later calls reuse its capacity.
  text_.assign(text);
  return bf_text_widest(text_.c_str(), pixelSize, bold ? 1 : 0);
}

bool CanvasTextRasteriser::Rasterise(std::string_view text, int pixelSize, bool bold,
                                     TextAlign align, TextCoverage& out) {
  text_.assign(text);
  int width = 0, height = 0;
  // These numbers match the tests in bf_text_draw: 0 starts a line at the left edge, 2 ends it at
  // the right, and 1 centres it.
  int alignment = align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
  if (!bf_text_draw(text_.c_str(), pixelSize, bold ? 1 : 0, alignment, &width, &height))
    return false;
  // Written only after a successful drawing, so a false return leaves out as it was.
  out.width = width;
  out.height = height;
  out.alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  bf_text_take(out.alpha.data());
  return true;
}

}  // namespace bf
