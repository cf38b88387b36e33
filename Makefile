# make run   - install what is missing, build, start the game
# make test  - install what is missing, build, run the tests
# make test-sanitize - the same tests in a clang Debug build with AddressSanitizer and UBSan
# make fuzz  - build the libFuzzer targets in that same build and run each for FUZZ_TIME seconds
#              (FUZZ_RUNS bounds the runs instead or as well; FUZZ_TARGETS picks targets)
# make balance - the bot over many seeds and skills: plots and a summary in build/balance
#              (BALANCE_ARGS passes options to tools/balance/balance.py, e.g. --seeds 10)
# make web  - build the game for the browser into build/web/site (see README)
# make test-web - build the page and check it in headless Chromium
# DEBUG_INFO (-g) is the debug information of both builds; CI takes -g1 (line tables, enough for
# stack traces), which compiles and links faster.
BUILD ?= build/release
SAN_BUILD ?= build/sanitize
FUZZ_BUILD ?= $(SAN_BUILD)
DEBUG_INFO ?= -g
FUZZ_TIME ?= 60
FUZZ_RUNS ?= -1
FUZZ_TARGETS ?= save package tape
JOBS ?= $(shell nproc)
# The sanitizer build keeps its assertions (Debug) at -Og: the instrumented game runs about three
# times faster than at -O0 (the autoplay tests dominate that build's test time) and compiles
# barely slower, where -O1 costs half as much compile time again.
SAN_OPT ?= -Og
# One clang build serves the sanitizer tests and the fuzz targets (g++ checks the release build),
# so the code is compiled twice in all, not three times.
SAN_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DTRILANE_SANITIZE=ON -DTRILANE_FUZZ=ON -DTRILANE_BUILD_BENCH=OFF \
	-DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS_DEBUG=$(SAN_OPT) $(DEBUG_INFO)"

BALANCE_ARGS ?=
# Debian's interpreter, which sees Debian's matplotlib (another python3 on the PATH may not).
PYTHON ?= /usr/bin/python3

.PHONY: run test test-sanitize fuzz build bench balance clean web test-web

build:
	scripts/setup.sh $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $(DEBUG_INFO) -DNDEBUG"
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/trilane

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

test-sanitize:
	scripts/setup.sh $(SAN_BUILD) $(SAN_CONFIG)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) --timeout 600

fuzz:
	scripts/setup.sh $(FUZZ_BUILD) $(SAN_CONFIG)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_RUNS) $(FUZZ_TARGETS)

# matplotlib comes from Debian's packages, installed here when missing.
balance: build
	@$(PYTHON) -c 'import matplotlib' 2>/dev/null || { sudo=""; [ "$$(id -u)" -ne 0 ] && sudo=sudo; \
		$$sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq \
		--no-install-recommends python3-matplotlib; }
	$(PYTHON) tools/balance/balance.py --bin $(BUILD)/bin/trilane --jobs 3 --out build/balance $(BALANCE_ARGS)

bench: build
	for b in $(BUILD)/bin/bench_*; do $$b; done

web:
	JOBS=$(JOBS) scripts/web/build.sh

test-web:
	JOBS=$(JOBS) scripts/web/build.sh --with-browser
	scripts/web/test.sh build/web/site

clean:
	rm -rf build
