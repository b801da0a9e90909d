// Unit ZelMekComponents: the package's edit controls. Applications include this header;
// each control lives in a source of its own.
//   TZelStringEdit  aligned text edit with a free string tag  (edits/ZelCustomEdit.h)
//   TZelDigitEdit   numeric edit with display formats          (edits/ZelDigitEdit.h)
//   TZelDigitDBEdit the numeric edit bound to a dataset field  (edits/ZelDigitDBEdit.h)
//   TTZelDateEdit   masked date edit with exit validation      (edits/ZelDateEdit.h)
#pragma once

#include "edits/ZelCustomEdit.h"
#include "edits/ZelDateEdit.h"
#include "edits/ZelDigitDBEdit.h"
#include "edits/ZelDigitEdit.h"

namespace zel::ZelMekComponents {

// Puts the unit's components on the palette page "Zelkora", one call for each, in the order
// TZelStringEdit, TZelDigitEdit, TZelDigitDBEdit, TTZelDateEdit.
void Register();

}  // namespace zel::ZelMekComponents
