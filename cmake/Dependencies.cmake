# System libraries, all from Debian packages that scripts/setup installs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(nlohmann_json 3 REQUIRED)
if(GEMSORT_TESTS)
  find_package(GTest REQUIRED)
endif()
