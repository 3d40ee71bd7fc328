# The two set-up commands of the README: `make play` and `make test`. Everything else is a step of those.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=
# Extra CMake options, e.g. CMAKE_ARGS=-DBRANNOCH_WERROR=ON (what CI builds with).
CMAKE_ARGS ?=

.PHONY: deps configure build play test test-sanitize lint fuzz bench bench-programs bench-build clean web serve-web test-web

deps:
	@bash tools/deps.sh

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

# Options given on the command line reach a build folder that exists already too.
configure: deps $(BUILD_DIR)/build.ninja
	$(if $(strip $(CMAKE_ARGS)),cmake -S . -B $(BUILD_DIR) $(CMAKE_ARGS) > /dev/null)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game alone: tests, benchmarks and tools are not needed to play. Without a display the game says so. The
# commands are not echoed: the console is the game's.
play: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target brannoch
	@./$(BUILD_DIR)/brannoch $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# clang-tidy with the checks of .clang-tidy over engine/, game/ and app/; LINT_SINCE=<commit> lints only the
# sources changed since then.
LINT_SINCE ?=
lint: configure
	BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) LINT_SINCE=$(LINT_SINCE) bash tools/lint.sh

# The speed table of bench/README.md, each figure beside its floor in one sitting (bench/table.sh).
bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks empty_window brannoch brannoch_balance
	@bash bench/table.sh $(BUILD_DIR)

# Every benchmark program in full: the list CMake writes holds every one of them and nothing else.
bench-programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $$(cat $(BUILD_DIR)/bench/programs.txt); do echo "== $$b"; "$(BUILD_DIR)/bench/$$b" $(ARGS) || exit 1; done

# The build's own rows of the table (a fresh clone built from scratch; CI=1 adds the CI script's runs).
bench-build:
	@bash bench/build/measure.sh

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own;
# only what the suite runs is built, with line tables for the reports.
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DBRANNOCH_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target test_programs
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600 -E '^WindowedPlay\.'
	@# The real window loads the X server's GL driver, which is unloaded before exit: what it keeps has no
	@# name LeakSanitizer could be told to skip, so that one test runs without the leak check.
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --timeout 600 -R '^WindowedPlay\.'

# libFuzzer targets (clang): each runs FUZZ_SECONDS from its seed corpus; new inputs and crashes go to
# FUZZ_OUT, outside the source tree's seeds.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_OUT ?= $(FUZZ_DIR)/runs
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DBRANNOCH_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_OUT=$(FUZZ_OUT) bash fuzz/run.sh $(FUZZ_DIR)

# The browser build: the SDL family built once for WebAssembly into a cache outside the tree (reused while the
# versions stay), then the game as a static site in $(WEB_DIR)/site. `make serve-web` serves it on this
# machine with the headers its threads need; `make test-web` plays it in headless Chromium.
WEB_DIR ?= build-web
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
web: deps
	@bash tools/deps.sh tools/web/deps.txt
	@bash tools/web/build.sh $(WEB_DIR) $(JOBS)

serve-web:
	@python3 tools/web/serve.py $(WEB_DIR)/site $(WEB_PORT) $(WEB_HOST)

test-web: web
	@bash tools/web/test/run.sh $(WEB_DIR)/site

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WEB_DIR)
