# Every library the game builds on, found once for the whole tree.
# The Debian packages that provide them are listed in tools/setup.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The desktop's location service; without it the game builds with location
# services off.
pkg_check_modules(GEOCLUE IMPORTED_TARGET libgeoclue-2.0)
if(NOT GEOCLUE_FOUND)
  message(STATUS "libgeoclue-2.0 not found: the game is built with location services off")
endif()

# Bullet: module mode only; Debian's config file names a library it does not ship.
find_package(Bullet REQUIRED MODULE)
add_library(kitten_bullet INTERFACE)
target_include_directories(kitten_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(kitten_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(kitten_recast INTERFACE)
target_include_directories(kitten_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(kitten_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(KITTEN_WINDOW)
  find_package(SDL2 CONFIG REQUIRED)
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED)
endif()

if(KITTEN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KITTEN_BENCH)
  find_package(benchmark REQUIRED)
endif()
