# The browser build, included from the top CMakeLists.txt under emcmake:
#   korvex-web   the page: build-web/web/index.html with korvex.js and korvex.wasm
#   test_<dir>   the core's unit tests, each run under node as one test
#
# The game's blocking loops run under ASYNCIFY: the host sleeps through the
# imports below, and every import that may sleep must be listed, or the page
# stops with "unreachable".

set(KORVEX_ASYNC_IMPORTS "['korvex_web_sleep','korvex_web_wait_for_input','korvex_web_halt']")

# The page has a core of its own, built without exceptions: nothing in it
# throws, and catching would route every call through JavaScript. The tests
# use korvex_core, which catches the virtual host's HostClosed.
add_library(korvex_page_core STATIC ${CORE_SOURCES} ${FONT_SOURCE})
target_include_directories(korvex_page_core PUBLIC ${PROJECT_SOURCE_DIR}/src ${FONT_INCLUDE_DIR})
target_compile_options(korvex_core PUBLIC -fexceptions)
target_link_options(korvex_core PUBLIC -fexceptions)

# The web host, with the virtual host's key script and wall clock for the
# page's test parameters.
add_library(korvex_web_host STATIC ${WEB_HOST_SOURCES} ${VIRTUAL_HOST_SOURCES})
target_link_libraries(korvex_web_host PUBLIC korvex_page_core)

set(KORVEX_WEB_DIR ${CMAKE_BINARY_DIR}/web)
add_executable(korvex-web ${PROJECT_SOURCE_DIR}/web/main.cpp)
target_link_libraries(korvex-web PRIVATE korvex_web_host)
set_target_properties(korvex-web PROPERTIES
  OUTPUT_NAME korvex
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${KORVEX_WEB_DIR})
target_link_options(korvex-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=${KORVEX_ASYNC_IMPORTS}"
  -sTOTAL_STACK=1048576 -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web)
# The page shell beside the program.
foreach(file index.html korvex-page.js korvex-speaker.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${KORVEX_WEB_DIR}/${file} COPYONLY)
endforeach()

option(KORVEX_TESTS "Build the tests" ON)
if(KORVEX_TESTS)
  # GoogleTest from Debian's sources, built with emcc like the rest.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_link_options(-sALLOW_MEMORY_GROWTH -sTOTAL_STACK=8388608 -sNODERAWFS=1)
  # This node needs no fetch of its own for emcc's output.
  set(KORVEX_NODE node --no-experimental-fetch)
  enable_testing()
  add_subdirectory(tests)
endif()
