# Runs of zelkora-palette from the build folder, each compared with everything it prints and
# the exit status it ends with: the package as a designer sees it, with and without drawing
# it, a package that is refused and a wrong command line.
function(zel_palette_test name status expected)
  add_test(NAME zelkora_palette.${name}
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:zelkora-palette>
                   -DSOURCE_DIR=${PROJECT_BINARY_DIR} -DSTATUS=${status}
                   -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/apps/runs/${expected}
                   "-DARGS=${ARGN}" -P ${CMAKE_CURRENT_SOURCE_DIR}/apps/check-run.cmake)
  set_tests_properties(zelkora_palette.${name} PROPERTIES ENVIRONMENT
                       "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen")
endfunction()

zel_palette_test(zelpack 0 palette.out package/libZelPack.so)
if(TARGET vclqt)
  zel_palette_test(zelpack-png 0 palette.out package/libZelPack.so --png palette-test.png)
endif()
zel_palette_test(refused 1 palette-refused.out tests/libTestPackNeedsMissing.so)
zel_palette_test(usage 2 palette-usage.out)
