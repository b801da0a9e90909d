# Installation: the two libraries, their headers and a CMake package, so that another
# project can say find_package(Zelkora) and link Zelkora::ZelPack.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZEL_INSTALLED_TARGETS vcl ZelPack)
if(TARGET vclqt)
  list(APPEND ZEL_INSTALLED_TARGETS vclqt)
endif()
install(TARGETS ${ZEL_INSTALLED_TARGETS} EXPORT ZelkoraTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zelkora-run)
  install(TARGETS zelkora-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
foreach(dir vcl edits dateedit dataset package)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION include/zelkora
          FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE)
endforeach()

set(ZEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zelkora)
install(EXPORT ZelkoraTargets NAMESPACE Zelkora:: DESTINATION ${ZEL_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZelkoraConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfig.cmake
                              INSTALL_DESTINATION ${ZEL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfigVersion.cmake
        DESTINATION ${ZEL_CMAKE_DIR})
