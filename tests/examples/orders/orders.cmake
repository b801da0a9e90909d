# The order-entry application end to end: its tour on the in-memory window system and on Qt
# windows (offscreen) prints the same lines, and its embedded database in a data folder of
# the tests' own, never the user's.
set(orders_work ${CMAKE_CURRENT_BINARY_DIR}/examples/orders)
set(orders_env "LC_ALL=C.UTF-8;XDG_DATA_HOME=${orders_work}/unused")
function(zel_orders_test name status expected)
  add_test(NAME zelkora_orders.${name}
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:zelkora-orders>
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTATUS=${status}
                   -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/examples/orders/${expected}
                   "-DARGS=${ARGN}" -P ${CMAKE_CURRENT_SOURCE_DIR}/apps/check-run.cmake)
  set_tests_properties(zelkora_orders.${name} PROPERTIES ENVIRONMENT "${orders_env}")
endfunction()

set(tour --db sqlite::memory: --script examples/orders/tour.txt)
zel_orders_test(tour 0 tour.out --headless ${tour})
if(TARGET vclqt)
  zel_orders_test(tour-qt 0 tour.out ${tour})
  set_property(TEST zelkora_orders.tour-qt APPEND PROPERTY ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()

# Command lines it cannot follow: status 2 for a wrong one, 3 for nothing to show.
zel_orders_test(unknown-argument 2 unknown-argument.out --bogus)
zel_orders_test(headless-no-script 3 headless-no-script.out --headless --db sqlite::memory:)

add_test(NAME zelkora_orders.database-file
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zelkora-orders>
                 -DRUNNER=$<TARGET_FILE:zelkora-run> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DWORK=${orders_work}/database-file
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/examples/orders/check-database.cmake)

# On PostgreSQL, each run in a schema of its own that the application fills itself: the
# same tour prints the same lines, and two instances at once see each other's orders, the
# duplicate hint and a refused lost update (skipped without a server).
if(ZEL_POSTGRESQL)
  function(zel_orders_pg_test name)
    add_test(NAME zelkora_orders.${name}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/examples/orders/check-postgres.sh ${ARGN})
    set_tests_properties(zelkora_orders.${name} PROPERTIES SKIP_RETURN_CODE 77
                         ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endfunction()
  set(programs $<TARGET_FILE:zelkora-orders> $<TARGET_FILE:zelkora-run> ${PROJECT_SOURCE_DIR})
  zel_orders_pg_test(tour-postgresql tour ${programs} orders_tour --headless)
  if(TARGET vclqt)
    zel_orders_pg_test(tour-postgresql-qt tour ${programs} orders_tour_qt)
  endif()
  zel_orders_pg_test(conflict-postgresql conflict ${programs} orders_conflict)
endif()

# The README's pictures of the application, made on Qt (offscreen) by the scripts beside the
# other pictures; each run prints what the tour's lines say and saves a PNG.
if(TARGET vclqt)
  file(MAKE_DIRECTORY ${orders_work}/pictures)
  foreach(state browse typing calendar duplicate invalid-date)
    add_test(NAME zelkora_orders.${state}-picture
             COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:zelkora-orders>
                     -DSOURCE_DIR=${orders_work}/pictures -DSTATUS=0
                     -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/examples/orders/pictures/${state}.out
                     "-DARGS=--db;sqlite::memory:;--script;${PROJECT_SOURCE_DIR}/docs/screenshots/orders-${state}.txt;--screenshot;orders-${state}.png"
                     -DPICTURES=orders-${state}.png
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/qt/check-pictures.cmake)
    set_tests_properties(zelkora_orders.${state}-picture PROPERTIES
                         ENVIRONMENT "${orders_env};QT_QPA_PLATFORM=offscreen")
  endforeach()
endif()
