# The two set-up commands of the README are `make demo` and `make test`; both install what the
# project needs first. Everything is built with CMake presets into build/.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# 0: the demo server picks a free port and the client is told which.
DEMO_PORT ?= 0
# make install PREFIX=/usr DESTDIR=/tmp/stage: where the files go, and a staging root above it.
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps test-deps build debug asan test demo bench fuzz soak format clean install deb

all: build

# Running and building need the first two groups of packages; the tests and fuzzers all three.
deps:
	@bash scripts/install-deps --runtime --build

test-deps:
	@bash scripts/install-deps --runtime --build --test

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan: test-deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 300

# The display is checked before anything is built.
demo:
	@bash scripts/run-demo --check-display
	@$(MAKE) --no-print-directory build
	bash scripts/run-demo build $(DEMO_PORT)

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# The Debian packages varnholt, varnholt-server and varnholt-data, made by CPack from the
# release build into build/packages (dependencies from dpkg-shlibdeps; lintian when there).
deb: build
	rm -rf build/packages
	cd build && cpack -G DEB -B packages
	rm -rf build/packages/_CPack_Packages
	@if command -v lintian > /dev/null; then lintian --fail-on error build/packages/*.deb; fi
	@ls build/packages/*.deb

bench: build
	bash scripts/run-benchmarks build

# The client on the local world server under full traffic, memory sampled (SOAK_SECONDS, 600).
soak: build
	build/soak/varnholt-soak

fuzz: test-deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
