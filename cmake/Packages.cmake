# Debian packages of the install components, made by `cmake --build build --target package`
# into the build folder: libzelkora2 (the shared libraries), libzelkora-dev (what building
# on them needs) and zelkora-run (the form runner). Their files are stripped of symbols; the
# run-time dependencies on system libraries are worked out from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkora)
set(CPACK_PACKAGE_VENDOR "The Zelkora authors")
set(CPACK_PACKAGE_CONTACT "The Zelkora authors <zelkora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Data-entry components for desktop database applications")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries, which the runner and each other need, come from the runtime package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/vcl
    ${PROJECT_BINARY_DIR}/vcl/widgetset/qt ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_COMPONENTS_ALL Runtime Development)
if(TARGET zelkora-run)
  list(APPEND CPACK_COMPONENTS_ALL Runner)
endif()

set(ZEL_RUNTIME_PACKAGE libzelkora${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${ZEL_RUNTIME_PACKAGE})
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "Zelkora's class library, the Zelkora component package and its real windows on Qt 6")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzelkora-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "Headers, CMake package and pkg-config files for building on Zelkora")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_DEBIAN_RUNNER_PACKAGE_NAME zelkora-run)
set(CPACK_DEBIAN_RUNNER_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_RUNNER_DESCRIPTION "Runs Zelkora forms and scripts on them")
set(CPACK_COMPONENT_RUNNER_DEPENDS Runtime)
# Exactly this version of the libraries: the runner and the headers are built with them.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
include(CPack)
