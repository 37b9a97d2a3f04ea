# Commands for a fresh Debian 12 machine (root, or sudo where not root):
#   make run    installs what is missing, builds, starts punctdrill in its data folder
#   make test   installs, builds and runs every test headless
#   make fuzz   fuzzes each reader for FUZZ_SECONDS (default 60) with clang (fuzz/run)
BUILD     ?= build
RUN_DIR   := $(BUILD)/run
PACKAGES  := qt6-base-dev qt6-svg-dev fonts-liberation cmake g++ make
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: all deps build run run-ruletest test fuzz install clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(RUN_DIR)/punctdrill && ./punctdrill

run-ruletest: build
	cd $(RUN_DIR)/ruletest && ./ruletest

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
