# The browser build (WebAssembly through emscripten). Read by the top-level CMakeLists when the
# emscripten toolchain is in use (scripts/build-web.sh configures it); the desktop build never
# reads this file.
#
# Nothing here downloads: no emscripten ports. The header-only libraries come from the host's
# Debian packages, GoogleTest from the host's Debian source package.

set(TIDEPAWS_HOST_INCLUDE_DIR "/usr/include" CACHE PATH
    "Where the host's Debian packages put glm, nlohmann-json, cereal and stb")
set(TIDEPAWS_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
    "GoogleTest's sources (Debian's googletest package), compiled for the browser build's tests")

# emscripten 3.1.6's clang has coroutines only as <experimental/coroutine> (see
# platform/routine/coroutine_include.h). A routine resuming the next one straight from its final
# suspend (symmetric transfer) needs tail calls, or the stack grows with every hand-over.
# That clang's WebAssembly tail calls lose arguments passed by value (a struct copied into the
# caller's frame, which the tail call has already given up), so only the calls that must be tail
# calls, the coroutines' hand-overs, are made so: -fno-optimize-sibling-calls turns off the rest.
# Exceptions must be caught (the default only lets them abort), so they are on at compile and link,
# as WebAssembly's own (-fwasm-exceptions) rather than through JavaScript: every call that may
# throw would otherwise go out to a JavaScript wrapper and back, which makes the page about 55 kB
# heavier gzipped and costs time in every frame. Every browser with the tail calls the page needs
# (Chrome 112, Firefox 121, Safari 18.2) has had them for years.
add_compile_options(-mtail-call -fno-optimize-sibling-calls -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fwasm-exceptions)

# -O2 rather than CMake's -O3: as small a download once gzipped and as fast. The engine layer, the
# renderer and the shell, which every frame runs through, keep it; the game's own code and the
# session's (mostly reading, checking and building the level, and the report, all run once) are
# made for size instead (tidepaws_web_size_first below): some 20 kB less to download, gzipped, at
# no cost a frame shows. (-Oz everywhere would save another 60 kB, at twice the frame's work.)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The host's /usr/include cannot be on the include path (its C library headers clash with
# emscripten's), so a folder in the build tree links just the four header-only libraries.
set(TIDEPAWS_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TIDEPAWS_WEB_HEADERS})
foreach(lib glm nlohmann cereal stb)
  if(NOT IS_DIRECTORY ${TIDEPAWS_HOST_INCLUDE_DIR}/${lib})
    message(FATAL_ERROR "web build: ${TIDEPAWS_HOST_INCLUDE_DIR}/${lib} is missing; run scripts/setup.sh")
  endif()
  file(CREATE_LINK ${TIDEPAWS_HOST_INCLUDE_DIR}/${lib} ${TIDEPAWS_WEB_HEADERS}/${lib} SYMBOLIC)
endforeach()
add_library(tidepaws_host_headers INTERFACE)
target_include_directories(tidepaws_host_headers SYSTEM INTERFACE ${TIDEPAWS_WEB_HEADERS} ${TIDEPAWS_WEB_HEADERS}/stb)
add_library(glm::glm ALIAS tidepaws_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS tidepaws_host_headers)

# Sound: emscripten's own OpenAL over Web Audio, a JS library that comes with the compiler.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")

# GoogleTest and GoogleMock, each as its one-file build.
function(tidepaws_web_gtest)
  set(src ${TIDEPAWS_GTEST_SOURCE_DIR})
  if(NOT EXISTS ${src}/googletest/src/gtest-all.cc)
    message(FATAL_ERROR "web build: GoogleTest sources not found in ${src}; run scripts/setup.sh")
  endif()
  add_library(tidepaws_web_gtest STATIC ${src}/googletest/src/gtest-all.cc ${src}/googlemock/src/gmock-all.cc)
  target_include_directories(tidepaws_web_gtest PRIVATE ${src}/googletest ${src}/googlemock)
  target_include_directories(tidepaws_web_gtest SYSTEM PUBLIC ${src}/googletest/include ${src}/googlemock/include)
  target_compile_options(tidepaws_web_gtest PRIVATE -w)
  add_library(tidepaws_web_gtest_main STATIC ${src}/googlemock/src/gmock_main.cc)
  target_link_libraries(tidepaws_web_gtest_main PUBLIC tidepaws_web_gtest)
  target_compile_options(tidepaws_web_gtest_main PRIVATE -w)
  add_library(GTest::gtest_main ALIAS tidepaws_web_gtest_main)
  add_library(GTest::gmock ALIAS tidepaws_web_gtest)
endfunction()

# The test folders built for the browser: the engine and the whole game, which this compiler must
# get right too, and the browser shell's own (browser, built for nothing else); not the desktop
# front end's (app, end_to_end) nor the fuzz targets. A file that needs the desktop (SQLite,
# processes, OpenAL Soft) is left out by name below.
set(TIDEPAWS_WEB_TEST_DIRS platform framework events state_machine pooling player fishing economy zoo zones
                           tutorial feedback level browser)
set(TIDEPAWS_WEB_TEST_SKIP
    tests/platform/stored_settings_test.cpp  # the SQLite backend and killed writers
    tests/platform/services_test.cpp         # the desktop's program launcher and analytics file
    tests/platform/audio_openal_test.cpp     # OpenAL Soft's own drivers and extensions
    tests/platform/save_file_trouble_test.cpp  # SQLite files that cannot be written, other processes, locks
    tests/platform/output_file_test.cpp        # child processes with a file size limit
)

# Test programs run under node, straight on the host's file system (temporary folders, assets).
# One file with the wasm inside: node's own fetch cannot load a separate .wasm from disk. Each
# program is one CTest test: starting node per test case would cost more than the cases.
find_program(TIDEPAWS_NODE NAMES node nodejs REQUIRED)
# Debian's emscripten runs its JS tools with the system node, which must find Debian's node modules;
# the link steps get them whoever starts the build.
set(TIDEPAWS_NODE_PATH "/usr/share/nodejs" CACHE PATH "Node modules emscripten's tools need (acorn)")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TIDEPAWS_NODE_PATH})
execute_process(COMMAND ${TIDEPAWS_NODE} --version OUTPUT_VARIABLE node_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^v([0-9]+)" _ "${node_version}")
set(TIDEPAWS_NODE_FLAGS)
if(CMAKE_MATCH_1 AND CMAKE_MATCH_1 LESS 20)
  # Tail calls are on by default from node 20.
  set(TIDEPAWS_NODE_FLAGS --experimental-wasm-return-call)
endif()
function(tidepaws_web_test target)
  target_link_options(${target} PRIVATE -sSINGLE_FILE=1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  add_test(NAME ${target} COMMAND ${TIDEPAWS_NODE} ${TIDEPAWS_NODE_FLAGS} $<TARGET_FILE:${target}>)
endfunction()

# Most of a source's compile time goes to the headers every source includes (the standard library,
# the scene, GoogleTest), so each library and the tests compile them once. Only this build does:
# the desktop build keeps compiling every source on its own, so a missing include still shows.
function(tidepaws_web_precompile_headers)
  set(common <functional> <map> <memory> <string> <vector> [["platform/scene/world.h"]])
  target_precompile_headers(tidepaws_platform PRIVATE ${common})
  # The game's layers are compiled with other options (tidepaws_web_size_first): they share a
  # header precompiled of their own.
  target_precompile_headers(tidepaws_framework PRIVATE ${common})
  foreach(layer IN ITEMS gameplay level)
    target_precompile_headers(tidepaws_${layer} REUSE_FROM tidepaws_framework)
  endforeach()
  get_property(tests DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  list(FILTER tests INCLUDE REGEX "^test_")
  if(tests)
    list(POP_FRONT tests first)
    target_precompile_headers(${first} PRIVATE ${common} <gtest/gtest.h> <gmock/gmock.h>)
    foreach(test IN LISTS tests)
      target_precompile_headers(${test} REUSE_FROM ${first})
    endforeach()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tidepaws_web_precompile_headers)

function(tidepaws_web_size_first)
  foreach(target IN ITEMS tidepaws_framework tidepaws_gameplay tidepaws_level tidepaws_headless)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tidepaws_web_size_first)
