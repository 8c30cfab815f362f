# The web build (the web preset): Emscripten's own toolchain file, found next to emcc.
find_program(SJ_EMCC emcc REQUIRED)
get_filename_component(sj_emcc_real "${SJ_EMCC}" REALPATH)
get_filename_component(sj_emscripten_root "${sj_emcc_real}" DIRECTORY)
if(NOT EXISTS "${sj_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
    message(FATAL_ERROR "Emscripten's CMake toolchain is not next to ${sj_emcc_real} "
                        "(scripts/web/deps.sh installs Debian's emscripten)")
endif()
include("${sj_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
# Every emcc link loads node modules that Debian installs outside node's default path
# (configure checks here, links through the launcher).
set(ENV{NODE_PATH} "/usr/share/nodejs")
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
