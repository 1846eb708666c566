# ZORVA_SANITIZE: everything (libraries and tests) built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding aborts the program, so ctest shows it as a failure.
# ZORVA_FUZZ (clang only, implies ZORVA_SANITIZE): the code also carries libFuzzer's coverage
# instrumentation and the fuzz targets in fuzz/ are built. One build dir then serves both
# the sanitizer test run and the fuzz targets.
option(ZORVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZORVA_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; implies ZORVA_SANITIZE)" OFF)

if(ZORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZORVA_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  set(ZORVA_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ZORVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
