# The web build's navigation backend: Detour's own headers (from Debian's librecast-dev,
# the same ones the native build uses) with the web bridge behind them, and the navigation
# library of the npm packages in scripts/web/nav (scripts/web/nav/install.sh fetches them).
#
# Where the running program imports the library from, the folder that holds the packages'
# "core" and "wasm" folders: SJ_NAV_LIBRARY_URL under node (the installed packages),
# SJ_NAV_WEB_URL in a browser (relative to the page; sj_web_nav_stage copies them there).
get_filename_component(SJ_NAV_PACKAGES "${CMAKE_CURRENT_LIST_DIR}/../../../../scripts/web/nav" ABSOLUTE)
find_path(SJ_DETOUR_INCLUDE_DIR DetourCrowd.h PATH_SUFFIXES recastnavigation
          PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(SJ_NAV_LIBRARY_URL "file://${SJ_NAV_PACKAGES}/node_modules/@recast-navigation"
    CACHE STRING "Where the web build imports the navigation library from")
set(SJ_NAV_WEB_URL "recast-navigation"
    CACHE STRING "Where the web build imports the navigation library from in a browser")
configure_file("${CMAKE_CURRENT_LIST_DIR}/recast_navigation_loader.js.in"
               "${CMAKE_BINARY_DIR}/recast_navigation_loader.js" @ONLY)
set(SJ_NAV_WEB_SOURCES
    "${CMAKE_CURRENT_LIST_DIR}/WebDetourNavMesh.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/WebDetourCrowd.cpp")

# sj_web_nav(TARGET): compiles the target against Detour's headers. A library target
# passes the loader and the bridge's JS functions on to every program that links it.
function(sj_web_nav target)
    set(loader "${CMAKE_BINARY_DIR}/recast_navigation_loader.js")
    set(SJ_NAV_WEB_LIBRARY "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/recast_navigation_library.js")
    target_include_directories(${target} SYSTEM PUBLIC ${SJ_DETOUR_INCLUDE_DIR})
    target_link_options(${target} PUBLIC "SHELL:--pre-js ${loader}" "SHELL:--js-library ${SJ_NAV_WEB_LIBRARY}")
    # A changed loader or library links the program again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${loader} ${SJ_NAV_WEB_LIBRARY})
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${loader} ${SJ_NAV_WEB_LIBRARY})
endfunction()

# sj_web_nav_stage(TARGET): after TARGET is linked, copies the files of the library a
# browser loads into the folder SJ_NAV_WEB_URL names beside it.
function(sj_web_nav_stage target)
    # (Called from other folders, where this file's variables are not set.)
    get_filename_component(packages "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../../../scripts/web/nav" ABSOLUTE)
    set(from "${packages}/node_modules/@recast-navigation")
    set(to "$<TARGET_FILE_DIR:${target}>/${SJ_NAV_WEB_URL}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${to}/core/dist ${to}/wasm/dist
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from}/core/dist/index.mjs ${to}/core/dist/
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from}/wasm/dist/recast-navigation.wasm.js
                ${from}/wasm/dist/recast-navigation.wasm.wasm ${to}/wasm/dist/
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from}/core/LICENSE ${to}/core/
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from}/wasm/LICENSE ${to}/wasm/
        VERBATIM)
endfunction()
