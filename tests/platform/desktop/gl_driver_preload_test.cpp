/*
 * Checks the preload of the GL driver at three depths: the plan worked out from environment
 * variables, the files a real preload reports from Wait, and the start of the driver that follows
 * on its worker. Settings come in through a lookup over a map, so each case spells out the
 * variables it depends on. Tests that need Mesa skip where its vendor library cannot be opened,
 * and the last one also skips where no warm-up can succeed.
 */
#include "platform/desktop/gl_driver_preload.h"

#include "platform/desktop/gl_driver_warmup.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bf {
namespace {

using Step = GlDriverPreload::Step;
using Vars = std::map<std::string, std::string>;

// The lambda holds its own copy of the map, so the temporary maps passed below may die before the
// lookup is called. A name that is not in the map reads as an empty string, the same as one set to
// nothing.
EnvLookup From(const Vars& vars) {
  return [vars](const char* name) {
    auto it = vars.find(name);
    return it == vars.end() ? std::string() : it->second;
  };
}

TEST(GlDriverPreloadTest, PlansWhatTheWindowWouldLoadUnderEachSetting) {
  const Step egl{{"libEGL.so.1"}}, eglMesa{{"libEGL_mesa.so.0"}};
  const Step gl{{"libGL.so.1"}}, mesa{{"libGLX_mesa.so.0"}};
  // The flag goes with a path relative to the directory of the vendor library loaded before it.
  // Steps built from LIBGL_DRIVERS_PATH carry full paths and leave it off.
  const Step swrast{{"dri/swrast_dri.so"}, true};
  const std::pair<std::string, std::string> x{"DISPLAY", ":1"};
  const std::pair<std::string, std::string> glx{"SDL_VIDEO_X11_FORCE_EGL", "0"};
  const std::pair<std::string, std::string> eglAsked{"SDL_VIDEO_X11_FORCE_EGL", "1"};
  struct Case {
    const char* what;
    Vars vars;
    std::vector<Step> plan;
  };
  // Steps are listed in load order, and one step may name several files. "/a::/b/dri:" splits into
  // /a, an empty entry, /b/dri and another empty entry, which leaves two files in a single step.
  // With ":" alone no entry is left, so the driver step drops out of the plan.
  const Case cases[] = {
      {"an X display draws through GLX", {x}, {gl, mesa, swrast}},
      {"no display", {}, {}},
      {"a Wayland display is preferred", {x, {"WAYLAND_DISPLAY", "w-0"}}, {}},
      {"another video driver", {x, {"SDL_VIDEODRIVER", "wayland"}}, {}},
      {"X named", {{"WAYLAND_DISPLAY", "w-0"}, {"SDL_VIDEODRIVER", "x11"}}, {gl, mesa, swrast}},
      {"EGL asked for", {x, eglAsked}, {egl, eglMesa, swrast}},
      {"EGL asked for by a word", {x, {"SDL_VIDEO_X11_FORCE_EGL", "True"}}, {egl, eglMesa, swrast}},
      {"an EGL library named for the window",
       {x, eglAsked, {"SDL_VIDEO_EGL_DRIVER", "/opt/gl/libEGL.so"}},
       {{{"/opt/gl/libEGL.so"}}, eglMesa, swrast}},
      {"EGL vendors named by their files",
       {x, eglAsked, {"__EGL_VENDOR_LIBRARY_FILENAMES", "/v.json"}},
       {egl}},
      {"EGL turned off", {x, glx}, {gl, mesa, swrast}},
      {"EGL turned off by a word", {x, {"SDL_VIDEO_X11_FORCE_EGL", "False"}}, {gl, mesa, swrast}},
      {"a GL library named for the window",
       {x, glx, {"SDL_OPENGL_LIBRARY", "/opt/gl/libGL.so"}},
       {{{"/opt/gl/libGL.so"}}, mesa, swrast}},
      {"another vendor loads no Mesa driver",
       {x, glx, {"__GLX_VENDOR_LIBRARY_NAME", "nvidia"}},
       {gl, {{"libGLX_nvidia.so.0"}}}},
      {"Mesa named", {x, glx, {"__GLX_VENDOR_LIBRARY_NAME", "mesa"}}, {gl, mesa, swrast}},
      {"a driver chosen",
       {x, {"MESA_LOADER_DRIVER_OVERRIDE", "zink"}},
       {gl, mesa, {{"dri/zink_dri.so"}, true}}},
      {"driver directories, empty entries skipped",
       {x, glx, {"LIBGL_DRIVERS_PATH", "/a::/b/dri:"}},
       {gl, mesa, {{"/a/swrast_dri.so", "/b/dri/swrast_dri.so"}}}},
      {"driver directories all empty", {x, {"LIBGL_DRIVERS_PATH", ":"}}, {gl, mesa}},
  };
  // Whole plans are compared, so an extra, missing or swapped step fails the row.
  for (const Case& c : cases)
    EXPECT_EQ(GlDriverPreload::Plan(From(c.vars)), c.plan) << c.what;
}

TEST(GlDriverPreloadTest, MissingFilesAreSkippedAndTheRestStillLoad) {
  // The GL library and the driver directory point at paths that do not exist, while the vendor
  // library is left to the loader's search. Wait may therefore return nothing or that one library,
  // and both pass.
  GlDriverPreload preload(From({{"DISPLAY", ":1"},
                                {"SDL_VIDEO_X11_FORCE_EGL", "0"},
                                {"SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1"},
                                {"__GLX_VENDOR_LIBRARY_NAME", "mesa"},
                                {"LIBGL_DRIVERS_PATH", "/nonexistent"}}));
  // The vendor's library may be on this machine; nothing else is.
  for (const std::string& file : preload.Wait())
    EXPECT_NE(file.find("libGLX_mesa"), std::string::npos) << file;
}

TEST(GlDriverPreloadTest, FindsTheDriverInTheDirectoryBesideItsVendorsLibrary) {
  void* vendor = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!vendor) GTEST_SKIP() << "this machine has no Mesa GL vendor library";
  GlDriverPreload preload(From({{"DISPLAY", ":1"}, {"SDL_VIDEO_X11_FORCE_EGL", "0"}}));
  const std::vector<std::string>& loaded = preload.Wait();
  // Asserted because the lines below index the first two entries.
  ASSERT_GE(loaded.size(), 2u);
  EXPECT_NE(loaded[0].find("libGL.so.1"), std::string::npos) << loaded[0];
  EXPECT_NE(loaded[1].find("libGLX_mesa.so.0"), std::string::npos) << loaded[1];
  // The swrast driver may be absent even where the vendor library is present, so a third file is
  // optional.
  if (loaded.size() == 3) {
    // Cutting at the last slash turns /usr/lib/x/libGLX_mesa.so.0 into /usr/lib/x, so the driver
    // must come from /usr/lib/x/dri.
    std::string dir = loaded[1].substr(0, loaded[1].rfind('/'));
    EXPECT_EQ(loaded[2], dir + "/dri/swrast_dri.so");
  }
}

// The warm-up lives and dies on one thread. Joining before the return keeps the captured reference
// valid and makes the result visible here.
bool WarmOnAWorker() {
  bool warm = false;
  std::thread([&warm] {
    GlDriverWarmup warmup;
    warm = warmup.Warm();
  }).join();
  return warm;
}

// Once the driver is loaded, the worker starts it (Wait does not wait for that) and lets go of
// all it started when the preload goes, the driver staying loaded: another start, as a later
// window's would be, starts it again and compiles.
TEST(GlDriverPreloadTest, StartsTheDriverItLoadedAndLetsGoOfItAtTheEnd) {
  void* vendor = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!vendor) GTEST_SKIP() << "this machine has no Mesa GL vendor library";
  {
    // Wait can return before the driver has been started, so the scope closes first: the check
    // after it counts on the preload's end having seen the worker through.
    GlDriverPreload preload(From({{"DISPLAY", ":1"}, {"SDL_VIDEO_X11_FORCE_EGL", "0"}}));
    preload.Wait();
  }
  // Nothing else in this process opens EGL's vendor library before the warm-ups below.
  bool started = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr;
  // This warm-up opens the EGL library itself, so started has to be read before it. Its result
  // also tells whether the machine can start the driver at all; only if it can does a false
  // started count as a failure.
  if (!WarmOnAWorker()) GTEST_SKIP() << "this machine has no surfaceless EGL display";
  EXPECT_TRUE(started) << "the preload loaded the driver but did not start it";
  EXPECT_TRUE(WarmOnAWorker());
}

}  // namespace
}  // namespace bf
