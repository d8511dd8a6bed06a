# Thin wrapper around CMake: `make run` builds and starts the program, `make test` builds
# and runs every test. Both install missing Debian packages first.
BUILD ?= build
RUN_PACKAGES := g++ cmake ninja-build
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev pkg-config

.PHONY: run test build deps-run deps-test clean format

run: deps-run
	cmake -S . -B $(BUILD) -G Ninja -DZUD_TESTS=OFF
	cmake --build $(BUILD) --target zudapp
	./$(BUILD)/zudapp

test: deps-test
	cmake -S . -B $(BUILD) -G Ninja -DZUD_TESTS=ON
	cmake --build $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j 4

build: deps-run
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD)

deps-run:
	@tools/install-deps.sh $(RUN_PACKAGES)

deps-test:
	@tools/install-deps.sh $(TEST_PACKAGES)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
