# merrowick_library(<name> [DEPS <targets...>])
# One static library from every .cpp of the calling folder.
function(merrowick_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# merrowick_test(<name> [TIMEOUT <seconds>] [DEPS <targets...>])
# One test program from every .cpp of the calling tests folder; each GoogleTest
# case becomes a CTest test running on Qt's offscreen platform, failed when it
# runs past TIMEOUT seconds (default 60); the test entry (tests/support)
# supplies the staged resources, the fixtures and the tests' font set.
function(merrowick_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a tests folder whose tests have not been written yet
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock test_support)
  add_dependencies(${name} generate_resources)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT}
  )
endfunction()
