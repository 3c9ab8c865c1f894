# Quick start: `make play` runs the game headless, `make test` runs the test suite.
PRESET ?= dev
BUILD_DIR := build/$(PRESET)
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

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: PRESET = release
bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
