# Installation: the libraries (the class library, the package and, where Qt is found, the
# Qt window system), their headers, the form runner, a CMake package and pkg-config files,
# so that another project can say find_package(Zelkora) and link Zelkora::ZelPack (and
# Zelkora::vclqt for real windows; its header names no Qt type). Three components, which
# are also the Debian packages (cmake/Packages.cmake): Runtime (the shared libraries),
# Development (headers, the links without a version, the CMake and pkg-config files) and
# Runner (zelkora-run).
include(CMakePackageConfigHelpers)

# A Release build is installed without its symbols, whatever the install command says and
# whichever components it installs.
foreach(component Runtime Development Runner)
  install(CODE [[
    if(CMAKE_INSTALL_CONFIG_NAME MATCHES "^(Release|MinSizeRel)$")
      set(CMAKE_INSTALL_DO_STRIP TRUE)
    endif()
  ]] COMPONENT ${component})
endforeach()

set(ZEL_INSTALLED_TARGETS vcl ZelPack)
if(TARGET vclqt)
  list(APPEND ZEL_INSTALLED_TARGETS vclqt)
endif()
install(TARGETS ${ZEL_INSTALLED_TARGETS} EXPORT ZelkoraTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                NAMELINK_COMPONENT Development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
if(TARGET zelkora-run)
  install(TARGETS zelkora-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runner)
endif()
# The sources that keep the libraries linked in the programs that link them (KeepLinked.cmake).
get_property(ZEL_KEEP_LINKED_SOURCES GLOBAL PROPERTY ZEL_KEEP_LINKED_SOURCES)
install(FILES ${ZEL_KEEP_LINKED_SOURCES} DESTINATION ${CMAKE_INSTALL_DATADIR}/zelkora
        COMPONENT Development)
foreach(dir vcl edits dateedit dataset package)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION include/zelkora
          COMPONENT Development FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE)
endforeach()
if(TARGET vclqt)  # only its entry header: the others are the peers' own, full of Qt
  install(FILES ${PROJECT_SOURCE_DIR}/vcl/widgetset/qt/QtWidgetSet.h
          DESTINATION include/zelkora/vcl/widgetset/qt COMPONENT Development)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)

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
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endfunction()
zel_pkg_config(vcl zelkora-vcl "Zelkora's class library: components, forms, data, in-memory windows" "")
zel_pkg_config(ZelPack zelkora-pack "Zelkora Component Package" zelkora-vcl)
if(TARGET vclqt)
  zel_pkg_config(vclqt zelkora-vclqt "Zelkora's real windows on Qt 6 Widgets" zelkora-vcl)
endif()

set(ZEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zelkora)
install(EXPORT ZelkoraTargets NAMESPACE Zelkora:: DESTINATION ${ZEL_CMAKE_DIR}
        COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZelkoraConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfig.cmake
                              INSTALL_DESTINATION ${ZEL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/ZelkoraConfigVersion.cmake
        DESTINATION ${ZEL_CMAKE_DIR} COMPONENT Development)

include(${CMAKE_CURRENT_LIST_DIR}/Packages.cmake)
