# zorva_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable per topic, registered with CTest, linked with the shared test
# support (testing/). A test of the ERP database stand-in's internals (LIBS name
# zorva_erpdb_internals) gets only the support's database part: the rest links the window
# toolkit, which loads the shared client library, a second copy of the stand-in that CMake
# refuses beside the internal one. Every test runs on Qt's offscreen platform and finds the
# source and build trees in ZORVA_SOURCE_DIR and ZORVA_BINARY_DIR.
function(zorva_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(zorva_erpdb_internals IN_LIST T_LIBS)
    set(support zorva_test_database)
  else()
    set(support zorva_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${support} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set(environment "QT_QPA_PLATFORM=offscreen;ZORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZORVA_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(ZORVA_SANITIZE)
    list(APPEND environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp"
                            "UBSAN_OPTIONS=print_stacktrace=1")
    # cairo keeps a few allocations for the life of the process. The module that draws PDFs
    # with it is unloaded at the end of the module and host tests, and cairo with it, which
    # turns those into leaks; keeping cairo loaded (as in any host that uses it itself)
    # leaves LeakSanitizer to report the module's own leaks.
    find_library(ZORVA_CAIRO_LIBRARY NAMES cairo REQUIRED)
    list(APPEND environment "LD_PRELOAD=${ZORVA_CAIRO_LIBRARY}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()

# zorva_add_server_run(TEST): runs the test program TEST again on the server engine
# (ZORVA_TEST_ENGINE=server, the server from ZORVA_TEST_SERVER; skipped without one) as
# TEST_server. Server runs never overlap: the ERP's roles are the whole server's. They need
# the Oracle-to-PostgreSQL translator; while it is absent (a stand-in passes statements
# through as written) they are not registered.
function(zorva_add_server_run name)
  if(NOT BUILD_TESTING OR NOT EXISTS ${CMAKE_SOURCE_DIR}/platform/erpdb/src/sql/PostgresTranslator.h)
    return()
  endif()
  add_test(NAME ${name}_server COMMAND ${name})
  get_test_property(${name} ENVIRONMENT environment)
  set_tests_properties(${name}_server PROPERTIES ENVIRONMENT "${environment};ZORVA_TEST_ENGINE=server"
    RESOURCE_LOCK erpdb_server TIMEOUT 600)
endfunction()
