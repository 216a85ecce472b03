# Third-party libraries, all from Debian packages (scripts/bootstrap installs them).
# Each is found here once; layers link only the ones they use.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

if(MG_TESTS)
  find_package(GTest REQUIRED)
endif()
if(MG_BENCH)
  find_package(benchmark REQUIRED)
endif()
