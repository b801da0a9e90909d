/*
 * Hands the class information of the four concrete edits to the component registry under
 * PalettePage; their abstract bases are not put there.
 */
#include "edits/ZelMekComponents.h"

#include "package/ZelPack.h"
#include "vcl/TypInfo.h"

namespace zel::ZelMekComponents {

void Register() {
  vcl::RegisterComponents(PalettePage, {&TZelStringEdit::ClassInfoStatic()});
  vcl::RegisterComponents(PalettePage, {&TZelDigitEdit::ClassInfoStatic()});
  vcl::RegisterComponents(PalettePage, {&TZelDigitDBEdit::ClassInfoStatic()});
  vcl::RegisterComponents(PalettePage, {&TTZelDateEdit::ClassInfoStatic()});
}

}  // namespace zel::ZelMekComponents
