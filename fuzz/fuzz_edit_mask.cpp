// Parses any mask and, when it parses, edits its text with any sequence of keys: the only
// failure allowed is EMaskError for the mask, and after every key the text still has one
// character per position with every literal in place, and the selection lies inside it.
// Input: the mask, a zero byte, then the keys (one byte each, some followed by an operand).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vcl/EditMask.h"
#include "vcl/EditText.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::string Input(reinterpret_cast<const char*>(Data), Size);
  std::size_t Split = Input.find('\0');
  std::string MaskText = Input.substr(0, Split);
  std::string Keys = Split == std::string::npos ? std::string() : Input.substr(Split + 1);

  vcl::TEditMask Mask;
  try {
    Mask = vcl::TEditMask(MaskText);
  } catch (const vcl::EMaskError&) {
    return 0;
  }
  if (Mask.Empty()) return 0;

  vcl::TEditText Edit;
  Edit.SetText(Mask.BlankText());
  vcl::TMaskKeys MaskKeys(Mask, Edit);
  for (std::size_t I = 0; I < Keys.size(); ++I) {
    auto Op = static_cast<unsigned char>(Keys[I]);
    auto Operand = [&]() -> unsigned char {
      return I + 1 < Keys.size() ? static_cast<unsigned char>(Keys[++I]) : 0;
    };
    switch (Op % 9) {
      case 0: MaskKeys.TypeChar(std::string(1, static_cast<char>(Operand()))); break;
      case 1: MaskKeys.Delete(); break;
      case 2: MaskKeys.Backspace(); break;
      case 3: MaskKeys.MoveCaret(static_cast<vcl::TCaretMove>(Operand() % 6), Op & 0x80); break;
      case 4: {
        int Start = Operand() % (Mask.Length() + 2) - 1;
        Edit.SetSelection(Start, static_cast<signed char>(Operand()));
        break;
      }
      case 5: {
        std::size_t Length = Operand() % 16;
        MaskKeys.Paste(Keys.substr(I + 1, Length));
        I += Length;
        break;
      }
      case 6: Edit.Undo(); break;
      case 7: Edit.SetText(Mask.EditTextOf(Keys.substr(I + 1, Operand() % 16))); break;
      case 8: Edit.SetReadOnly(!Edit.ReadOnly()); break;
    }
    Check(Mask.Join(Mask.Cells(Edit.Text())) == Edit.Text());
    Check(Edit.Length() == Mask.Length());
    Check(Edit.SelStart() >= 0 && Edit.SelStart() + Edit.SelLength() <= Edit.Length());
    int Missing = Mask.FirstMissing(Edit.Text());
    Check(Missing >= -1 && Missing < Mask.Length());
    Mask.TextOf(Edit.Text());
  }
  return 0;
}
