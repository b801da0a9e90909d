#include "vcl/Streaming.h"

namespace vcl {

namespace {
[[noreturn]] void NotYet() { throw EFilerError("Text forms are not available yet"); }
}  // namespace

std::unique_ptr<TComponent> ReadComponentText(const std::string&, TComponent*) { NotYet(); }
void ReadComponentTextInto(const std::string&, TComponent&) { NotYet(); }
std::string WriteComponentText(const TComponent&) { NotYet(); }
std::unique_ptr<TComponent> ReadComponentFile(const std::string&, TComponent*) { NotYet(); }
void ReadComponentFileInto(const std::string&, TComponent&) { NotYet(); }
void WriteComponentFile(const std::string&, const TComponent&) { NotYet(); }
std::string PropValueToText(const TObject&, const TPropInfo&) { NotYet(); }
std::string ValueToText(const TPropValue&, const TTypeInfo&) { NotYet(); }
TPropValue ParsePropValue(const TPropInfo&, const std::string&, TComponent*) { NotYet(); }
void SetPropFromText(TObject&, const TPropInfo&, const std::string&, TComponent*) { NotYet(); }

}  // namespace vcl
