# Thin wrapper around CMake. `make run` builds and starts the program, `make test` builds
# and runs every test; both install missing Debian packages first. The program is built
# optimized in build/, the tests under the sanitizers in build-test/: two build trees, so
# that neither target ever reconfigures or rebuilds the other's.
BUILD ?= build
TEST_BUILD ?= build-test
PREFIX ?= /usr/local
DESTDIR ?=
RUN_PACKAGES := g++ cmake ninja-build
# crashmail and binkd carry and toss the netmail packet in the tests; crashmail and ifcico
# read the saved nodelist line back; the program runs under GNU screen and the screen
# reader yasr.
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libgmock-dev libvterm-dev \
	pkg-config groff-base crashmail binkd ifcico screen yasr
# Where `make install` puts the two files; `make uninstall` removes the same two.
INSTALLED := $(DESTDIR)$(PREFIX)/bin/zudapp $(DESTDIR)$(PREFIX)/share/man/man1/zudapp.1

.PHONY: run build test test-build pictures install uninstall deps-run deps-test format clean

# The program: -O2, no sanitizers, no tests.
run: build
	./$(BUILD)/zudapp

build: deps-run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUD_SANITIZE=OFF -DZUD_TESTS=OFF
	cmake --build $(BUILD) --target zudapp

# The tests: everything under AddressSanitizer and UndefinedBehaviorSanitizer.
test: test-build
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j 4

test-build: deps-test
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUD_SANITIZE=ON -DZUD_TESTS=ON
	cmake --build $(TEST_BUILD)

# Draws docs/screens/*.svg again from the program's own pages.
pictures: test-build
	./$(TEST_BUILD)/screen_pictures docs/screens

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall:
	rm -f $(INSTALLED)

deps-run:
	@tools/install-deps.sh $(RUN_PACKAGES)

deps-test:
	@tools/install-deps.sh $(TEST_PACKAGES)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD)

# `make bench`: the tables of bytes, times and sizes beside their peers (README, Benchmarks),
# from an optimized build without the sanitizers in its own directory.
BENCH_BUILD ?= build-bench
BENCH_PACKAGES := $(RUN_PACKAGES) libbenchmark-dev libncurses-dev ncurses-bin pkg-config binutils \
	strace

.PHONY: bench
bench:
	@tools/install-deps.sh $(BENCH_PACKAGES)
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUD_SANITIZE=OFF \
	  -DZUD_TESTS=OFF -DZUD_BENCH=ON
	cmake --build $(BENCH_BUILD) --target bench_table
	./$(BENCH_BUILD)/bench/bench_table

# `make deb`: the Debian package in dist/, built as `make run` builds the program, and
# checked by lintian.
DEB_PACKAGES := $(RUN_PACKAGES) build-essential dpkg-dev debhelper lintian

.PHONY: deb
deb:
	@tools/install-deps.sh $(DEB_PACKAGES)
	tools/make-deb.sh

# Fuzzing with libFuzzer (clang 14): `make fuzz` runs each fuzz target for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev cmake ninja-build

.PHONY: fuzz
fuzz:
	@tools/install-deps.sh $(FUZZ_PACKAGES)
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZUD_SANITIZE=ON -DZUD_TESTS=OFF -DZUD_FUZZ=ON
	cmake --build $(FUZZ_BUILD)
	tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)
