# make run   - install what is missing, build, start the game
# make test  - install what is missing, build, run the tests
# make test-sanitize - the same tests in a Debug build with AddressSanitizer and UBSan
BUILD ?= build/release
SAN_BUILD ?= build/sanitize
JOBS ?= $(shell nproc)

.PHONY: run test test-sanitize build bench clean

build:
	scripts/setup.sh $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/trilane

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

test-sanitize:
	scripts/setup.sh $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRILANE_SANITIZE=ON -DTRILANE_BUILD_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	for b in $(BUILD)/bin/bench_*; do $$b; done

clean:
	rm -rf build
