# The two commands of the README: `make demo` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: demo test deps release debug clean

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B $(BUILD)/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMENFOLD_TESTS=OFF -DLUMENFOLD_BENCH=OFF
	cmake --build $(BUILD)/release -j $(JOBS)

# Each scenario of host/scenarios/demo.list runs with a fresh state folder
# of its own: the run repeats exactly and the user's configuration is left
# as it was. The full dumps go to files; each run prints its summary.
demo: release
	scripts/run-demo $(BUILD)/release $(BUILD)/demo-state

debug: deps
	cmake -S . -B $(BUILD)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMENFOLD_SANITIZE=ON
	cmake --build $(BUILD)/test -j $(JOBS)

# The web engine needs a display: a virtual one when none is set.
XRUN = $(if $(DISPLAY),,xvfb-run -a)

# Each test program runs as one shuffled process (the seed is in its
# output); the leak checker reads tests/lsan.supp in every run.
test: debug
	cd $(BUILD)/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(XRUN) ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
