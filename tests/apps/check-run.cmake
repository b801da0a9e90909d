# Runs a program (zelkora-run, zelkora-orders) from the source folder and compares its exit
# status and everything it prints (standard output and error, in the order written) with an
# expected file.
#   cmake -DRUNNER=... -DSOURCE_DIR=... -DEXPECTED=FILE -DSTATUS=N -DARGS=a;b;c -P check-run.cmake
execute_process(COMMAND ${RUNNER} ${ARGS}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE Status
                OUTPUT_VARIABLE Output
                ERROR_VARIABLE Output)
get_filename_component(Program ${RUNNER} NAME)
file(READ ${EXPECTED} Expected)
if(NOT Output STREQUAL Expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/actual.out "${Output}")
  execute_process(COMMAND diff -u ${EXPECTED} ${CMAKE_CURRENT_BINARY_DIR}/actual.out)
  message(FATAL_ERROR "${Program} ${ARGS} printed other lines than ${EXPECTED}")
endif()
if(NOT Status STREQUAL STATUS)
  message(FATAL_ERROR "${Program} ${ARGS} exited with ${Status}, not ${STATUS}")
endif()
