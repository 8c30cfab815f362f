# Every third-party library comes from a Debian package (scripts/setup.sh installs them).
if(EMSCRIPTEN)
    include(cmake/WebDependencies.cmake)
    return()
endif()
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
if(SJ_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# Physics. Bullet's own CMake config names a library that is not installed: use pkg-config.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Navigation: Recast/Detour ship neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
    find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(sj_recast INTERFACE)
target_include_directories(sj_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(sj_recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY}
                                          ${RECAST_Recast_LIBRARY})

# Pictures from outside are decoded with libspng and libjpeg-turbo, never stb_image.
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)

# Web requests and XML documents.
find_package(CURL REQUIRED)
find_package(tinyxml2 CONFIG REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(glm CONFIG REQUIRED)

# The window.
find_package(SDL2 CONFIG REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
