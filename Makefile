# The two commands of the README: `make demo` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: demo test deps release debug clean

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B $(BUILD)/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMENFOLD_TESTS=OFF -DLUMENFOLD_BENCH=OFF
	cmake --build $(BUILD)/release -j $(JOBS)

# Each scenario runs with a fresh state folder of its own: the run repeats
# exactly and the user's configuration is left as it was.
demo: release
	rm -rf $(BUILD)/demo-state && mkdir -p $(BUILD)/demo-state
	FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/demo.scenario --catalog host/catalog --state $(BUILD)/demo-state/demo --pictures $(BUILD)/release/pictures --dump tree --dump commands --dump reports
	$(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/script-tabs.scenario --catalog host/catalog --state $(BUILD)/demo-state/script-tabs
	$(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/cards.scenario --catalog host/catalog --state $(BUILD)/demo-state/cards --dump commands --dump reports
	FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/more-columns.scenario --catalog host/catalog --state $(BUILD)/demo-state/more-columns --pictures $(BUILD)/release/pictures --dump commands
	FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/image-statics.scenario --catalog host/catalog --state $(BUILD)/demo-state/image-statics --pictures $(BUILD)/release/pictures
	FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/rank-list.scenario --catalog host/catalog --state $(BUILD)/demo-state/rank-list --pictures $(BUILD)/release/pictures
	# the trailer column twice with one state: the second visit plays the finished trailer first
	$(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/trailer.scenario --catalog host/catalog --state $(BUILD)/demo-state/trailer
	$(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/trailer.scenario --catalog host/catalog --state $(BUILD)/demo-state/trailer
	$(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/content-columns.scenario --catalog host/catalog --state $(BUILD)/demo-state/content-columns --pictures $(BUILD)/release/pictures --dump commands --dump reports
	# the browser-hosted pages: the real web engine, on a virtual display when none is set
	GTK_A11Y=none FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(XRUN) $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/browser-page.scenario --catalog host/catalog --state $(BUILD)/demo-state/browser-page --dump commands --dump reports
	GTK_A11Y=none FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(XRUN) $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/browser-page-webview2.scenario --catalog host/catalog --state $(BUILD)/demo-state/browser-page-webview2 --dump commands --dump reports
	# the web columns' pages run in the web engine, which needs a display
	FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(XRUN) $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/web-columns.scenario --catalog host/catalog --state $(BUILD)/demo-state/web-columns --pictures $(BUILD)/release/pictures --dump commands
	FONTCONFIG_FILE=$(CURDIR)/platform/pw/res/fonts/fonts.conf $(BUILD)/release/bin/lumenfold-host --scenario host/scenarios/command-pages.scenario --catalog host/catalog --state $(BUILD)/demo-state/command-pages --pictures $(BUILD)/release/pictures --dump commands
	@echo "demo: pictures of the store are in $(BUILD)/release/pictures/"

debug: deps
	cmake -S . -B $(BUILD)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMENFOLD_SANITIZE=ON
	cmake --build $(BUILD)/test -j $(JOBS)

# The web engine needs a display: a virtual one when none is set.
XRUN = $(if $(DISPLAY),,xvfb-run -a)

test: debug
	cd $(BUILD)/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(XRUN) ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
