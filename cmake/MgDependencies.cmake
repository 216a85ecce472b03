# Third-party libraries, all from Debian packages (scripts/bootstrap installs them).
# Each is found here once; modules link only the ones they use.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)

# The game server's HTTP front end (Beast on Asio, header-only): one event loop, bounded connections.
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# Single precision: the float64 build must never be mixed in.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# glm and stb are header-only.
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(mg_glm INTERFACE)
target_include_directories(mg_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(mg_glm INTERFACE GLM_FORCE_CXX17 GLM_ENABLE_EXPERIMENTAL)
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb REQUIRED)
add_library(mg_stb INTERFACE)
target_include_directories(mg_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# Recast/Detour ship no pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATHS /usr/include/recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_library(DETOUR_TILECACHE_LIB DetourTileCache REQUIRED)
add_library(mg_recast INTERFACE)
target_include_directories(mg_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(mg_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_TILECACHE_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(MG_TESTS)
  find_package(GTest REQUIRED)
endif()
if(MG_BENCH)
  find_package(benchmark REQUIRED)
endif()
