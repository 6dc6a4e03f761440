# One shared library per engine or game subsystem, built from the .cpp files
# of its folders, and one test program per subsystem built from tests/<folder>.
#
#   kitten_module(kitten_physics DIRS engine/physics TYPES Physics DEPS kitten_core kitten_bullet)
#   kitten_module_tests(kitten_physics DIRS engine/physics)
#
# A module names every module it uses in DEPS, and links with --no-undefined:
# a symbol of a module it did not name is a link error of that module, so
# the declared graph is the real one. Nothing registers itself at load time:
# a module with TYPES Name has register<Name>Types() in <first dir>/<Name>Types.h
# (engine::registerPhysicsTypes(), registerEnemiesTypes()), which the program
# calls, and which every test program calls for each module it links
# directly or through others (kitten_register_types).

function(kitten_module name)
  cmake_parse_arguments(A "" "TYPES" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # libFuzzer's coverage hooks live in the fuzz programs, not in the modules.
  if(NOT KITTEN_FUZZ)
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
  set(modules)
  foreach(dep IN LISTS A_DEPS)
    if(dep MATCHES "^kitten_")
      list(APPEND modules ${dep})
    endif()
  endforeach()
  set(types "")
  if(A_TYPES)
    list(GET A_DIRS 0 first)
    set(function register${A_TYPES}Types)
    if(first MATCHES "^engine/")
      set(function engine::${function})
    endif()
    set(types "${first}/${A_TYPES}Types.h;${function}")
  endif()
  set_target_properties(${name} PROPERTIES KITTEN_MODULES "${modules}" KITTEN_TYPES "${types}"
    INSTALL_RPATH "$ORIGIN")
  # The game's own libraries, private to it (KittenInstall.cmake).
  install(TARGETS ${name} LIBRARY DESTINATION ${KITTEN_INSTALL_LIBDIR} COMPONENT game)
endfunction()

# The modules given and every module they use, each once.
function(kitten_modules_closure out)
  set(result)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue module)
    if(module IN_LIST result)
      continue()
    endif()
    list(APPEND result ${module})
    get_target_property(used ${module} KITTEN_MODULES)
    if(used)
      list(APPEND queue ${used})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Gives target a source defining registerLinkedTypes() (src/main/LinkedTypes.h),
# which calls register<Name>Types() of every module in the list and of all
# they use.
function(kitten_register_types target)
  kitten_modules_closure(modules ${ARGN})
  set(includes "")
  set(calls "")
  foreach(module IN LISTS modules)
    get_target_property(types ${module} KITTEN_TYPES)
    if(NOT types)
      continue()
    endif()
    list(GET types 0 header)
    list(GET types 1 function)
    string(APPEND includes "#include \"${header}\"\n")
    string(APPEND calls "    ${function}();\n")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_types.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// Written by kitten_register_types: the types of every module ${target} links.\n\n#include \"main/LinkedTypes.h\"\n\n${includes}\nvoid registerLinkedTypes() {\n${calls}}\n" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()

function(kitten_module_tests module)
  cmake_parse_arguments(A "" "" "DIRS;MODULES;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  string(REPLACE "kitten_" "test_" exe ${module})
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # kitten_inputs and kitten_quality name the tests of the program itself, not a module.
  set(modules ${A_MODULES})
  if(TARGET ${module})
    list(PREPEND modules ${module})
  endif()
  target_link_libraries(${exe} PRIVATE ${modules} kitten_testsupport kitten_testmain GTest::gmock ${A_LIBS})
  kitten_register_types(${exe} ${modules})
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "KITTEN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
