# One static library per engine or game subsystem, built from the .cpp files
# of its folders, and one test program per subsystem built from tests/<folder>.
#
#   kitten_module(kitten_core DIRS engine/core DEPS glm::glm fmt::fmt)
#   kitten_module_tests(kitten_core DIRS engine/core)
#
# Components register their types from static initialisers, so modules are
# shared libraries: every registration in them is loaded with the module,
# whether or not the program names the class.

function(kitten_module name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(deps)
  foreach(dep IN LISTS A_DEPS)
    # Sibling modules may not exist yet; link only those that do.
    if(dep MATCHES "^kitten_" AND NOT TARGET ${dep})
      continue()
    endif()
    list(APPEND deps ${dep})
  endforeach()
  target_link_libraries(${name} PUBLIC ${deps})
endfunction()

function(kitten_link_modules target)
  # Keep modules the program never names: they still register components.
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  foreach(module IN LISTS ARGN)
    if(NOT TARGET ${module})
      continue()
    endif()
    target_link_libraries(${target} PRIVATE ${module})
  endforeach()
endfunction()

function(kitten_module_tests module)
  cmake_parse_arguments(A "" "" "DIRS;MODULES;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  string(REPLACE "kitten_" "test_" exe ${module})
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  kitten_link_modules(${exe} ${module} ${A_MODULES})
  target_link_libraries(${exe} PRIVATE kitten_testsupport GTest::gtest_main GTest::gmock ${A_LIBS})
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "KITTEN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
