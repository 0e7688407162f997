# The README's commands. Each one installs what is missing first, then says
# what it builds and runs; make's own "Entering directory" lines, which the
# builds CMake runs under this make would print, are left out.
MAKEFLAGS += --no-print-directory
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BENCH_DIR ?= build-bench
WINDOWS_DIR ?= build-windows
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GAME := $(BUILD_DIR)/app/quorvane

.PHONY: all build run test test-sanitize bench package windows test-windows clean

all: build

# The game alone: only what building and playing it needs.
build:
	@tools/install-deps game
	@echo "Building the game in $(BUILD_DIR)/"
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvane

# The game's window needs a desktop session (DISPLAY or WAYLAND_DISPLAY).
run: build
	@echo "Starting $(GAME)"
	@exec $(GAME)

test:
	@tools/install-deps game test package
	@echo "Building everything in $(BUILD_DIR)/, warnings as errors"
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DQUORVANE_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@echo "Running every test in $(BUILD_DIR)/, headless"
	@QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The whole project and its tests under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
test-sanitize:
	@tools/install-deps game test
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_SANITIZE=ON -DBUILD_TESTING=ON -DQUORVANE_WERROR=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@QT_QPA_PLATFORM=offscreen \
	 ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$(CURDIR)/tools/asan.supp \
	 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	 ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

bench:
	@tools/install-deps game bench
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@tools/install-deps windows
	@tools/windows/configure $(WINDOWS_DIR) $(JOBS) -DQUORVANE_BENCH=ON >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-zip quorvane_ref_plain quorvane_game_state
	@bench/run $(BENCH_DIR) $(WINDOWS_DIR)

# The Debian package of the game, built by debhelper from the tracked tree:
# $(BUILD_DIR)/quorvane_<version>_<arch>.deb; then its autopkgtest, in a
# throwaway root kept in $(BUILD_DIR)/testbed, never on this machine.
package:
	@tools/install-deps game package
	@deb=$$(tools/build-package $(BUILD_DIR)) && echo "$$deb" && \
	    tools/package-testbed $(BUILD_DIR)/testbed $(BUILD_DIR)/debian-build/*.dsc "$$deb"

# The game for 64-bit Windows, cross-built:
# $(WINDOWS_DIR)/quorvane-<version>-windows-x64.zip and its installer, the .msi
# beside it. The first run on a machine builds Qt for Windows into the
# user's cache (about 9 minutes on 2 cores). With
# QUORVANE_SIGN_PKCS12=<file.p12> (and QUORVANE_SIGN_PASSWORD_FILE=<file>)
# the executable, its DLLs and the installer are signed, time-stamped by
# QUORVANE_SIGN_TIMESTAMP_URL where one is given.
QUORVANE_SIGN_PKCS12 ?=
QUORVANE_SIGN_PASSWORD_FILE ?=
QUORVANE_SIGN_TIMESTAMP_URL ?=
# Its tests are configured by test-windows alone, which has what they need.
windows:
	@tools/install-deps windows
	@echo "Building the game for Windows in $(WINDOWS_DIR)/"
	@tools/windows/configure $(WINDOWS_DIR) $(JOBS) -DBUILD_TESTING=OFF \
	    -DQUORVANE_SIGN_PKCS12="$(if $(QUORVANE_SIGN_PKCS12),$(abspath $(QUORVANE_SIGN_PKCS12)))" \
	    -DQUORVANE_SIGN_PASSWORD_FILE="$(if $(QUORVANE_SIGN_PASSWORD_FILE),$(abspath $(QUORVANE_SIGN_PASSWORD_FILE)))" \
	    -DQUORVANE_SIGN_TIMESTAMP_URL="$(QUORVANE_SIGN_TIMESTAMP_URL)" \
	    >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-zip windows-msi

# The Windows build's tests under Wine. The screenshot checker of the real
# game's test is the Linux build's, configured as make test does.
test-windows: windows
	@tools/install-deps game test windows
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DQUORVANE_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target player_view
	@echo "Building the Windows tests in $(WINDOWS_DIR)/"
	@cmake -S . -B $(WINDOWS_DIR) -DBUILD_TESTING=ON -DQUORVANE_HOST_BUILD_DIR=$(CURDIR)/$(BUILD_DIR) >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)
	@echo "Running the Windows tests under Wine"
	@ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS)

# The package's throwaway root belongs to root: removed through sudo when
# this is not root.
clean:
	@if [ -d $(BUILD_DIR)/testbed ] && [ "$$(id -u)" -ne 0 ]; then sudo rm -rf $(BUILD_DIR)/testbed; fi
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(BENCH_DIR) $(WINDOWS_DIR)
