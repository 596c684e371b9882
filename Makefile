# The two set-up commands of the README are `make demo` and `make test`; both install what the
# project needs first. Everything is built with CMake presets into build/.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
DEMO_PORT ?= 2000

.PHONY: all deps build debug asan test demo bench fuzz format clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 300 --repeat until-pass:2

demo: build
	bash scripts/run-demo build $(DEMO_PORT)

bench: build
	bash scripts/run-benchmarks build

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
