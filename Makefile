# Thin wrapper around CMake. `make run` builds and starts the program, `make test` builds
# and runs every test; both install missing Debian packages first, unless NO_INSTALL=1
# (every target then names those missing instead). The program is built optimized in
# build/, the tests under the sanitizers in build-test/: two build trees, so that neither
# target ever reconfigures or rebuilds the other's.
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

.PHONY: run build test test-build pictures install uninstall deps-run deps-test format \
	check-format clean

# The program: -O2, no sanitizers, no tests.
run: build
	./$(BUILD)/zudapp

build: deps-run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUD_SANITIZE=OFF -DZUD_TESTS=OFF
	cmake --build $(BUILD) --target zudapp

# The tests: everything under AddressSanitizer and UndefinedBehaviorSanitizer. Quiet unless
# VERBOSE=1: one line of progress, then the whole output of a test that failed and CTest's
# summary; the rest is in build-test/make-test.log.
TEST_CONFIGURE := cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	-DZUD_SANITIZE=ON -DZUD_TESTS=ON
TEST_COMPILE := cmake --build $(TEST_BUILD)
TEST_RUN := ctest --test-dir $(TEST_BUILD) --output-on-failure -j 4
# Ours only: CMake reads VERBOSE from the environment and would print every compiler command.
unexport VERBOSE

ifeq ($(VERBOSE),1)
test: test-build
	$(TEST_RUN)
else
test: deps-test
	@tools/quiet-test.sh $(TEST_BUILD)/make-test.log "$(TEST_CONFIGURE)" "$(TEST_COMPILE)" \
	  "$(TEST_RUN)"
endif

test-build: deps-test
	$(TEST_CONFIGURE)
	$(TEST_COMPILE)

# Draws docs/screens/*.svg again from the program's own pages.
pictures: test-build
	./$(TEST_BUILD)/screen_pictures docs/screens

# Installs what `make build` built, and never builds: run as root, a build would leave the
# tree's build/ to root.
install:
	@if [ ! -x $(BUILD)/zudapp ]; then \
	  echo "zudapp: there is no $(BUILD)/zudapp to install: build it first as yourself," \
	       "with make build, then run sudo make install" >&2; \
	  exit 1; \
	fi
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall:
	rm -f $(INSTALLED)

deps-run:
	@tools/install-deps.sh $(RUN_PACKAGES)

deps-test:
	@tools/install-deps.sh $(TEST_PACKAGES)

format:
	@tools/install-deps.sh clang-format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the lines, where a C++ file in git is not as `make format` would leave it.
check-format:
	@tools/install-deps.sh clang-format
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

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
	@tools/make-deb.sh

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
