# The browser build's page: index.html, index.js, index.wasm and index.data (the packed assets and
# the HUD font) in the build folder, with the icons, the manifest and the service worker that
# page/finish_page.mjs writes beside them. Read by src/app/CMakeLists.txt in the emscripten build
# only.

# The HUD's font goes into the page's files; the browser has no system fonts to find it among. It
# is the host's (the toolchain only searches its own system root unless told otherwise), cut down
# at build time to the characters the game's texts use, printable ASCII (tests/web checks that
# every text of the game keeps to them): the rest of DejaVu Sans, nearly all of the file, is never
# drawn. Hinting goes too; the atlas is rasterised without it.
find_file(TIDEPAWS_HUD_FONT DejaVuSans.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu REQUIRED
          NO_CMAKE_FIND_ROOT_PATH DOC "DejaVu Sans (Debian's fonts-dejavu-core), packed with the page")
find_program(TIDEPAWS_PYFTSUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH
             DOC "fonttools' font subsetter (Debian's fonttools), which cuts the HUD font down for the page")

function(tidepaws_page)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/browser)
  tidepaws_glob(BROWSER_SOURCES ${TIDEPAWS_LAYER_browser_DIRS})
  list(REMOVE_ITEM BROWSER_SOURCES ${dir}/browser_main.cpp)
  add_library(tidepaws_browser STATIC ${BROWSER_SOURCES})
  tidepaws_layer_library(browser)

  set(font ${CMAKE_BINARY_DIR}/page/DejaVuSans.ttf)
  add_custom_command(OUTPUT ${font}
    COMMAND ${TIDEPAWS_PYFTSUBSET} ${TIDEPAWS_HUD_FONT} --unicodes=U+0020-007E --no-hinting --layout-features=
            --no-glyph-names --drop-tables+=FFTM --output-file=${font}
    DEPENDS ${TIDEPAWS_HUD_FONT} VERBATIM
    COMMENT "Cutting the HUD font down to what the HUD draws")
  add_custom_target(tidepaws_page_font DEPENDS ${font})

  add_executable(tidepaws_page ${dir}/browser_main.cpp)
  add_dependencies(tidepaws_page tidepaws_page_font)
  target_link_libraries(tidepaws_page PRIVATE tidepaws_browser)
  set_target_properties(tidepaws_page PROPERTIES OUTPUT_NAME index SUFFIX .html
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(tidepaws_page PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    # The smaller allocator: a running game allocates nothing a frame, so its speed does not show.
    -sMALLOC=emmalloc
    "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\"]"
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${dir}/page/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@/fonts/DejaVuSans.ttf")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  file(GLOB page_files CONFIGURE_DEPENDS ${dir}/page/*)
  set_property(TARGET tidepaws_page APPEND PROPERTY LINK_DEPENDS ${page_files} ${assets} ${font})
  # What a phone's browser expects of a game it may install and play offline: the icons, the web
  # app manifest and the service worker that keeps the page's files, made beside them.
  add_custom_command(TARGET tidepaws_page POST_BUILD
    COMMAND ${TIDEPAWS_NODE} ${dir}/page/finish_page.mjs ${CMAKE_BINARY_DIR}
    VERBATIM)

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
