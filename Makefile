# Entry points for Cleanup Crew. `make run` plays, `make test` builds and passes the tests.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-release
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all run test bench bootstrap build build-asan test-asan clean validate

all: build

bootstrap:
	@bash scripts/bootstrap

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BENCH_BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

$(ASAN_BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCREW_SANITIZE=ON -DCREW_BENCH=OFF

build: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# With no display the game says so in one line and exits with 2; make then stops quietly.
run: build
	@$(BUILD)/cleanup-crew $(ARGS) || { rc=$$?; \
	  if [ $$rc -eq 2 ] && [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then exit 0; fi; exit $$rc; }

validate: build
	$(BUILD)/cleanup-crew validate content

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Benchmarks measure a Release build. The whole set takes about 6 minutes on a 15-core machine
# (longer on fewer cores); BENCH_ARGS="--benchmark_filter=Save" runs a part of it.
bench: bootstrap $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target crew_bench
	@echo "Running the benchmarks (about 6 minutes; medians over 5 runs)..."
	@start=$$(date +%s); \
	  $(BENCH_BUILD)/crew_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(BENCH_ARGS); \
	  rc=$$?; echo "make bench took $$(( $$(date +%s) - start )) s"; exit $$rc

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
