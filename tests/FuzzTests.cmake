# The fuzz targets are built with clang beside the program, from fuzz/, and each runs its seeds for a few
# seconds. They carry their own sanitizers, so the sanitized build leaves them to the plain one.
find_program(KELVORA_CLANG NAMES clang++-14 clang++)
set(kelvora_fuzz_probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz-probe.cpp)
file(WRITE ${kelvora_fuzz_probe}
  "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
set(kelvora_fuzz_ready OFF)
if(KELVORA_CLANG)
  execute_process(COMMAND ${KELVORA_CLANG} -fsanitize=fuzzer,address,undefined ${kelvora_fuzz_probe}
    -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz-probe RESULT_VARIABLE kelvora_fuzz_probe_rc OUTPUT_QUIET ERROR_QUIET)
  if(kelvora_fuzz_probe_rc EQUAL 0)
    set(kelvora_fuzz_ready ON)
  endif()
endif()

set(kelvora_fuzz_targets fuzz_inifile fuzz_notes fuzz_picture)
if(KELVORA_SANITIZE)
  return()
elseif(NOT kelvora_fuzz_ready)
  foreach(target IN LISTS kelvora_fuzz_targets)
    kelvora_add_test(${target}_seeds ${CMAKE_COMMAND} -E echo "clang or its fuzzer runtime is not installed: skipped")
    set_tests_properties(${target}_seeds PROPERTIES SKIP_REGULAR_EXPRESSION "is not installed")
  endforeach()
  return()
endif()

include(ExternalProject)
set(kelvora_fuzz_build ${PROJECT_BINARY_DIR}/fuzz)
# Built every time the program is, so that a change in core reaches the targets; make finds little to do.
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
  BINARY_DIR ${kelvora_fuzz_build}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${KELVORA_CLANG} -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
foreach(target IN LISTS kelvora_fuzz_targets)
  kelvora_add_test(${target}_seeds bash ${PROJECT_SOURCE_DIR}/fuzz/run-targets.sh ${kelvora_fuzz_build}
    ${KELVORA_TEST_HOMES}/${target}_seeds/runs 5 ${target})
  # The targets' own sanitizer options, not the leak check of the program's tests.
  set_tests_properties(${target}_seeds PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endforeach()
