/*
 * Turns package information, version information and resource strings into little-endian bytes and
 * back. The two record encoders append fields to a TRecordWriter and take its buffer at the end;
 * their decoders walk a TRecordReader through the same fields in the same order, so a change to
 * one side needs the same change to the other. Both records open with a four-byte signature and a
 * format number, and reading ends with a check that nothing is left over. Resource strings have no
 * header and convert directly between UTF-8 and UTF-16. Bad input ends in EPackageError, not in a
 * partial result.
 */
#include "vcl/PackageRecords.h"

#include <algorithm>

#include "vcl/Utf8.h"

namespace vcl {

namespace {

// Writes the little-endian fields of a record.
class TRecordWriter {
 public:
  // The mask keeps the low eight bits, which lets U16 pass its whole value twice: 0x1234 is stored
  // as 34 12.
  void U8(unsigned V) { FData += static_cast<char>(V & 0xFF); }
  void U16(unsigned V) {
    U8(V);
    U8(V >> 8);
  }
  void Bytes(std::string_view S) { FData += S; }
  // A name of 1 to 255 bytes after its length byte.
  void ShortName(const std::string& Name, const char* What) {
    // The length goes into a single byte, so 255 is the limit, and an empty name is refused here
    // because the reader refuses it too.
    if (Name.empty() || Name.size() > 255)
      throw EPackageError(std::string(What) + " '" + Name + "' must have 1 to 255 characters");
    U8(static_cast<unsigned>(Name.size()));
    Bytes(Name);
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::string Take() { return std::move(FData); }

 private:
  std::string FData;
};

// Reads the fields of a record in order; any field past the end, and anything left over at
// the end, makes the record malformed.
class TRecordReader {
 public:
  // The reader keeps only a view of Data, so those bytes must outlive it; Record opens the text of
  // its error messages.
  TRecordReader(std::string_view Data, std::string Record)
      : FData(Data), FRecord(std::move(Record)) {}

  [[noreturn]] void Malformed(const std::string& Why) const {
    throw EPackageError(FRecord + " is malformed: " + Why);
  }
  std::string_view Bytes(size_t Count, const char* What) {
    // FPos never passes the end, so the subtraction cannot wrap, whereas FPos + Count could for a
    // huge Count.
    if (Count > FData.size() - FPos) Malformed(std::string("it ends inside ") + What);
    std::string_view S = FData.substr(FPos, Count);
    FPos += Count;
    return S;
  }
  // The cast through unsigned char stops a byte such as 0xFF from turning negative where char is
  // signed.
  unsigned U8(const char* What) { return static_cast<unsigned char>(Bytes(1, What)[0]); }
  unsigned U16(const char* What) {
    std::string_view S = Bytes(2, What);
    return static_cast<unsigned char>(S[0]) | (static_cast<unsigned char>(S[1]) << 8);
  }
  std::string ShortName(const char* What) {
    unsigned Length = U8(What);
    if (Length == 0) Malformed(std::string("an empty ") + What);
    return std::string(Bytes(Length, What));
  }
  // Data shorter than the signature fails inside Bytes, before the comparison.
  void Signature(std::string_view Magic, unsigned Format) {
    if (Bytes(Magic.size(), "its signature") != Magic)
      Malformed("it does not start with " + std::string(Magic));
    if (unsigned Found = U16("its format number"); Found != Format)
      Malformed("format " + std::to_string(Found) + " is not known");
  }
  void End() const {
    if (FPos != FData.size())
      Malformed(std::to_string(FData.size() - FPos) + " bytes follow its end");
  }

 private:
  std::string_view FData;
  std::string FRecord;
  size_t FPos = 0;
};

// Compares against ASCII ranges, so the locale has no influence and bytes of multi-byte UTF-8
// characters are refused. The empty test comes first because S[0] is read next.
bool IsIdent(const std::string& S) {
  auto Start = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  return !S.empty() && Start(S[0]) && std::all_of(S.begin(), S.end(), [&](char C) {
    return Start(C) || (C >= '0' && C <= '9');
  });
}

constexpr std::string_view PackageInfoMagic = "ZPKG";
constexpr std::string_view VersionInfoMagic = "ZVER";
constexpr unsigned RecordFormat = 1;
constexpr unsigned MainUnitFlag = 1;
// One bit for each flag up to pfRunOnly: its value is 3, so this is (1 << 4) - 1 = 0xF. A flag
// added after pfRunOnly must be named here, or decoding refuses records that carry it.
constexpr unsigned KnownPackageFlags = (1u << (pfRunOnly + 1)) - 1;

}  // namespace

std::string EncodePackageInfo(const TPackageInfo& Info) {
  TRecordWriter W;
  W.Bytes(PackageInfoMagic);
  W.U16(RecordFormat);
  W.U16(static_cast<unsigned>(Info.Flags.Bits()));
  W.U16(static_cast<unsigned>(Info.Requires.size()));
  for (const std::string& Name : Info.Requires) W.ShortName(Name, "A required package's name");
  W.U16(static_cast<unsigned>(Info.Contains.size()));
  for (const TPackageUnitInfo& Unit : Info.Contains) {
    W.U8(Unit.MainUnit ? MainUnitFlag : 0);
    W.ShortName(Unit.Name, "A unit's name");
  }
  return W.Take();
}

// Stricter than the encoder, which checks only the length of names: here they must be identifiers,
// and the flags and the main unit count must make sense together.
TPackageInfo DecodePackageInfo(std::string_view Data) {
  TRecordReader R(Data, "The package information");
  R.Signature(PackageInfoMagic, RecordFormat);
  TPackageInfo Info;
  unsigned Flags = R.U16("its flags");
  // Checked on the raw number, before it becomes a set, so that unknown bits are reported.
  if (Flags & ~KnownPackageFlags) R.Malformed("it has flags that are not known");
  Info.Flags = TPackageFlags::FromBits(Flags);
  if (Info.Flags.Contains(pfDesignOnly) && Info.Flags.Contains(pfRunOnly))
    R.Malformed("it is marked both design-only and run-only");
  // The count is read once, when the loop starts. Nothing is reserved from it, so a count larger
  // than the data simply runs into the reader's end check.
  for (unsigned I = 0, N = R.U16("the number of required packages"); I < N; ++I) {
    Info.Requires.push_back(R.ShortName("required package name"));
    if (!IsIdent(Info.Requires.back()))
      R.Malformed("'" + Info.Requires.back() + "' is not a package name");
  }
  int MainUnits = 0;
  for (unsigned I = 0, N = R.U16("the number of units"); I < N; ++I) {
    unsigned UnitFlags = R.U8("a unit's flags");
    if (UnitFlags & ~MainUnitFlag) R.Malformed("a unit has flags that are not known");
    // The flags byte comes before the name in the record, so it has to be read in a statement of
    // its own above.
    TPackageUnitInfo Unit{R.ShortName("unit name"), (UnitFlags & MainUnitFlag) != 0};
    if (!IsIdent(Unit.Name)) R.Malformed("'" + Unit.Name + "' is not a unit name");
    // Adds 1 for a main unit and 0 otherwise; the total is judged after the loop, which catches
    // both none and several.
    MainUnits += Unit.MainUnit;
    Info.Contains.push_back(std::move(Unit));
  }
  if (MainUnits != 1) R.Malformed("it must name exactly one main unit");
  R.End();
  return Info;
}

// Searches in record order and compares exactly, so the first of several equal names wins. An
// empty result can also mean a string whose value is empty.
std::string TVersionInfo::StringValue(const std::string& Name) const {
  for (const auto& [Key, Value] : Strings)
    if (Key == Name) return Value;
  return {};
}

std::string EncodeVersionInfo(const TVersionInfo& Info) {
  TRecordWriter W;
  W.Bytes(VersionInfoMagic);
  W.U16(RecordFormat);
  for (std::uint16_t V : Info.FileVersion) W.U16(V);
  for (std::uint16_t V : Info.ProductVersion) W.U16(V);
  W.U16(Info.Language);
  W.U16(Info.CodePage);
  W.U16(static_cast<unsigned>(Info.Strings.size()));
  for (const auto& [Name, Value] : Info.Strings) {
    W.ShortName(Name, "A version string's name");
    // A value's length is stored in 16 bits; a longer one would be cut to its low bits and throw
    // off the fields after it.
    if (Value.size() > 0xFFFF) throw EPackageError("The version string " + Name + " is too long");
    W.U16(static_cast<unsigned>(Value.size()));
    W.Bytes(Value);
  }
  return W.Take();
}

TVersionInfo DecodeVersionInfo(std::string_view Data) {
  TRecordReader R(Data, "The version information");
  R.Signature(VersionInfoMagic, RecordFormat);
  TVersionInfo Info;
  for (std::uint16_t& V : Info.FileVersion)
    V = static_cast<std::uint16_t>(R.U16("the file version"));
  for (std::uint16_t& V : Info.ProductVersion)
    V = static_cast<std::uint16_t>(R.U16("the product version"));
  Info.Language = static_cast<std::uint16_t>(R.U16("the language"));
  Info.CodePage = static_cast<std::uint16_t>(R.U16("the code page"));
  for (unsigned I = 0, N = R.U16("the number of strings"); I < N; ++I) {
    std::string Name = R.ShortName("string name");
    // Read in its own statement because the length precedes the value's bytes. Unlike a name, a
    // value may have length 0.
    unsigned Length = R.U16("a string's length");
    Info.Strings.emplace_back(std::move(Name), std::string(R.Bytes(Length, "a string")));
  }
  R.End();
  return Info;
}

std::string VersionText(const TVersionInfo::TVersion& Version) {
  return std::to_string(Version[0]) + "." + std::to_string(Version[1]) + "." +
         std::to_string(Version[2]) + "." + std::to_string(Version[3]);
}

// ---- 16-bit resource strings ---------------------------------------------------------

std::string EncodeResourceString(std::string_view Text) {
  std::string Out;
  auto Put = [&](std::uint32_t Unit) {
    Out += static_cast<char>(Unit & 0xFF);
    Out += static_cast<char>(Unit >> 8);
  };
  for (size_t I = 0; I < Text.size();) {
    std::uint32_t Code;
    if (!NextUtf8(Text, I, Code))
      throw EPackageError("The text of a resource string is not valid UTF-8");
    // Code points from 0x10000 up need a surrogate pair, ten bits in each half. For U+1F600 the
    // rest is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (Code >= 0x10000) {
      Put(0xD800 + ((Code - 0x10000) >> 10));
      Put(0xDC00 + ((Code - 0x10000) & 0x3FF));
    } else {
      Put(Code);
    }
  }
  return Out;
}

std::string DecodeResourceString(std::string_view Data) {
  auto Bad = [] { return EPackageError("A resource string is malformed: it is not UTF-16"); };
  // Units are two bytes long, and UnitAt reads Data[I + 1] without a check, so an odd length must
  // be refused first.
  if (Data.size() % 2) throw Bad();
  auto UnitAt = [&](size_t I) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(Data[I]) |
                                      (static_cast<unsigned char>(Data[I + 1]) << 8));
  };
  std::string Out;
  for (size_t I = 0; I < Data.size(); I += 2) {
    std::uint32_t Code = UnitAt(I);
    // A low surrogate is only valid straight after a high one, and that case is consumed below, so
    // meeting one here means a broken pair.
    if (Code >= 0xDC00 && Code <= 0xDFFF) throw Bad();
    if (Code >= 0xD800 && Code <= 0xDBFF) {
      // At the end of the data 0 stands in for the missing unit; it is no low surrogate, so the
      // next test refuses it.
      std::uint32_t Low = I + 2 < Data.size() ? UnitAt(I + 2) : 0;
      if (Low < 0xDC00 || Low > 0xDFFF) throw Bad();
      Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
      I += 2;
    }
    AppendUtf8(Out, Code);
  }
  return Out;
}

}  // namespace vcl
