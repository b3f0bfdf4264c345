# Thin wrapper around CMake: `make run` and `make test` install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE_DIR ?= build-sanitize
# Extra configuration, e.g. CMAKE_ARGS=-DQUOTARY_WERROR=ON as CI gives it.
CMAKE_ARGS ?=

.PHONY: all deps configure build run test test-sanitize bench format package clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR)

# The program alone: a first run does not wait for the tests' build.
run: configure
	cmake --build $(BUILD_DIR) --target quotary quotary-cli
	./scripts/run.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure

# The libraries, the filter, the panes and the window with their tests again,
# built with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of
# their own (the end-to-end tests stay with the plain build).
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) \
		-DQUOTARY_BENCHMARKS=OFF -DQUOTARY_FUZZERS=OFF -DQUOTARY_SANITIZE=ON
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure

# Formats the sources with .clang-format; `make test` checks that they are.
format: deps
	./scripts/format.sh

# The Debian package of the programs, in $(BUILD_DIR): quotary_<version>_<arch>.deb.
package: configure
	cmake --build $(BUILD_DIR) --target quotary quotary-cli quotary_icons quotary_docs
	cd $(BUILD_DIR) && cpack -G DEB

bench: build
	./scripts/bench.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
