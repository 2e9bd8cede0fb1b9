# The two commands: `make run` plays the game, `make test` passes the tests.
JOBS ?= $(shell nproc)

.PHONY: run test bench build build-asan bootstrap clean format check-layers

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

build-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# A window where there is a display; the headless demo otherwise.
run: build
	@scripts/run-game

# The layering of the source tree: platform/core stands alone, platform/ knows no game code.
check-layers:
	@scripts/check-layers

test: check-layers build build-asan
	ctest --preset dev -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

bench: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target frame_bench physics_bench figures_bench runner_bench
	build/release/bench/frame_bench
	build/release/bench/physics_bench
	build/release/bench/figures_bench
	build/release/bench/runner_bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
