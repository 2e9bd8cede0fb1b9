# The two commands: `make run` plays the game, `make test` passes the tests.
JOBS ?= $(shell nproc)

.PHONY: run test bench bench-window bench-instructions bench-first-frame build build-asan build-clang bootstrap clean format check-format check-layers soak fuzz web serve-web bench-web test-web

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

build-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# Phones build with clang: the code must compile with it as well as with GCC.
build-clang: bootstrap
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)

# A window where there is a display; the headless demo otherwise. Builds the game alone, not
# the tests.
run: bootstrap
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target brackenfall
	@scripts/run-game

# The game as a web page in build/web (Debian's Emscripten; Bullet built once for it).
web: bootstrap
	@JOBS=$(JOBS) scripts/build-web

# Serves build/web on 127.0.0.1:$(PORT) (HOST=0.0.0.0 lets a phone on the same network in).
PORT ?= 8080
serve-web: web
	@PORT=$(PORT) scripts/serve-web

# The page in headless Chromium against the headless runner (tests/web).
test-web: web build
	@/usr/bin/python3 tests/web/browser_test.py

# The page's size, first frame, speed against native, frame times and heap (scripts/bench-web).
bench-web: bootstrap
	@JOBS=$(JOBS) WEB_TARGETS=brackenfall_headless_page scripts/build-web
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target brackenfall
	@/usr/bin/python3 scripts/bench-web

# The layering of the source tree: the platform's rooms, the game's tiers, no challenge
# including another's.
check-layers:
	@scripts/check-layers

# Every C++ file as clang-format writes it (`make format` mends).
check-format: bootstrap
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# The sanitized suite leaves the driver's shader cache off: after some runs that read the user's
# cache, LeakSanitizer's check at exit crashes reading the driver's thread-local blocks (a test
# that passed then fails with "Tracer caught signal 11"), and so depends on what other runs left.
test: check-layers check-format build build-asan build-clang web
	ctest --preset dev -j $(JOBS)
	MESA_SHADER_CACHE_DISABLE=true ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)
	ctest --preset clang -j $(JOBS)
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_TEST_SECONDS)
	@/usr/bin/python3 tests/web/browser_test.py

# Each parser of outside input under libFuzzer for FUZZ_SECONDS (make test: FUZZ_TEST_SECONDS).
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 5
fuzz: bootstrap
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

# The random QA bot over many seeds and challenges with ad and network faults; `make test`
# runs a short one.
SOAK_RUNS ?= 40
SOAK_CHALLENGES ?= 200
soak: build
	BF_SOAK_RUNS=$(SOAK_RUNS) BF_SOAK_CHALLENGES=$(SOAK_CHALLENGES) \
	  build/dev/tests/bot_test --gtest_filter='SoakTest.*'

bench: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target frame_bench physics_bench figures_bench \
	  course_bench runner_bench audio_bench played_bench brackenfall stand_ins
	build/release/bench/frame_bench
	build/release/bench/physics_bench
	build/release/bench/figures_bench
	build/release/bench/course_bench
	build/release/bench/runner_bench
	build/release/bench/audio_bench
	build/release/bench/played_bench
	@scripts/bench-headless

# Frames in the window on a software renderer with two rasteriser threads (scripts/bench-window).
bench-window: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target brackenfall stand_ins scene_passes_bench
	@scripts/bench-window
	LP_NUM_THREADS=2 build/release/bench/scene_passes_bench

# Instructions a frame of the offscreen scene passes, counted by valgrind
# (scripts/frame-instructions).
bench-instructions: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target scene_passes_bench
	@scripts/frame-instructions

# Launch to the first frame shown, with a warm shader cache (scripts/bench-first-frame).
bench-first-frame: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target brackenfall
	@scripts/bench-first-frame

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
