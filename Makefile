# The two commands of the README: `make run` plays, `make test` builds and
# runs every test. Both install missing system packages first.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
PACKAGE_DIR := build/package
FUZZ_DIR := build/fuzz
# Seconds each fuzz target runs for under `make fuzz`.
FUZZ_SECONDS ?= 60
# Seconds each part of `make soak` runs for (the kill test, the random input).
SOAK_SECONDS ?= 300

.PHONY: run test bench package setup clean format fuzz soak

setup:
	@scripts/setup

run: setup
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DGEMSORT_TESTS=OFF > /dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target gemsort
	$(RELEASE_DIR)/gemsort $(ARGS)

test: setup
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DGEMSORT_SANITIZE=ON -DGEMSORT_WERROR=ON > /dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# Every benchmark program, then the benchmark scripts (each given the build
# folder), with their detail; the whole run is kept in $(BENCH_LOG) and ends
# with one table of every figure that has a goal (bench/summary.sh).
BENCH_LOG := $(BENCH_DIR)/bench.log
bench: setup
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DGEMSORT_TESTS=OFF -DGEMSORT_BENCH=ON > /dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@{ for b in $(BENCH_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_color=false; done; \
	   for s in startup memory window; do echo "== bench/$$s.sh"; bench/$$s.sh $(BENCH_DIR); done; \
	 } 2>&1 | tee $(BENCH_LOG)
	@echo "== summary"; bench/summary.sh $(BENCH_LOG)

# Builds every fuzz target with clang's libFuzzer and the sanitizers, runs each
# for FUZZ_SECONDS from its corpus and prints what each did; a crash found is
# written into fuzz/corpus/<target>/ as crash-<hash>.
fuzz: setup
	@fuzz/setup
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGEMSORT_TESTS=OFF \
		-DGEMSORT_SANITIZE=ON -DGEMSORT_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The kill test and the random-input soak on the sanitizer build, each for
# SOAK_SECONDS (`make test` runs a short one); prints its figures.
soak: setup
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DGEMSORT_SANITIZE=ON -DGEMSORT_WERROR=ON > /dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target soak
	$(TEST_DIR)/soak --seconds $(SOAK_SECONDS) --work $(TEST_DIR)/soak-work

# A Debian package of a Release build, installed under /usr, written to
# build/package/package/.
package: setup
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DGEMSORT_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr > /dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@cd $(PACKAGE_DIR) && cpack

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
