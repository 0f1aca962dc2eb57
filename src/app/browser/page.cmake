# The browser build's page: index.html, index.js, index.wasm and index.data (the packed assets and
# the HUD font) in the build folder. Read by src/app/CMakeLists.txt in the emscripten build only.

# The HUD's font goes into the page's files; the browser has no system fonts to find it among. It
# is the host's (the toolchain only searches its own system root unless told otherwise).
find_file(TIDEPAWS_HUD_FONT DejaVuSans.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu REQUIRED
          NO_CMAKE_FIND_ROOT_PATH DOC "DejaVu Sans (Debian's fonts-dejavu-core), packed with the page")

function(tidepaws_page)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/browser)
  tidepaws_glob(BROWSER_SOURCES ${TIDEPAWS_LAYER_browser_DIRS})
  list(REMOVE_ITEM BROWSER_SOURCES ${dir}/browser_main.cpp)
  add_library(tidepaws_browser STATIC ${BROWSER_SOURCES})
  tidepaws_layer_library(browser)

  add_executable(tidepaws_page ${dir}/browser_main.cpp)
  target_link_libraries(tidepaws_page PRIVATE tidepaws_browser)
  set_target_properties(tidepaws_page PROPERTIES OUTPUT_NAME index SUFFIX .html
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(tidepaws_page PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\"]"
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${dir}/page/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${TIDEPAWS_HUD_FONT}@/fonts/DejaVuSans.ttf")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET tidepaws_page APPEND PROPERTY LINK_DEPENDS ${dir}/page/shell.html ${assets})

  # The browser shell's own tests (tests/browser) run under node with the rest.
  if(TIDEPAWS_TESTS)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tidepaws_wire_browser_tests)
  endif()
endfunction()

function(tidepaws_wire_browser_tests)
  if(TARGET test_browser)
    target_link_libraries(test_browser PRIVATE tidepaws_browser)
  endif()
endfunction()
