# Installation: the libraries (the class library, the package and, where Qt is found, the
# Qt window system), their headers, the form runner and a CMake package, so that another
# project can say find_package(Zelkora) and link Zelkora::ZelPack (and Zelkora::vclqt for
# real windows; its header names no Qt type).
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
if(TARGET vclqt)  # only its entry header: the others are the peers' own, full of Qt
  install(FILES ${PROJECT_SOURCE_DIR}/vcl/widgetset/qt/QtWidgetSet.h
          DESTINATION include/zelkora/vcl/widgetset/qt)
endif()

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
