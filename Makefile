# Front door: `make run` plays, `make test` runs every test. Every target installs what is missing
# first.
BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang-release
WINDOWS_BUILD ?= build-windows
# What the Windows build needs beyond Debian's packages (Qt and GoogleTest for MinGW), built
# once per machine: scripts/windows-deps.sh.
NELVO_CACHE ?= $(HOME)/.cache/nelvo
JOBS ?= $(shell nproc)
# The monkey's fresh seed for this run; set MONKEY_SEED to replay one.
ifeq ($(origin MONKEY_SEED),undefined)
MONKEY_SEED := $(shell od -An -N4 -tu4 /dev/urandom | tr -d ' ')
endif

.PHONY: deps configure build run test bench package clean asan-configure asan test-monkey soak \
        clang-configure test-clang-release test-solver-proofs test-orca windows-configure windows \
        test-windows pictures

# Our own builds treat every warning as an error; a bare `cmake` leaves them warnings. A build
# directory configured without it is configured again.
WERROR := -DNELVO_WERROR=ON
configured = test -f $(1)/build.ninja && grep -qs '^NELVO_WERROR:BOOL=ON' $(1)/CMakeCache.txt

deps:
	@scripts/install-deps.sh

configure: deps
	@$(call configured,$(BUILD)) || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links, not the tests or the benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target Nelvo
	@$(BUILD)/Nelvo

# The README's pictures of each look, drawn by the program offscreen into docs/.
pictures: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pictures
	@$(BUILD)/tools/pictures/pictures docs

# A test gets a second run before it fails: the real-window tests read the screen on a machine
# that builds and runs everything else at the same time. A test that fails twice fails.
CTEST := ctest --output-on-failure --repeat until-pass:2 -j $(JOBS)

test: build
	@cd $(BUILD) && $(CTEST)
	@$(MAKE) --no-print-directory test-monkey

# The sanitizer build (AddressSanitizer with leak checks, UndefinedBehaviorSanitizer) in
# $(ASAN_BUILD): `asan` builds and tests everything there, `test-monkey` only the monkey, with a
# fixed seed and a fresh one, and `soak` gives the monkey a million events.
asan-configure: deps
	@$(call configured,$(ASAN_BUILD)) || cmake -S . -B $(ASAN_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNELVO_SANITIZE=ON $(WERROR)

asan: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

test-monkey: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target monkey
	@echo "monkey: fresh seed $(MONKEY_SEED)"
	@cd $(ASAN_BUILD) && MONKEY_SEED=$(MONKEY_SEED) ctest --output-on-failure -j $(JOBS) -R '^monkey_(seed|fresh)'

soak: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target monkey
	@tests/monkey/soak.sh $(ASAN_BUILD)/tests/monkey/monkey

# Timings through the real layer on Qt's offscreen platform, then whole-process figures under
# Xvfb; prints the median of every figure beside its goal, at 100 % and again at a display scale
# of 200 %. Then the hint's solver over 1,000 deals and 200 positions part-way through a game
# (several minutes, on two threads).
# The offscreen platform with the tests' large screen, which the window at 200 % fits on. The
# whole-process figures run on the system's Python, whatever python3 comes first on the PATH: the
# sound tests' session they start a sound server with (for the figures with 効果音 on) imports
# Debian's numpy.
OFFSCREEN := offscreen:configfile=$(CURDIR)/tests/offscreen-screen.json
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target Nelvo nelvo_bench bare_window solver_bench
	@QT_QPA_PLATFORM=$(OFFSCREEN) $(BUILD)/bench/nelvo_bench --benchmark_repetitions=7 \
	  --benchmark_display_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench/offscreen.json --benchmark_out_format=json
	@/usr/bin/python3 -B bench/whole_process.py --program $(BUILD)/Nelvo --baseline $(BUILD)/bench/bare_window \
	  --offscreen $(BUILD)/bench/offscreen.json
	@QT_QPA_PLATFORM=$(OFFSCREEN) QT_SCALE_FACTOR=2 $(BUILD)/bench/nelvo_bench --benchmark_repetitions=7 \
	  --benchmark_display_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench/offscreen-200.json --benchmark_out_format=json
	@NELVO_X11_SCALE=2 /usr/bin/python3 -B bench/whole_process.py --program $(BUILD)/Nelvo \
	  --baseline $(BUILD)/bench/bare_window --offscreen $(BUILD)/bench/offscreen-200.json
	@$(BUILD)/bench/solver_bench

# The game heard through Orca, the screen reader, in a real window (about a minute). Orca is
# installed for this target alone: `make test` and CI do without it.
test-orca: build
	@scripts/install-deps.sh orca
	@NELVO_X11_WM=openbox /usr/bin/python3 -B tests/x11/test_orca.py $(BUILD)/Nelvo orca_play
	@NELVO_X11_WM=openbox /usr/bin/python3 -B tests/x11/test_orca.py $(BUILD)/Nelvo orca_english

# Every "no win" of the hint's solver over hundreds of deals and positions part-way through a
# game, confirmed by the tests' exhaustive search (minutes).
test-solver-proofs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target solver_proofs
	@$(BUILD)/tests/solver/solver_proofs

package: build
	@cd $(BUILD) && umask 022 && cpack

# The Release build, as distributions build it, with Clang in $(CLANG_BUILD): every target and
# every test. CI runs it beside `make test`.
clang-configure: deps
	@$(call configured,$(CLANG_BUILD)) || cmake -S . -B $(CLANG_BUILD) -G Ninja \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release $(WERROR)

test-clang-release: clang-configure
	@cmake --build $(CLANG_BUILD) -j $(JOBS)
	@cd $(CLANG_BUILD) && $(CTEST)

# The Windows build, cross-compiled with MinGW-w64 in $(WINDOWS_BUILD): `windows` builds everything
# and packs the portable folder, its zip and the installer; `test-windows` runs every test that
# applies to Windows under Wine. -O2, as Debian builds: GCC 12 at -O3 reports a false overlap
# (-Wrestrict) inside libstdc++'s string concatenation in the game's sources.
WINDOWS_QT := $(NELVO_CACHE)/qt6-mingw-6.4.2
windows-configure:
	@scripts/install-deps.sh windows
	@JOBS=$(JOBS) NELVO_CACHE=$(NELVO_CACHE) scripts/windows-deps.sh
	@$(call configured,$(WINDOWS_BUILD)) || cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" $(WERROR) \
	  -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_QT)/lib/cmake/Qt6/qt.toolchain.cmake \
	  -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DQT_HOST_PATH=/usr \
	  -DCMAKE_PREFIX_PATH=$(NELVO_CACHE)/googletest-mingw

windows: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@cmake --build $(WINDOWS_BUILD) --target windows_package

test-windows: windows
	@cd $(WINDOWS_BUILD) && $(CTEST)

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(WINDOWS_BUILD)
