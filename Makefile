# Thin wrapper over CMake presets; see README.md.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap configure build test run bench asan fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

run: build
	scripts/run-local

bench: configure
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
