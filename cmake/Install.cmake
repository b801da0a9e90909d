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
# The sources that keep the libraries linked in the programs that link them (KeepLinked.cmake).
get_property(ZEL_KEEP_LINKED_SOURCES GLOBAL PROPERTY ZEL_KEEP_LINKED_SOURCES)
install(FILES ${ZEL_KEEP_LINKED_SOURCES} DESTINATION ${CMAKE_INSTALL_DATADIR}/zelkora)
foreach(dir vcl edits dateedit dataset package)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION include/zelkora
          FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE)
endforeach()
if(TARGET vclqt)  # only its entry header: the others are the peers' own, full of Qt
  install(FILES ${PROJECT_SOURCE_DIR}/vcl/widgetset/qt/QtWidgetSet.h
          DESTINATION include/zelkora/vcl/widgetset/qt)
endif()

# A pkg-config file per library. The package and the Qt window system are named with
# --no-as-needed around them for the reason KeepLinked.cmake gives.
function(zel_pkg_config target name description requires)
  set(ZEL_PC_NAME ${name})
  set(ZEL_PC_DESCRIPTION ${description})
  set(ZEL_PC_REQUIRES ${requires})
  get_target_property(output ${target} OUTPUT_NAME)
  if(NOT output)
    set(output ${target})
  endif()
  if(target STREQUAL vcl)
    set(ZEL_PC_LIBS "-l${output}")
  else()
    set(ZEL_PC_LIBS "-Wl,--push-state,--no-as-needed -l${output} -Wl,--pop-state")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/zelkora.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
zel_pkg_config(vcl zelkora-vcl "Zelkora's class library: components, forms, data, in-memory windows" "")
zel_pkg_config(ZelPack zelkora-pack "Zelkora Component Package" zelkora-vcl)
if(TARGET vclqt)
  zel_pkg_config(vclqt zelkora-vclqt "Zelkora's real windows on Qt 6 Widgets" zelkora-vcl)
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
