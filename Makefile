# Thin wrapper over CMake presets; see README.md.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: all bootstrap configure build test run bench asan fuzz install package check-package format format-check clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

# The game, server and tools under PREFIX (DESTDIR is honoured); runs with no build tree after.
install: build
	cmake --install build --prefix $(PREFIX)

# build/package/mossgrove_<version>_amd64.deb
package: build
	cd build && cpack --config CPackConfig.cmake

# The package checked as CI does: unpacked and run, desktop entry, metainfo, lintian, the unit.
check-package: package
	scripts/check-package build

run: build
	scripts/run-local

bench: configure
	@scripts/bootstrap bench
	cmake --build --preset default -j $(JOBS) --target mg_benches
	scripts/run-benchmarks build/bench

asan: bootstrap
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

fuzz: bootstrap
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target mg_fuzzers
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-debug build-asan build-fuzz

# The tree's C++ in the style of .clang-format: `format` rewrites it, `format-check` (CI) only looks.
format: bootstrap
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

format-check: bootstrap
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
