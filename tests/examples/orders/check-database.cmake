# The embedded database in the user's data folder, on a data folder of the test's own: the
# first run makes it with the sample orders, the second uses it as it was left, and a file
# that is no database, a database of another program or a read-only file stops the program
# with its reason and status 3, the file untouched.
#   cmake -DPROGRAM=zelkora-orders -DRUNNER=zelkora-run -DSOURCE_DIR=... -DWORK=FOLDER -P ...
set(script ${SOURCE_DIR}/tests/examples/orders/count.txt)
set(data ${WORK}/data)
set(db ${data}/zelkora/orders.db)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the program on the test's data folder; Status and Output (both streams) are set.
function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data} LC_ALL=C.UTF-8
                          ${PROGRAM} --headless --script ${script}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE Status OUTPUT_VARIABLE Output
                  ERROR_VARIABLE Output)
  set(Status ${Status} PARENT_SCOPE)
  set(Output "${Output}" PARENT_SCOPE)
endfunction()

function(expect_run status pattern)
  run()
  if(NOT Status STREQUAL status OR NOT Output MATCHES "${pattern}")
    message(FATAL_ERROR "expected status ${status} and '${pattern}', got ${Status}:\n${Output}")
  endif()
endfunction()

# A refused file keeps every byte it had.
function(expect_refused pattern)
  file(SHA256 ${db} Before)
  expect_run(3 "${pattern}")
  file(SHA256 ${db} After)
  if(NOT Before STREQUAL After)
    message(FATAL_ERROR "the refused file ${db} was changed")
  endif()
endfunction()

expect_run(0 "qOrders.RecordCount = 50\n")
if(NOT EXISTS ${db})
  message(FATAL_ERROR "the first run made no ${db}")
endif()
expect_run(0 "qOrders.RecordCount = 51\n")
expect_run(0 "qOrders.RecordCount = 52\n")

file(CHMOD ${db} PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
expect_refused("zelkora-orders: [^\n]*orders.db is read-only")
file(CHMOD ${db} PERMISSIONS OWNER_READ OWNER_WRITE)

file(REMOVE ${db})
file(WRITE ${db} "These are my notes, not a database.\n")
expect_refused("zelkora-orders: cannot use the database: [^\n]*file is not a database")

file(REMOVE ${db})
file(WRITE ${WORK}/other.txt "sql create table notes (line text)\n")
execute_process(COMMAND ${RUNNER} --headless ${SOURCE_DIR}/examples/sample.dfm
                        --db sqlite:${db} --script ${WORK}/other.txt
                RESULT_VARIABLE Made OUTPUT_QUIET)
if(NOT Made STREQUAL 0)
  message(FATAL_ERROR "could not make another program's database")
endif()
expect_refused("zelkora-orders: [^\n]*orders.db holds tables of another application")
