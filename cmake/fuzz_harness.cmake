# libFuzzer harnesses (clang, QUARNEL_FUZZ). scripts/fuzz builds the whole tree
# with -fsanitize=fuzzer-no-link,address,undefined so that the libraries under
# a harness are instrumented too; a harness links libFuzzer's main as well.
# Every harness sees the shared input readers of link/fuzz.
set(FUZZ_HARNESS_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

function(add_fuzz_harness name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/link/fuzz ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  target_compile_options(${name} PRIVATE ${FUZZ_HARNESS_FLAGS})
  target_link_options(${name} PRIVATE ${FUZZ_HARNESS_FLAGS})
endfunction()
