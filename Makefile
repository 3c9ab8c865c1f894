# Quick start: `make play` runs the game headless, `make test` runs the test suite.
PRESET ?= dev
# Expanded where it is used, so a preset set for one target (bench) reaches its build directory too.
BUILD_DIR = build/$(PRESET)
# The smaller of the cores and the available memory / 1.5 GB (scripts/jobs.sh): one job per core runs a
# machine with little memory per core out of it. JOBS=N overrides.
# Taken once, so every step of one run uses the same count.
ifeq ($(origin JOBS),undefined)
JOBS := $(shell ./scripts/jobs.sh)
endif
PLAY_ARGS ?=

.PHONY: setup configure build play test test-asan bench clean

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

# The battle, stage and program tests again under AddressSanitizer and UBSan (the asan preset, whose test
# preset makes every report fail its test). Only their targets are built, to keep the build short and small;
# the battle and stage programs run whole (as above), the program's own runs through ctest.
ASAN_TESTS = battle_core_tests battle_actors_tests stage_tests
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

test-asan: setup
	@cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target arclane $(ASAN_TESTS)
	ctest --preset asan -j $(JOBS) -L '^arclane$$'
	$(ASAN_ENV) ./scripts/whole-tests.sh build/asan $(JOBS) "1 2 3" $(ASAN_TESTS)

bench: PRESET = release
bench: build
	@set -e; ran=0; for b in $(BUILD_DIR)/bench/bench_*; do \
	  if [ -x "$$b" ]; then "$$b"; ran=1; fi; done; \
	  [ $$ran = 1 ] || { echo "no benchmark programs in $(BUILD_DIR)/bench" >&2; exit 1; }

clean:
	rm -rf build
