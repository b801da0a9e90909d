# A run of zelkora-run (or zelkora-orders) checked as tests/apps/check-run.cmake checks it,
# then the pictures it was to save (relative to its working folder SOURCE_DIR): each must be
# a new PNG file.
#   cmake ... -DPICTURES=a.png;b.png -P check-pictures.cmake
foreach(Picture ${PICTURES})
  file(REMOVE ${SOURCE_DIR}/${Picture})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../apps/check-run.cmake)
foreach(Picture ${PICTURES})
  if(NOT EXISTS ${SOURCE_DIR}/${Picture})
    message(FATAL_ERROR "${RUNNER} ${ARGS} saved no picture ${Picture}")
  endif()
  file(READ ${SOURCE_DIR}/${Picture} Signature LIMIT 8 HEX)
  if(NOT Signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${Picture} is not a PNG file")
  endif()
endforeach()
