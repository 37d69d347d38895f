# Compiles the help file: copies the sources into WORK_DIR, runs chmcmd there and moves the
# result to OUTPUT. chmcmd leaves a broken or empty file behind when it fails (exit 217 on a
# missing file) and only warns about a link to a file it cannot find; both count as failures
# here, and no output is left behind then.
#   cmake -DCHMCMD=... -DWORK_DIR=... -DSOURCES=a;b;... -DOUTPUT=.../stripo20.chm -P build_chm.cmake
foreach(var CHMCMD WORK_DIR SOURCES OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_chm.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(source IN LISTS SOURCES)
  if(EXISTS ${source})
    file(COPY ${source} DESTINATION ${WORK_DIR})
  endif()
endforeach()

execute_process(
  COMMAND ${CHMCMD} stripo20.hhp
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(NOT result EQUAL 0 OR output MATCHES "Warning|Error" OR NOT EXISTS ${WORK_DIR}/stripo20.chm)
  file(REMOVE ${WORK_DIR}/stripo20.chm ${OUTPUT})
  message(FATAL_ERROR "chmcmd failed (exit ${result}):\n${output}")
endif()

get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(RENAME ${WORK_DIR}/stripo20.chm ${OUTPUT})
