# Compiles the help file: copies the sources into WORK_DIR, runs chmcmd there and moves the
# result to OUTPUT. A page whose first line is `<!-- testata: Title -->` gets there the head
# and the bar of links that every page shares, from TESTATA (testata.html.in), so that they
# are written once. chmcmd leaves a broken or empty file behind when it fails (exit 217 on a
# missing file) and only warns about a link to a file it cannot find; both count as failures
# here, and no output is left behind then.
#   cmake -DCHMCMD=... -DWORK_DIR=... -DSOURCES=a;b;... -DTESTATA=... -DOUTPUT=.../stripo20.chm
#         -P build_chm.cmake
foreach(var CHMCMD WORK_DIR SOURCES TESTATA OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_chm.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(READ ${TESTATA} testata)
foreach(source IN LISTS SOURCES)
  if(NOT EXISTS ${source})
    continue()
  endif()
  file(READ ${source} pagina)
  if(pagina MATCHES "^<!-- testata: ([^\n]*) -->\n")
    set(TITOLO "${CMAKE_MATCH_1}")
    string(CONFIGURE "${testata}" intestazione @ONLY)
    string(REGEX REPLACE "^<!-- testata: [^\n]* -->\n" "" corpo "${pagina}")
    get_filename_component(nome ${source} NAME)
    file(WRITE ${WORK_DIR}/${nome} "${intestazione}${corpo}")
  else()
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
