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

# The layers, bottom up. A library sees its own layer's headers and, through the libraries
# it links, those of the layers below: each layer's include root holds only a link to its
# own folder, so an engine/ file that includes game/ or app/ does not build.
set(COINPUSHER_LAYERS engine services game app)
# The tests' shared fixtures are included as "tests/...".
foreach(layer IN LISTS COINPUSHER_LAYERS ITEMS tests)
  set(root "${CMAKE_BINARY_DIR}/include/${layer}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${layer}")
    file(CREATE_LINK "${COINPUSHER_ROOT}/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
endforeach()

# coinpusher_library(name SOURCES... DEPS...) declares one folder's library target; its
# layer is the top folder it lives in. Libraries of the benchmarks and tools sit above every
# layer and see what they link.
function(coinpusher_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  file(RELATIVE_PATH folder "${COINPUSHER_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/.*" "" layer "${folder}")
  add_library(${name} STATIC ${ARG_SOURCES})
  if(layer IN_LIST COINPUSHER_LAYERS)
    target_include_directories(${name} PUBLIC "${CMAKE_BINARY_DIR}/include/${layer}")
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  coinpusher_target(${name})
endfunction()

# coinpusher_test(name [SERIAL] SOURCES... DEPS...) declares one test binary discovered by
# CTest. SERIAL tests run alone: a window under a software X server and OpenGL falls over
# when the rest of the suite loads the machine.
function(coinpusher_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_BINARY_DIR}/include/tests")
  target_compile_definitions(${name} PRIVATE COINPUSHER_DATA_DIR="${COINPUSHER_DATA_DIR}")
  coinpusher_target(${name})
  # A test's own code is built without the undefined-behaviour checks, which cost a third of
  # a sanitizer build's compile time in test files; the game code the tests run keeps them.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*undefined")
    target_compile_options(${name} PRIVATE -fno-sanitize=undefined)
  endif()
  set(properties TIMEOUT 300)
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
