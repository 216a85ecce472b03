# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
# mg_library(<target> [DEPS <targets...>] [PRIVATE <targets...>])
#   A static library of the *.cpp files in the calling folder (not its subfolders).
#   DEPS are linked PUBLIC, so each layer states exactly what it builds on. PRIVATE is for third-party
#   libraries used inside the .cpp files only: their headers stay out of whatever links the library,
#   so a layer above cannot include them by accident. Only libraries whose types appear in our
#   headers (glm) are DEPS.
function(mg_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
  else()
    if(ARG_PRIVATE)
      message(FATAL_ERROR "${target}: a library without sources has no PRIVATE dependencies")
    endif()
    # A layer with headers only (or none yet) still states what it builds on.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_dependencies(${target} mg_layer_check)
endfunction()

# mg_program(<target> <output-name> [DEPS <targets...>])
#   An executable of the *.cpp files in the calling folder, written to build/bin/<output-name>.
function(mg_program target output)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  add_dependencies(${target} mg_layer_check)
endfunction()

# mg_test(<target> [DEPS <targets...>])
#   A GoogleTest executable of the *_test.cpp / *Test.cpp and helper *.cpp files in the calling folder.
#   Test cases are listed when ctest runs, so a build never has to execute the tests. The shared main
#   (tests/support/TestMain.cpp) sets the test environment: resources, null audio output.
function(mg_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} mg_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    MG_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MG_BINARY_DIR="${CMAKE_BINARY_DIR}"
    MG_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
endfunction()

# mg_bench(<target> [DEPS <targets...>])
function(mg_bench target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${target} PRIVATE MG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(mg_benches ${target})
endfunction()

# mg_add_subdirectories()
#   Adds every immediate subfolder of the calling folder that has a CMakeLists.txt, so a new module
#   or test folder needs no edit to its parent.
function(mg_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
