// ZelPack: the package module. Its start-up registers the package's classes.
namespace zel {}
