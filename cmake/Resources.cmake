# The staged resources folder <build>/resources (cmake/StageResources.cmake):
# the program's link beside it and the tests' MERROWICK_RESOURCES point here.
set(MERROWICK_STAGED_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(MERROWICK_FONT_PACKAGES fonts-comic-neue fonts-liberation2 fonts-dancingscript fonts-kaushanscript
                            fonts-lobstertwo fonts-ebgaramond fonts-cabinsketch fonts-leckerli-one)
file(GLOB_RECURSE merrowick_resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/resources.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/resources -DTARGET=${MERROWICK_STAGED_RESOURCES}
          "-DPACKAGES=${MERROWICK_FONT_PACKAGES}" -P ${CMAKE_SOURCE_DIR}/cmake/StageResources.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/resources.stamp
  DEPENDS ${merrowick_resource_files} ${CMAKE_SOURCE_DIR}/cmake/StageResources.cmake
  COMMENT "Staging the resources folder"
  VERBATIM)
add_custom_target(stage_resources ALL DEPENDS ${CMAKE_BINARY_DIR}/resources.stamp)
