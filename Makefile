# The two commands of the README:
#   make demo   sets up the machine, builds, and runs a demo with varne
#   make check  sets up the machine, builds, and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup build demo check clean

setup:
	bash Tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	-$(BUILD)/varne -version

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
