// The data controls unit: controls that show and edit the fields of a dataset through a data
// source, each in a source of its own.
//   TDBEdit       a single-line edit bound to one field   (vcl/DBEdit.h)
//   TDBNavigator  the buttons that move through and edit a dataset's records
//                 (vcl/DBNavigator.h)
//   TDBGrid       a browsing grid of a dataset's records   (vcl/DBGrid.h)
#pragma once

#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBNavigator.h"
