# The two commands of the README:
#   make demo   sets up the machine, builds, and runs the demo program Demo/Showcase.java
#               with varne
#   make check  sets up the machine, builds, and runs every test, then builds everything
#               again with the address and undefined-behaviour sanitizers and runs every
#               test there too
# Besides them, `make bench-java` builds the VM and runs the Java benchmarks of Bench/Java
# with varne and with the HotSpot i386 JVM (not a test; BENCH_ARGS passes options, for
# instance BENCH_ARGS="--repeat 3 --kernel intloop").
BUILD ?= build
SAN_BUILD ?= build-san
EMULATED_BUILD ?= build-emulated
JOBS ?= $(shell nproc)

.PHONY: setup build demo check check-emulated bench-java clean

setup:
	bash Tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

# The demo program is compiled against the VM's own class library and run by varne.
demo: build
	mkdir -p $(BUILD)/Demo
	ecj -1.6 -proc:none -nowarn -bootclasspath $(BUILD)/ClassLibrary/classes -d $(BUILD)/Demo Demo/Showcase.java
	$(BUILD)/varne -cp $(BUILD)/Demo Showcase

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(SAN_BUILD) -G Ninja -DVARNE_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The suite with every test program started through qemu-i386-static, as on a host whose
# kernel cannot run i386 programs; useful on a host that runs them natively.
check-emulated: setup
	cmake -S . -B $(EMULATED_BUILD) -G Ninja -DVARNE_FORCE_EMULATOR=ON
	cmake --build $(EMULATED_BUILD) -j $(JOBS)
	cd $(EMULATED_BUILD) && ctest --output-on-failure -j $(JOBS)

# Builds only what the benchmark runs: the VM and its class library.
bench-java: setup
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS) --target varne-launcher ClassLibrary
	python3 Bench/java_bench.py --varne $(BUILD)/varne $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(EMULATED_BUILD)
