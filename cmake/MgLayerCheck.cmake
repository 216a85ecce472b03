# Fails the build when a file includes a layer it must not depend on (see docs/architecture.md).
file(GLOB_RECURSE MG_LAYER_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
  ${PROJECT_SOURCE_DIR}/server/*.h ${PROJECT_SOURCE_DIR}/server/*.cpp
  ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp)
set(MG_LAYER_STAMP ${CMAKE_BINARY_DIR}/layer_check.stamp)
add_custom_command(
  OUTPUT ${MG_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${MG_LAYER_STAMP}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  DEPENDS ${MG_LAYER_FILES} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking layer dependencies"
  VERBATIM)
add_custom_target(mg_layer_check ALL DEPENDS ${MG_LAYER_STAMP})
add_custom_target(mg_benches)
