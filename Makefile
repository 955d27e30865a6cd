# Thin wrapper over CMake and CTest. `make` builds, `make test` runs the suite,
# `make run` starts the control panel on the bundled example.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@scripts/install-deps

configure:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@if [ -x $(BUILD)/app/korvan ]; then \
	  cd examples && ../$(BUILD)/app/korvan; \
	else \
	  echo "The control panel is not built yet: build/app/korvan does not exist."; \
	fi

bench: deps
	@$(MAKE) --no-print-directory build
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD)
