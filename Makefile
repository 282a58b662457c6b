# The two commands of the README: `make run` plays, `make test` builds and
# runs every test. Both install missing system packages first.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
PACKAGE_DIR := build/package

.PHONY: run test bench package setup clean format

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

bench: setup
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DGEMSORT_TESTS=OFF -DGEMSORT_BENCH=ON > /dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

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
