#include "platform/web/web_driver.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/gl/frame_renderer.h"
#include "platform/runner/command_table.h"
#include "platform/runtime/runtime.h"
#include "platform/web/canvas_text_rasteriser.h"

// clang-format off
// The canvas's top-left corner in the page's client coordinates, for events that come from
// the window rather than the canvas.
EM_JS(void, bf_canvas_origin, (double* left, double* top), {
  const rect = document.getElementById('canvas').getBoundingClientRect();
  HEAPF64[left >> 3] = rect.left;
  HEAPF64[top >> 3] = rect.top;
});
// The audio context the sound device plays through, kept on the module where the page (and
// its test) can see whether the browser let it run.
EM_JS(void, bf_keep_audio_context, (), {
  Module['bfAudioContext'] = AL.currentCtx ? AL.currentCtx.audioCtx : null;
});
// A screenshot: the frame's pixels (rows from the top, RGBA) made a PNG by the browser, kept on
// the module by its path (Module.bfScreenshots, as a data URL) and saved as a download named
// after the path's last part, the one file a page can write.
EM_JS(void, bf_save_screenshot, (const char* path, const unsigned char* pixels, int width, int height), {
  const name = UTF8ToString(path);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
  context.putImageData(image, 0, 0);
  const url = canvas.toDataURL('image/png');
  if (!Module['bfScreenshots']) Module['bfScreenshots'] = {};
  Module['bfScreenshots'][name] = url;
  const link = document.createElement('a');
  link.href = url;
  link.download = name.split('/').pop();
  document.body.appendChild(link);
  link.click();
  link.remove();
});
// clang-format on

namespace bf {

namespace {

constexpr const char* kCanvas = "#canvas";
// A stall (a tab in the background, a debugger) must not arrive as one enormous frame.
constexpr double kLongestFrame = 0.1;

struct CanvasOrigin {
  double left = 0, top = 0;
};

CanvasOrigin Origin() {
  CanvasOrigin o;
  bf_canvas_origin(&o.left, &o.top);
  return o;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* driver = static_cast<WebDriver*>(data);
  // A touch's end, not its start, is what lets the page's audio begin.
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) driver->OnGesture();
  WebInput* input = driver->Input();
  if (!input || driver->FixedClock()) return EM_TRUE;
  CanvasOrigin o = Origin();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    auto x = static_cast<float>(static_cast<double>(t.clientX) - o.left);
    auto y = static_cast<float>(static_cast<double>(t.clientY) - o.top);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
      input->TouchStart(t.identifier, x, y);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
      input->TouchMove(t.identifier, x, y);
    else
      input->TouchEnd(t.identifier, x, y);
  }
  // Taken: no scroll, zoom or made-up mouse events follow.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* driver = static_cast<WebDriver*>(data);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) driver->OnGesture();
  WebInput* input = driver->Input();
  if (!input || driver->FixedClock()) return EM_FALSE;
  CanvasOrigin o = Origin();
  auto x = static_cast<float>(static_cast<double>(e->clientX) - o.left);
  auto y = static_cast<float>(static_cast<double>(e->clientY) - o.top);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != 0) return EM_FALSE;
      input->MouseDown(x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      input->MouseMove(x, y, (e->buttons & 1) != 0);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button == 0) input->MouseUp(x, y);
      return EM_FALSE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  static_cast<WebDriver*>(data)->SetHidden(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
  static_cast<WebDriver*>(data)->SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

}  // namespace

WebDriver::WebDriver(WebSettings settings, std::ostream& out, std::ostream& err)
    : settings_(settings), out_(out), err_(err) {}

WebDriver::~WebDriver() {
  emscripten_html5_remove_all_event_listeners();
  sound_.Close();
  renderer_.reset();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebDriver::Open() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  // Frames that would look the same are not drawn again: what is on screen must stay.
  attributes.preserveDrawingBuffer = EM_TRUE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    err_ << "brackenfall: this browser gives the page no WebGL 2 context\n";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  text_ = std::make_unique<CanvasTextRasteriser>();
  renderer_ = std::make_unique<FrameRenderer>();
  std::string error;
  if (!renderer_->Init(*text_, "", nullptr, error)) {
    err_ << "brackenfall: " << error << "\n";
    return false;
  }
  return true;
}

void WebDriver::RegisterCommands(CommandTable& commands) {
  commands.Register(
      {"screenshot", {TextArg("PATH")}, [this](CommandContext& c, const ScriptLine& line) {
         return Screenshot(c.engine, line.args[0].text);
       }});
}

std::string WebDriver::Screenshot(Engine& engine, const std::string& path) {
  if (!renderer_ || drawWidth_ <= 0 || drawHeight_ <= 0)
    return "screenshot: the page has no frame to save yet";
  renderer_->DrawToRead(engine, drawWidth_, drawHeight_);
  Picture frame = renderer_->ReadPixels(drawWidth_, drawHeight_);
  bf_save_screenshot(path.c_str(), frame.Pixels().data(), frame.Width(), frame.Height());
  engine.Log("screenshot " + path + " saved");
  return {};
}

void WebDriver::Start(Runtime& runtime) {
  runtime_ = &runtime;
  engine_ = &runtime.GetEngine();
  input_.emplace(engine_->Input());
  FollowCanvasSize();
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
  // Moves and the release are followed outside the canvas too, as a held finger is.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  startMs_ = lastMs_ = emscripten_get_now();
}

std::optional<double> WebDriver::NextFrame(int64_t frame) {
  double nowMs = emscripten_get_now();
  if (frame > 0) now_ += std::min((nowMs - lastMs_) / 1000.0, kLongestFrame);
  lastMs_ = nowMs;
  frameStartMs_ = nowMs;
  FollowCanvasSize();
  if (settings_.fixedClock) return static_cast<double>(frame) / settings_.fps;
  return now_;
}

void WebDriver::FinishFrame(Engine& engine) {
  bool shown = renderer_->DrawToShow(engine, drawWidth_, drawHeight_);
  if (!settings_.stats) return;
  // The frame's whole cost, the drawing included.
  if (shown) glFinish();
  double end = emscripten_get_now();
  frameMs_.push_back(static_cast<float>(end - frameStartMs_));
  if (shown && firstShownMs_ < 0) firstShownMs_ = end;
  struct mallinfo heap = mallinfo();
  heapPeak_ = std::max(heapPeak_, static_cast<size_t>(heap.uordblks));
}

void WebDriver::Stop(Engine&) {
  if (settings_.stats && !frameMs_.empty()) {
    std::vector<float> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
      return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
    };
    char line[320];
    std::snprintf(line, sizeof line,
                  "brackenfall: frames %zu, frame time median %.2f ms, p99 %.2f ms, max %.2f ms; "
                  "first frame shown %.0f ms after the page's start; heap peak %.1f MB of a "
                  "memory of %.1f MB",
                  sorted.size(), static_cast<double>(at(0.5)), static_cast<double>(at(0.99)),
                  static_cast<double>(sorted.back()), firstShownMs_,
                  static_cast<double>(heapPeak_) / 1048576.0,
                  static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0 / 1048576.0);
    out_ << line << "\n";
    out_.flush();
  }
  engine_->Subsystem<AudioSystem>().SetSink(nullptr);
  sound_.Close();
  input_.reset();
  engine_ = nullptr;
  runtime_ = nullptr;
}

void WebDriver::FollowCanvasSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  double ratio = std::min(emscripten_get_device_pixel_ratio(), settings_.maxPixelRatio);
  int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  if (input_)
    input_->SetBoxSize(std::max(1, static_cast<int>(std::lround(cssWidth))),
                       std::max(1, static_cast<int>(std::lround(cssHeight))));
  if (width == drawWidth_ && height == drawHeight_) return;
  drawWidth_ = width;
  drawHeight_ = height;
  emscripten_set_canvas_element_size(kCanvas, width, height);
  // A resized drawing buffer starts cleared.
  if (renderer_) renderer_->Invalidate();
}

void WebDriver::SetHidden(bool hidden) {
  if (!runtime_ || hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden && input_) {
    engine_->Input().CancelAll();
    input_->ReleaseAll();
  }
  // A reproducible run is not paused by the page's visibility; everything else is, as an app
  // sent to the background is.
  if (!settings_.fixedClock) runtime_->Pause(hidden);
}

void WebDriver::OnGesture() {
  if (soundTried_ || !engine_ || settings_.mute) return;
  soundTried_ = true;
  if (settings_.prepareSound) settings_.prepareSound();
  // The device's audio context is made inside the gesture, so the browser lets it run.
  if (!sound_.Open()) return;
  bf_keep_audio_context();
  engine_->Subsystem<AudioSystem>().SetSink(&sound_);
}

void WebDriver::SetFocused(bool focused) {
  if (!runtime_ || focused == focused_ || settings_.fixedClock) return;
  focused_ = focused;
  if (!focused && input_) {
    // A finger held as focus goes will never see its release.
    engine_->Input().CancelAll();
    input_->ReleaseAll();
  }
  runtime_->Focus(focused);
}

}  // namespace bf
