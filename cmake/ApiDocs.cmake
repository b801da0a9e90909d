# `cmake --build build --target docs`: the API reference, HTML made by Doxygen from the
# headers' comments, in build/docs/api/html/index.html. Our headers comment with // lines;
# an input filter (doxygen-comments) hands them to Doxygen as /// lines.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Doxygen not found: the API reference (target docs) is not made")
  return()
endif()
set(DOXYGEN_PROJECT_NAME Zelkora)
set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
set(DOXYGEN_PROJECT_BRIEF "Data-entry components for desktop database applications")
set(DOXYGEN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/docs/api)
set(DOXYGEN_FILE_PATTERNS *.h)
set(DOXYGEN_EXCLUDE_PATTERNS */widgetset/qt/Qt[A-VX-Z]*.h)  # the peers; QtWidgetSet.h stays
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR})
set(DOXYGEN_STRIP_FROM_INC_PATH ${PROJECT_SOURCE_DIR})
set(DOXYGEN_FULL_PATH_NAMES YES)
set(DOXYGEN_EXTRACT_ALL YES)
set(DOXYGEN_JAVADOC_AUTOBRIEF YES)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_WARNINGS NO)
set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_PREDEFINED "VCL_CLASS(C,P)=" "VCL_EXCEPTION_CLASS(C,P)=class C : public P {};")
set(DOXYGEN_INPUT_FILTER "sh ${CMAKE_CURRENT_LIST_DIR}/doxygen-comments")
doxygen_add_docs(docs ${PROJECT_SOURCE_DIR}/vcl ${PROJECT_SOURCE_DIR}/edits
                 ${PROJECT_SOURCE_DIR}/dateedit ${PROJECT_SOURCE_DIR}/dataset
                 ${PROJECT_SOURCE_DIR}/package
                 COMMENT "The API reference, in ${PROJECT_BINARY_DIR}/docs/api/html")
