// The text form format: reading a form (`object Name: TClass` ... `end`) into components,
// writing components back as text, and one property value to and from text form syntax
// for the form runner's set, print and expect.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"

namespace vcl {

// Lets a class stream values beside its published properties (TComponent's design
// position, Left and Top). A class overrides TPersistent::DefineProperties and calls
// DefineProperty for each; the reader uses ReadData when the text names the property, the
// writer writes WriteData() when HasData is true. Published properties win over defined ones
// of the same name. A defined collection (Type a TCollection class) is written and read as
// `Name = <item ... end>`: WriteData gives the collection, which the reader fills before it
// calls ReadData with it.
class TFiler {
 public:
  virtual ~TFiler() = default;
  virtual void DefineProperty(const std::string& Name, const TTypeInfo& Type,
                              const std::function<void(const TPropValue&)>& ReadData,
                              const std::function<TPropValue()>& WriteData, bool HasData) = 0;
};

// Reads a form and creates its root, of the class the text names, owned by Owner (when
// Owner is given the owner frees the root: release() the pointer). Every failure is an
// EReadError naming the line, and leaves nothing of the read behind.
std::unique_ptr<TComponent> ReadComponentText(const std::string& Text, TComponent* Owner = nullptr);
// Reads a form into an existing root (a form class that loads its layout); the text's root
// class must be Root's class or an ancestor of it. On failure Root keeps only the components
// it had before.
void ReadComponentTextInto(const std::string& Text, TComponent& Root);
// Root, its published properties in streamed order without the ones equal to their default,
// its defined properties, then the components it owns, nested under their parent component.
std::string WriteComponentText(const TComponent& Root);

// How the host of a form designer reads forms whose code it does not have (an application's
// form class, its event handlers). ReadComponentText stays strict; this mode differs in two
// things only: a root of a class nobody registered is made by MakeRoot (told once through
// Note), and an event naming a method the root lacks keeps the name unbound, written back as
// it was (told once per form). A nested component of an unknown class is still an error.
struct TReadHost {
  // The root for a class name that is not registered; nullptr leaves it an error.
  std::function<TComponent*(const std::string& ClassName, TComponent* Owner)> MakeRoot;
  std::function<void(const std::string& Note)> Note;
};
std::unique_ptr<TComponent> ReadComponentTextAsHost(const std::string& Text, const TReadHost& Host,
                                                    TComponent* Owner = nullptr);

// File variants; a file that cannot be read or written is an EFilerError, and so is one
// larger than MaxTextFileSize (vcl/TextFiles.h), refused before it is read.
std::unique_ptr<TComponent> ReadComponentFile(const std::string& FileName,
                                              TComponent* Owner = nullptr);
void ReadComponentFileInto(const std::string& FileName, TComponent& Root);
void WriteComponentFile(const std::string& FileName, const TComponent& Root);
std::unique_ptr<TComponent> ReadComponentFileAsHost(const std::string& FileName,
                                                    const TReadHost& Host,
                                                    TComponent* Owner = nullptr);

// One property of Instance in text form syntax, as the writer writes it ("True",
// "[akLeft, akTop]", "'it''s'", "dsOrders", "1234.500000000000000000"). A string list is
// "('a' 'b')" and a sub-object "(TFont)"; an unassigned reference or event is "nil".
std::string PropValueToText(const TObject& Instance, const TPropInfo& Prop);
std::string ValueToText(const TPropValue& Value, const TTypeInfo& Type);
// Parses ValueText (text form syntax for Prop's type) into a value; references are looked
// up among Root's components (or Root itself) and events among Root's published methods.
// EReadError for text that is not a value of the type.
TPropValue ParsePropValue(const TPropInfo& Prop, const std::string& ValueText, TComponent* Root);
// ParsePropValue, then SetPropValue.
void SetPropFromText(TObject& Instance, const TPropInfo& Prop, const std::string& ValueText,
                     TComponent* Root);

}  // namespace vcl
