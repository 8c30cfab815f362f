# Common compile flags for every target of the project.
add_library(sj_flags INTERFACE)
target_compile_options(sj_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                          -Wno-missing-field-initializers)
if(SJ_WERROR)
    target_compile_options(sj_flags INTERFACE -Werror)
endif()
if(EMSCRIPTEN)
    # What the web build's C++ library lacks comes from one header included first in
    # every file; <coroutine> from a folder of its own. Exceptions are caught as natively
    # (Emscripten's default turns every throw into an abort).
    target_compile_options(sj_flags INTERFACE
        "SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/core/compat/WebCompat.h" -fexceptions
        # clang 14 names the coroutine types it finds through compat/web/coroutine deprecated;
        # typeid of a call is meant (as in the fuzz build); EM_ASM's JavaScript uses '$'.
        -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression
        -Wno-dollar-in-identifier-extension)
    target_include_directories(sj_flags SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/src/platform/core/compat/web)
    target_link_options(sj_flags INTERFACE -fexceptions)
endif()
if(SJ_SANITIZE)
    target_compile_options(sj_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(sj_flags INTERFACE -fsanitize=address,undefined)
endif()
if(SJ_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "SJ_FUZZ needs clang (use the fuzz preset)")
    endif()
    # A little optimisation keeps the runs per second up; undefined behaviour stops the run.
    # The fuzzer's coverage is added to the libraries under test only (tests/fuzz).
    target_compile_options(sj_flags INTERFACE -O1 -gline-tables-only -fno-sanitize-recover=undefined
                                              -Wno-potentially-evaluated-expression)
endif()

# sj_library(NAME DIR [DEPS...] [PRIVATE_DEPS...]) builds every .cpp of one source folder
# into one static library. A folder that holds no sources yet gives a header-only target.
function(sj_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE sj_flags ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC sj_flags ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# sj_test_dir(NAME DIR DEPS...) builds every test source of a folder into one GoogleTest program.
function(sj_test_dir name dir)
    cmake_parse_arguments(ARG "" "LOCK" "" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE sj_flags ${ARG_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        SJ_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SJ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" RESOURCE_LOCK "${ARG_LOCK}")
endfunction()
