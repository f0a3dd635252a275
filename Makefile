# Entry points for Cleanup Crew. `make run` plays, `make test` builds and passes the tests.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all run test bench bootstrap build build-asan test-asan clean validate demo
.PHONY: fuzz fuzz-build bootstrap-fuzz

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

# The whole game played headless from a fresh data folder by the script tools/demo/make_script.py
# writes: a screenshot of each stage in demo/, demo/index.html showing them in order, and one line
# of figures. Deterministic (a fixed seed, quiet ad settings); about a minute.
DEMO_SEED ?= 7
demo: build
	python3 tools/demo/play_demo.py --exe $(BUILD)/cleanup-crew --out demo --seed $(DEMO_SEED)

# Benchmarks measure a Release build. The whole set takes about 6 minutes on a 15-core machine
# (longer on fewer cores); BENCH_ARGS="--benchmark_filter=Save" runs a part of it.
bench: bootstrap $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target crew_bench
	@echo "Running the benchmarks (about 6 minutes; medians over 5 runs)..."
	@start=$$(date +%s); \
	  $(BENCH_BUILD)/crew_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(BENCH_ARGS); \
	  rc=$$?; echo "make bench took $$(( $$(date +%s) - start )) s"; exit $$rc

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)

# --- fuzzing (clang and libFuzzer; `make test` never needs them) -----------------------------
# `make fuzz` runs each target for FUZZ_SECONDS on fuzz/corpus/<target> (read only; what the
# fuzzer adds stays in $(FUZZ_BUILD)/corpus/<target>). An input that breaks a target is copied
# to fuzz/regressions/<target>/, which the tests replay: commit it with the fix.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?= save content script
FUZZ_ARGS    ?=
FUZZ_CC      ?= clang-14
FUZZ_CXX     ?= clang++-14

bootstrap-fuzz:
	@bash scripts/bootstrap fuzz

$(FUZZ_BUILD)/build.ninja: | bootstrap-fuzz
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DCREW_FUZZ=ON -DCREW_SANITIZE=ON -DCREW_BENCH=OFF

fuzz-build: bootstrap-fuzz $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@failed=""; \
	for t in $(FUZZ_TARGETS); do \
	  found=$(FUZZ_BUILD)/found/$$t; mkdir -p $(FUZZ_BUILD)/corpus/$$t $$found; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=30 -print_final_stats=1 \
	    -dict=fuzz/json.dict -artifact_prefix=$$found/ $(FUZZ_ARGS) \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || failed="$$failed $$t"; \
	  for f in $$found/*; do \
	    [ -f "$$f" ] || continue; mkdir -p fuzz/regressions/$$t; \
	    cp "$$f" fuzz/regressions/$$t/ && rm "$$f" && echo "fuzz: kept $$t input fuzz/regressions/$$t/$${f##*/}"; \
	  done; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: broken:$$failed (inputs kept under fuzz/regressions)"; exit 1; fi
