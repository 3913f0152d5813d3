# Decides how test programs start. Where the kernel runs i386 programs, directly, or
# through a binfmt_misc registration of the emulator (Tools/setup.sh makes one); where
# neither works, every test program is started through qemu-i386-static
# (CMAKE_CROSSCOMPILING_EMULATOR).
#
# VARNE_FORCE_EMULATOR=ON starts them through the emulator on any host, so a host that
# runs i386 natively can check what a host that only emulates it will see.
option(VARNE_FORCE_EMULATOR "start every test program through qemu-i386-static" OFF)

# qemu before 10 lacks openat2 and gives a thread returning from a signal handler the
# thread-local storage of another thread; such an emulator cannot run the suite.
set(VARNE_EMULATOR_MIN_VERSION 10.0)

function(varne_use_emulator why)
  find_program(QEMU_I386 qemu-i386-static)
  if(NOT QEMU_I386)
    message(FATAL_ERROR "${why}, and qemu-i386-static is missing: run Tools/setup.sh")
  endif()
  execute_process(COMMAND ${QEMU_I386} --version OUTPUT_VARIABLE _version_text
                  RESULT_VARIABLE _version_status ERROR_QUIET)
  string(REGEX MATCH "version ([0-9]+\\.[0-9]+(\\.[0-9]+)?)" _ "${_version_text}")
  set(_version "${CMAKE_MATCH_1}")
  if(NOT _version_status EQUAL 0 OR _version STREQUAL "")
    message(FATAL_ERROR "${QEMU_I386} does not say its version")
  elseif(_version VERSION_LESS VARNE_EMULATOR_MIN_VERSION)
    message(FATAL_ERROR "${QEMU_I386} is version ${_version}; the tests need "
                        "${VARNE_EMULATOR_MIN_VERSION} or later: run Tools/setup.sh")
  endif()
  set(VARNE_EMULATOR ${QEMU_I386} PARENT_SCOPE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_I386} PARENT_SCOPE)
  message(STATUS "${why}: test programs run through ${QEMU_I386} ${_version}")
endfunction()

set(_probe_dir ${CMAKE_BINARY_DIR}/i386-probe)
file(MAKE_DIRECTORY ${_probe_dir})
file(WRITE ${_probe_dir}/probe.c "int main(void){return 0;}\n")
try_compile(_probe_compile ${_probe_dir}/build ${_probe_dir}/probe.c
            COPY_FILE ${_probe_dir}/probe)
if(NOT _probe_compile)
  message(FATAL_ERROR "cannot build i386 programs: run Tools/setup.sh")
endif()
execute_process(COMMAND ${_probe_dir}/probe RESULT_VARIABLE _probe_run
                OUTPUT_QUIET ERROR_QUIET)

set(VARNE_EMULATOR "")
if(VARNE_FORCE_EMULATOR)
  varne_use_emulator("VARNE_FORCE_EMULATOR is on")
elseif(NOT "${_probe_run}" STREQUAL "0")
  varne_use_emulator("this host does not run i386 programs")
endif()
