# The repository root, whichever project includes this file.
get_filename_component(COINPUSHER_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# coinpusher_target(name) applies the project's warning and definition policy.
function(coinpusher_target name)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
  if(COINPUSHER_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
  if(COINPUSHER_DEVELOPMENT)
    target_compile_definitions(${name} PUBLIC COINPUSHER_DEVELOPMENT=1)
  endif()
endfunction()

# coinpusher_library(name SOURCES... DEPS...) declares one folder's library target.
function(coinpusher_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${COINPUSHER_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  coinpusher_target(${name})
endfunction()

# coinpusher_test(name SOURCES... DEPS...) declares one test binary discovered by CTest.
function(coinpusher_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE COINPUSHER_DATA_DIR="${COINPUSHER_DATA_DIR}")
  coinpusher_target(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
