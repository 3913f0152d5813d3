# Decides whether i386 programs built here run directly. If not, every test program is
# started through qemu-i386-static (CMAKE_CROSSCOMPILING_EMULATOR).
set(_probe_dir ${CMAKE_BINARY_DIR}/i386-probe)
file(MAKE_DIRECTORY ${_probe_dir})
file(WRITE ${_probe_dir}/probe.c "int main(void){return 0;}\n")
try_compile(_probe_compile ${_probe_dir}/build ${_probe_dir}/probe.c
            COPY_FILE ${_probe_dir}/probe)
set(VARNE_EMULATOR "")
if(_probe_compile)
  execute_process(COMMAND ${_probe_dir}/probe RESULT_VARIABLE _probe_run
                  OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT _probe_compile)
  message(FATAL_ERROR "cannot build i386 programs: run Tools/setup.sh")
elseif(NOT "${_probe_run}" STREQUAL "0")
  find_program(QEMU_I386 qemu-i386-static REQUIRED)
  set(VARNE_EMULATOR ${QEMU_I386})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_I386})
  message(STATUS "i386 programs run through ${QEMU_I386}")
endif()
