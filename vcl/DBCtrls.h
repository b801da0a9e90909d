// The data controls unit: controls that show and edit the fields of a dataset through a data
// source, each in a source of its own.
//   TDBText            a label showing one field                   (vcl/DBText.h)
//   TDBEdit            a single-line edit bound to one field       (vcl/DBEdit.h)
//   TDBMemo            an edit of several lines bound to one field (vcl/DBMemo.h)
//   TDBCheckBox        a check box bound to one field              (vcl/DBCheckBox.h)
//   TDBComboBox        a combo box of fixed items bound to one field (vcl/DBComboBox.h)
//   TDBLookupComboBox  a key field shown and chosen by the rows of another dataset
//                      (vcl/DBLookupComboBox.h, its list in vcl/DBLookup.h)
//   TDBNavigator       the buttons that move through and edit a dataset's records
//                      (vcl/DBNavigator.h)
//   TDBGrid            a browsing grid of a dataset's records      (vcl/DBGrid.h)
#pragma once

#include "vcl/DBCheckBox.h"
#include "vcl/DBComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/DBNavigator.h"
#include "vcl/DBText.h"
