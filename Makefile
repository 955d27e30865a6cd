# Thin wrapper over CMake and CTest.
#   make          build into build/
#   make run      start the control panel on the bundled example
#   make test     the whole suite: unit tests, the journey on X, a short run
#                 of every fuzz target, the unit tests again under
#                 AddressSanitizer and UndefinedBehaviorSanitizer, and the
#                 run core's thread tests under ThreadSanitizer
#   make tsan     the run core's thread tests (the batch thread of the panel)
#                 under ThreadSanitizer, built with clang
#   make check    the unit tests only (quick, for development)
#   make e2e      a user's journey through korvan on a private X server
#                 (Xvfb), with real input, then the panel's part of it at a
#                 device pixel ratio of 2; screenshots in build/e2e and
#                 build/e2e-2x
#   make screenshots  docs/*.png: every window after a seeded run of a fixed
#                 number of generations on examples/default.cfg, and
#                 docs/iris/*.png after a long run on examples/iris.cfg, as
#                 the README shows them
#   make bench    the benchmarks
#   make bench-compare  the cycle and panel benchmarks, then Korvan against
#                 DEAP, NLopt and CMA-ES (installs python3-deap,
#                 python3-cmaes and libnlopt-dev): evaluations per second and
#                 time to target
# make test, make check and make sanitize build with warnings as errors; a
# plain make keeps the choice the build folder last had (WERROR=ON or
# WERROR=OFF sets it).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
WERROR_FLAG = $(if $(WERROR),-DKORVAN_WERROR=$(WERROR))

.PHONY: all deps build check e2e screenshots sanitize tsan fuzz test run bench bench-compare clean

all: build

deps:
	@scripts/install-deps

build:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(WERROR_FLAG) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

check sanitize tsan: WERROR = ON
# While the suite runs, OpenMP threads that wait for work sleep instead of
# spinning: the tests check results, not speed, and spinning teams of tests
# running side by side slow each other down a hundredfold.
check sanitize tsan: export OMP_WAIT_POLICY = passive
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

e2e: build
	@/usr/bin/python3 tests/e2e/journey.py --build $(BUILD) --out $(BUILD)/e2e
	@/usr/bin/python3 tests/e2e/journey.py --build $(BUILD) --out $(BUILD)/e2e-2x --scale-factor 2

# The pictures take the default choices (colour scale, plot axes) whatever
# the user has chosen in the windows: the snapshots get settings of their own.
SNAPSHOT = rm -rf $(BUILD)/snapshot-settings && QT_QPA_PLATFORM=offscreen \
  XDG_CONFIG_HOME=$(abspath $(BUILD))/snapshot-settings $(BUILD)/tools/korvan-snapshot

screenshots: build
	@$(SNAPSHOT) --config examples/default.cfg --out docs --generations 40 | cut -f 1-3 | grep '^window'
	@mkdir -p docs/iris
	@$(SNAPSHOT) --config examples/iris.cfg --out docs/iris --generations 20000 --plot-axes log,fitted \
	  | cut -f 1-3 | grep '^window'
	@rm -f docs/iris/es-dialog.png docs/iris/network-dialog.png

sanitize:
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON -DKORVAN_BENCH=OFF \
	  $(WERROR_FLAG) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

tsan:
	@CC=clang CXX=clang++ cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_TSAN=ON \
	  -DKORVAN_BENCH=OFF $(WERROR_FLAG) > /dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target run_tests
	@cd tests/run && $(abspath $(TSAN_BUILD))/tests/run/run_tests --gtest_filter='*Batch*:ChildBatchThread*'

fuzz:
	@KORVAN_WERROR=$(or $(WERROR),OFF) scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

test: deps
	@$(MAKE) --no-print-directory check
	@$(MAKE) --no-print-directory e2e
	@$(MAKE) --no-print-directory fuzz WERROR=ON
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory tsan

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
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD)
