# The two commands of README (make run, make test) and the project's other tasks.
BUILD ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
WERROR := $(if $(CI),-DZENDRIK_WERROR=ON,)

.PHONY: all deps configure build test run format clean bench fuzz sanitize-test package package-test screenshot test-windows \
        package-windows package-windows-test screenshot-windows

all: build

deps:
	@bash scripts/install-deps.sh build

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(WERROR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

run: build
	@if [ -x $(BUILD)/src/app/zendrik ]; then exec $(BUILD)/src/app/zendrik; \
	else echo "Everything is built; the desktop dialog is not part of this build yet."; fi

bench:
	bash scripts/bench.sh

fuzz:
	bash scripts/fuzz.sh

test-windows:
	BUILD=build-windows JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" bash scripts/test-windows.sh

package-windows:
	BUILD=build-windows JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" bash scripts/package-windows.sh

package-windows-test:
	JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" bash scripts/package-windows-test.sh

screenshot-windows:
	JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" bash scripts/screenshot-windows.sh

sanitize-test:
	bash scripts/sanitize-test.sh

package:
	bash scripts/package.sh

package-test:
	bash scripts/package-test.sh

screenshot:
	bash scripts/screenshot.sh

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf $(BUILD)
