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
