# Every third-party library comes from a Debian package (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
if(SJ_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
