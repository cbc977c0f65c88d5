# Builds the Debian package from the build folder and runs lintian on it; any error or warning fails.
# cmake -DBUILD=<build folder> -DOUT=<folder to make> -DCPACK=<cpack> -DLINTIAN=<lintian> -P PackageLintian.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${log}")
endif()
file(GLOB package ${OUT}/*.deb)
list(LENGTH package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages in ${OUT}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${package} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian finds errors or warnings in ${package} (${rc})")
endif()
message(STATUS "lintian passes ${package}")
