# SPDX-License-Identifier: GPL-3.0-or-later
# Two commands for a fresh Debian 12 machine (root, or sudo where not root):
#   ./make run    installs what is missing, builds, starts punctdrill in its data folder
#   ./make test   installs, builds and runs every test headless
#   ./make windows       the Windows installer and portable zip (build-windows/packages/)
#   ./make test-windows  the Windows build's tests under Wine
#   ./make fuzz   fuzzes each reader for FUZZ_SECONDS (default 60) with clang (fuzz/run)
# ./make is a shell script that installs make when it is missing and then runs
# this file; where make is installed, "make run" and "make test" are the same.
BUILD     ?= build
RUN_DIR   := $(BUILD)/run
# dpkg-dev gives the release builds their hardening flags (dpkg-buildflags):
# there before the first configure, so that no later install changes them.
PACKAGES  := qt6-base-dev qt6-svg-dev extra-cmake-modules fonts-liberation cmake g++ make ninja-build dpkg-dev
# The package build needs dpkg-shlibdeps (dpkg-dev, above) and file besides;
# the RPM beside the .deb needs rpmbuild (rpm), and its test rpmlint.
PACKAGE_TOOLS := file rpm
# The tests also build the package and check it with lintian, check the desktop files with the real
# validators, and read both programs as a screen reader does (AT-SPI on a
# virtual screen), also under a real window manager (openbox; xprop reads
# what it made of the windows), and listen to them under the Orca screen reader,
# driven by keys, speaking into libao's null device, in a Russian locale too.
# The lesson tests watch the programs they start with pgrep (procps).
TEST_TOOLS := $(PACKAGE_TOOLS) lintian rpmlint desktop-file-utils appstream \
              xvfb xauth dbus-daemon at-spi2-core python3-pyatspi openbox x11-utils \
              orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng \
              libao4 xdotool locales procps
TEST_LOCALE := ru_RU.UTF-8
# The benchmark's observer speaks to the X server itself (and hears when a
# window is drawn).
BENCH_TOOLS := libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev
# The Windows build: the mingw-w64 cross compiler (posix threads), NSIS for
# the installer, zip for the portable folder; its tests run under Wine on a
# virtual screen, with Wine's own fonts.
WINDOWS_TOOLS := g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
                 mingw-w64-x86-64-dev nsis zip xz-utils dpkg-dev git
WINDOWS_TEST_TOOLS := wine wine64 fonts-wine xvfb xauth xdotool x11-apps unzip
WINDOWS_BUILD ?= build-windows
# libFuzzer and the sanitizers' run-time come with clang.
FUZZ_TOOLS := clang libclang-rt-14-dev
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps test-deps package-deps bench-deps fuzz-deps windows-deps windows-test-deps build run run-ruletest test fuzz bench install uninstall package windows test-windows clean

all: build

# Installs those of the packages $(1) that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null 2>&1; then \
	    echo "Missing:$$missing. Install them as root (apt-get install$$missing), or install sudo."; exit 1; \
	  fi; \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

# With the build's packages, in one go: all of them are there before the
# first configure.
test-deps:
	$(call install_missing,$(PACKAGES) $(TEST_TOOLS))
	@locale -a | grep -qix '$(subst UTF-8,utf8,$(TEST_LOCALE))' || \
	  { echo "Generating the locale $(TEST_LOCALE)"; \
	    $(SUDO) localedef -i $(firstword $(subst ., ,$(TEST_LOCALE))) -f UTF-8 $(TEST_LOCALE); }

package-deps:
	$(call install_missing,$(PACKAGE_TOOLS))

bench-deps:
	$(call install_missing,$(BENCH_TOOLS))

fuzz-deps:
	$(call install_missing,$(FUZZ_TOOLS))

windows-deps:
	$(call install_missing,$(WINDOWS_TOOLS))

windows-test-deps:
	$(call install_missing,$(WINDOWS_TEST_TOOLS))

# A new build folder is built by Ninja, which starts far fewer processes than
# make for the same work; a folder configured before keeps its generator.
build: deps
	@gen=; [ -f "$(BUILD)/CMakeCache.txt" ] || gen="-G Ninja"; set -x; \
	cmake -S . -B $(BUILD) $$gen -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

# The programs are windows: without a display (or a platform chosen in
# QT_QPA_PLATFORM) say so before building, not Qt's advice to reinstall.
define need_display
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "$(1) opens a window and needs a display, and there is none here (DISPLAY and WAYLAND_DISPLAY are not set)."; \
	  echo "Run ./make $(2) in a desktop session, or over ssh -X. ./make test needs no display."; \
	  exit 1; \
	fi
endef

run:
	$(call need_display,punctdrill,run)
	@$(MAKE) --no-print-directory build
	cd $(RUN_DIR)/punctdrill && ./punctdrill

run-ruletest:
	$(call need_display,ruletest,run-ruletest)
	@$(MAKE) --no-print-directory build
	cd $(RUN_DIR)/ruletest && ./ruletest

# Every package first, then the build, so that CMake configures the tests
# with their tools there. tests/run names the tests that were skipped; under
# CI=true a skipped test fails.
test: test-deps
	@$(MAKE) --no-print-directory build
	tests/run $(BUILD) --output-on-failure -j $(JOBS)

# The Windows programs, in $(WINDOWS_BUILD)/packages/: an installer and a
# portable zip, with the source beside them. The first run builds Qt for
# Windows from Debian's source into ~/.cache/bsp-lesson (about 32 minutes of processor
# time: 16 minutes on two cores);
# later runs reuse it.
windows: build windows-deps
	packaging/windows/build.sh $(BUILD) $(WINDOWS_BUILD) $(JOBS) $(WINDOWS_TESTS)

# The Windows build's test suites, a run of both programs and the installer,
# all under Wine on a virtual screen.
test-windows: windows-deps windows-test-deps
	$(MAKE) --no-print-directory windows WINDOWS_TESTS=ON
	packaging/windows/test.sh $(WINDOWS_BUILD) $(JOBS)

fuzz: deps fuzz-deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run

# Start-up time and memory beside two reference Qt programs, work-on-errors
# windows opened and closed, check handlers (BENCH_RUNS=n runs, 11 by default).
# On the current X display, or on a private Xvfb when DISPLAY is not set.
bench: bench-deps build
	cmake --build $(BUILD) --target bench

# make install [PREFIX=dir]: /usr/local unless PREFIX names another folder
# (root needed for /usr/local). Programs without their debug information.
# It stops before it builds or copies anything when it could not finish: a
# build folder of another user (root's, after sudo ./make test), or a prefix
# it cannot write to. The install itself checks again, for cmake --install.
install:
	@if [ -e "$(BUILD)" ] && [ ! -w "$(BUILD)" ]; then \
	  echo "Nothing was installed: the build folder $(BUILD) belongs to $$(stat -c %U "$(BUILD)"), who built it, and you cannot write to it."; \
	  echo "Build and install a copy of your own:  ./make install $(if $(PREFIX),PREFIX=\"$(PREFIX)\" )BUILD=~/punctdrill-build"; \
	  exit 1; \
	fi; \
	dir="$$DESTDIR$(or $(PREFIX),/usr/local)"; \
	while [ ! -d "$$dir" ] && [ "$$dir" != "$$(dirname "$$dir")" ]; do dir=$$(dirname "$$dir"); done; \
	if [ ! -w "$$dir" ]; then \
	  echo "Nothing was installed: $$dir is not writable by you."; \
	  echo "Install as root (sudo ./make install), or into a folder of your own:  ./make install PREFIX=~/punctdrill"; \
	  exit 1; \
	fi
	$(MAKE) --no-print-directory build
	cmake --install $(BUILD) --strip $(if $(PREFIX),--prefix "$(PREFIX)")

# Removes what the last make install put in place, and the folders it
# created that are empty again.
uninstall:
	cmake --build $(BUILD) --target uninstall

# The Debian package and the RPM beside it, in $(BUILD)/packages/. CPack's own install would replace
# the file list that make uninstall reads: it is kept aside meanwhile.
package: build package-deps
	@cd $(BUILD) && { [ ! -f install_manifest.txt ] || mv install_manifest.txt install_manifest.kept; } && \
	cpack -G "DEB;RPM"; status=$$?; rm -f install_manifest.txt; \
	[ ! -f install_manifest.kept ] || mv install_manifest.kept install_manifest.txt; exit $$status

clean:
	rm -rf $(BUILD)
