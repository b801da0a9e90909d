// ZelPack: the package module's main unit. It holds no code: the classes of the package's
// units register themselves in the class registry as libZelPack.so loads (VCL_REGISTER_CLASS
// in each unit), and nothing puts them on a palette page yet.
namespace zel {}
