# The web build's libraries: the same Debian sources as the native packages, built with
# Emscripten by scripts/web/deps.sh into a cache folder outside the clone (reused when
# present). Each gets the imported target name the native build finds, so the rest of
# the build does not care which one it is.
set(SJ_WEB_DEPS "" CACHE PATH "Prefix of the web dependencies (empty: build or reuse the cache)")
if(NOT SJ_WEB_DEPS)
    message(STATUS "Web dependencies: scripts/web/deps.sh (a few minutes the first time)")
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/web/deps.sh"
                    OUTPUT_VARIABLE sj_deps_out RESULT_VARIABLE sj_deps_rc)
    if(NOT sj_deps_rc EQUAL 0)
        message(FATAL_ERROR "scripts/web/deps.sh failed (its messages are above)")
    endif()
    string(STRIP "${sj_deps_out}" sj_deps_out)
    string(REGEX REPLACE ".*\n" "" sj_deps_out "${sj_deps_out}")
    set(SJ_WEB_DEPS "${sj_deps_out}" CACHE PATH "Prefix of the web dependencies" FORCE)
endif()
if(NOT EXISTS "${SJ_WEB_DEPS}/.complete")
    message(FATAL_ERROR "SJ_WEB_DEPS=${SJ_WEB_DEPS} is not a finished web dependency build")
endif()
message(STATUS "Web dependencies: ${SJ_WEB_DEPS}")

# sj_web_library(TARGET [INCLUDE dir...] [LIBS name...] [DEFINES d...])
function(sj_web_library target)
    cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;DEFINES" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(includes "${SJ_WEB_DEPS}/include")
    foreach(dir ${ARG_INCLUDE})
        list(APPEND includes "${SJ_WEB_DEPS}/include/${dir}")
    endforeach()
    set(libs "")
    foreach(lib ${ARG_LIBS})
        list(APPEND libs "${SJ_WEB_DEPS}/lib/lib${lib}.a")
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${libs}"
        INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

# The web build runs everything on the browser's one thread (see src/platform/core/compat).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
sj_web_library(nlohmann_json::nlohmann_json)
sj_web_library(glm::glm)
sj_web_library(PkgConfig::BULLET INCLUDE bullet LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath)
sj_web_library(PkgConfig::SPNG LIBS spng z)
sj_web_library(PkgConfig::JPEG LIBS jpeg)
sj_web_library(tinyxml2::tinyxml2 LIBS tinyxml2)
sj_web_library(OpenSSL::Crypto LIBS crypto)
# No libcurl in a browser: web requests go through the browser's own fetch.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
sj_web_library(SDL2::SDL2 INCLUDE SDL2 LIBS SDL2)
# SDL's browser sound and events call these helpers of Emscripten's JavaScript library,
# which a link leaves out unless asked for (listed in a file: their names hold a '$').
set_property(TARGET SDL2::SDL2 PROPERTY INTERFACE_LINK_OPTIONS
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebSdlHelpers.json")
# WebGL 2 (OpenGL ES 3.0) only: the renderer needs ES 3's framebuffer blits and buffers.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
sj_web_library(PkgConfig::IMGUI INCLUDE imgui LIBS imgui DEFINES IMGUI_IMPL_OPENGL_ES3)
sj_web_library(PkgConfig::STB INCLUDE stb LIBS stb)
# Navigation on the web runs in its own wasm module (src/platform/nav); nothing to link here.
if(NOT TARGET sj_recast)
    add_library(sj_recast INTERFACE)
endif()
