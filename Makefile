# Thin wrapper over CMake and CTest.
#   make          build into build/
#   make run      start the control panel on the bundled example
#   make test     the whole suite: unit tests, a short run of every fuzz
#                 target, and the unit tests again under AddressSanitizer and
#                 UndefinedBehaviorSanitizer
#   make check    the unit tests only (quick, for development)
#   make bench    the benchmarks
#   make bench-compare  the cycle and panel benchmarks, then Korvan against
#                 DEAP, NLopt and CMA-ES (installs python3-deap,
#                 python3-cmaes and libnlopt-dev): evaluations per second and
#                 time to target
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)

.PHONY: all deps build check sanitize fuzz test run bench bench-compare clean

all: build

deps:
	@scripts/install-deps

build:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize:
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON -DKORVAN_BENCH=OFF > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz:
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

test: deps
	@$(MAKE) --no-print-directory check
	@$(MAKE) --no-print-directory fuzz
	@$(MAKE) --no-print-directory sanitize

run: deps build
	@if [ -x $(BUILD)/panel/korvan ]; then \
	  cd examples && ../$(BUILD)/panel/korvan; \
	else \
	  echo "The control panel is not built yet: $(BUILD)/panel/korvan does not exist."; \
	fi

bench: deps build
	@for b in $(BUILD)/bench/*/bench_*; do if [ -x "$$b" ]; then "$$b" || exit 1; fi; done

bench-compare:
	@scripts/install-deps --compare
	@$(MAKE) --no-print-directory build
	@for b in $(BUILD)/bench/run/bench_cycle $(BUILD)/bench/panel/bench_panel; do \
	  if [ -x "$$b" ]; then "$$b" || exit 1; fi; done
	@/usr/bin/python3 bench/compare_deap.py --build $(BUILD)
	@/usr/bin/python3 bench/compare/time_to_target.py --build $(BUILD)

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
