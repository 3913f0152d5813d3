# The two commands of the README:
#   make demo   sets up the machine, builds, and runs a demo with varne
#   make check  sets up the machine, builds, and runs every test, then builds everything
#               again with the address and undefined-behaviour sanitizers and runs every
#               test there too
BUILD ?= build
SAN_BUILD ?= build-san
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
	cmake -S . -B $(SAN_BUILD) -G Ninja -DVARNE_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
