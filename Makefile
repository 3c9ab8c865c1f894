# Quick start: `make play` runs the game headless, `make test` runs the test suite.
PRESET ?= dev
# Expanded where it is used, so a preset set for one target (bench) reaches its build directory too.
BUILD_DIR = build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
PLAY_ARGS ?=

.PHONY: setup configure build play test bench clean

setup:
	@./scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./$(BUILD_DIR)/src/main/arclane $(PLAY_ARGS)

# ctest runs each test in a process of its own; the whole-program runs (every test program in one process,
# shuffled, three seeds) catch a test that leaves state behind for the next.
test: build
	ctest --preset $(PRESET) -j $(JOBS)
	./scripts/whole-tests.sh $(BUILD_DIR) $(JOBS)

bench: PRESET = release
bench: build
	@set -e; ran=0; for b in $(BUILD_DIR)/bench/bench_*; do \
	  if [ -x "$$b" ]; then "$$b"; ran=1; fi; done; \
	  [ $$ran = 1 ] || { echo "no benchmark programs in $(BUILD_DIR)/bench" >&2; exit 1; }

clean:
	rm -rf build
