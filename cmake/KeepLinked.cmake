# zel_keep_linked(TARGET): a program that links TARGET keeps it even when it names none of
# its symbols. The package and the Qt window system do their work as they load (their
# classes register themselves), so a program that only reads forms naming those classes
# refers to nothing in them, and a linker that drops such libraries (--as-needed, the default
# of several distributions) would leave them out.
#
# The library defines a function of its own, and every target that links it compiles one more
# small source (an interface source, installed with the library) that takes that function's
# address: a reference from the program itself, which every linker honours, while the
# program's other libraries keep the linker's defaults.
function(zel_keep_linked target)
  set(symbol "ZelKeepLinked_${target}")
  set(dir ${PROJECT_BINARY_DIR}/keep-linked)
  # Written only when they change, so that configuring again rebuilds nothing.
  file(CONFIGURE OUTPUT ${dir}/${target}-defined.cpp @ONLY CONTENT
       "// The function a program that links @target@ refers to (keep-@target@.cpp).
extern \"C\" __attribute__((visibility(\"default\"))) void @symbol@() {}
")
  file(CONFIGURE OUTPUT ${dir}/keep-${target}.cpp @ONLY CONTENT
       "// Compiled into every program that links @target@, so that it stays linked.
extern \"C\" void @symbol@();
namespace {
[[gnu::used]] void (*const KeepLinked)() = &@symbol@;
}
")
  target_sources(${target} PRIVATE ${dir}/${target}-defined.cpp)
  target_sources(${target} INTERFACE
    $<BUILD_INTERFACE:${dir}/keep-${target}.cpp>
    $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/zelkora/keep-${target}.cpp>)
  set_property(GLOBAL APPEND PROPERTY ZEL_KEEP_LINKED_SOURCES ${dir}/keep-${target}.cpp)
endfunction()
