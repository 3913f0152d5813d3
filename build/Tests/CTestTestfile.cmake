# CMake generated Testfile for 
# Source directory: /work/main/Tests
# Build directory: /work/main/build/Tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build/Tests/unit_Execution[1]_include.cmake")
include("/work/main/build/Tests/unit_Runtime[1]_include.cmake")
add_test([=[CommandLine.launcher]=] "/root/.pyenv/shims/python3" "/work/main/Tools/run_cases.py" "--varne" "/work/main/build/varne" "--bin-dir" "/work/main/build/Tests/bin" "--emulator=" "/work/main/Tests/CommandLine/launcher.case")
set_tests_properties([=[CommandLine.launcher]=] PROPERTIES  TIMEOUT "900" _BACKTRACE_TRIPLES "/work/main/Tests/CMakeLists.txt;39;add_test;/work/main/Tests/CMakeLists.txt;0;")
add_test([=[Embed.lifecycle]=] "/root/.pyenv/shims/python3" "/work/main/Tools/run_cases.py" "--varne" "/work/main/build/varne" "--bin-dir" "/work/main/build/Tests/bin" "--emulator=" "/work/main/Tests/Embed/lifecycle.case")
set_tests_properties([=[Embed.lifecycle]=] PROPERTIES  TIMEOUT "900" _BACKTRACE_TRIPLES "/work/main/Tests/CMakeLists.txt;39;add_test;/work/main/Tests/CMakeLists.txt;0;")
