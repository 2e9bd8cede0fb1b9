#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/openal_sink.h"
#include "platform/runner/frame_pacer.h"
#include "platform/web/web_input.h"

namespace bf {

class CommandTable;
class Engine;
class FrameRenderer;
class Runtime;
class CanvasTextRasteriser;

struct WebSettings {
  // Step exactly 1 / fps a frame instead of the animation frames' real time, and listen to the
  // script only, so the page's trace equals the headless one of the same script and seed.
  bool fixedClock = false;
  int fps = 60;
  // One line of frame figures and the heap's peak on the console when the run ends.
  bool stats = false;
  // The drawing buffer's pixels per CSS pixel at most: a phone of ratio 3 or 4 would fill
  // 9 to 16 times the pixels of a ratio of 1 for little to see.
  double maxPixelRatio = 2;
  // --mute: no sound device is opened.
  bool mute = false;
  // Called once, at the first tap or click, just before the sound device opens: the sounds'
  // samples are made then, on the page's only thread, so the first frame does not wait for them.
  std::function<void()> prepareSound;
};

// The web page's front end: a WebGL 2 context on the page's canvas, drawn by the shared GL
// renderer at the device's pixel ratio (capped), the touches and the mouse as the engine's
// fingers, the page going hidden as the application's pause and its focus as the
// application's focus. It paces the runner's frames, which the browser's animation frames
// step, so scripts and traces work as they do headless.
class WebDriver : public FramePacer {
 public:
  WebDriver(WebSettings settings, std::ostream& out, std::ostream& err);
  ~WebDriver() override;
  WebDriver(const WebDriver&) = delete;
  WebDriver& operator=(const WebDriver&) = delete;

  // Makes the WebGL 2 context and the renderer. False after one message on `err`.
  bool Open();
  // `screenshot PATH`: the frame as PNG, saved as a download named after the path's last part
  // and kept on the page as Module.bfScreenshots[PATH] (a data URL).
  void RegisterCommands(CommandTable& commands);

  void Start(Runtime& runtime) override;
  std::optional<double> NextFrame(int64_t frame) override;
  void FinishFrame(Engine& engine) override;
  void Stop(Engine& engine) override;

  // Browser events, from the callbacks.
  WebInput* Input() { return input_ ? &*input_ : nullptr; }
  void SetHidden(bool hidden);
  void SetFocused(bool focused);
  // A tap or a click: browsers let a page's audio start only inside one, so the sound device
  // is opened at the first (where there is none, the page stays silent).
  void OnGesture();
  bool FixedClock() const { return settings_.fixedClock; }

 private:
  // Matches the drawing buffer to the canvas's CSS box and the pixel ratio.
  void FollowCanvasSize();
  // Draws the engine's current state and saves it as PNG. A problem, or empty.
  std::string Screenshot(Engine& engine, const std::string& path);

  WebSettings settings_;
  std::ostream& out_;
  std::ostream& err_;
  int context_ = 0;
  std::unique_ptr<CanvasTextRasteriser> text_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::optional<WebInput> input_;
  OpenAlSink sound_;
  bool soundTried_ = false;
  Runtime* runtime_ = nullptr;
  Engine* engine_ = nullptr;
  int drawWidth_ = 0, drawHeight_ = 0;
  double startMs_ = 0;
  double lastMs_ = 0;
  double frameStartMs_ = 0;
  double now_ = 0;
  bool hidden_ = false;
  bool focused_ = true;
  // --stats: each frame's work in milliseconds, when the first was shown, the heap's peak.
  std::vector<float> frameMs_;
  double firstShownMs_ = -1;
  size_t heapPeak_ = 0;
};

}  // namespace bf
