#include "vcl/data/MasterDetail.h"

namespace vcl {

TField* TMasterDataLink::MasterField(const std::string& Name) const {
  TDataSet* Master = DataSet();
  return Master && Master->Active() ? Master->FindField(Name) : nullptr;
}

void TMasterDataLink::ActiveChanged() {
  const auto& Tell = Active() ? OnMasterOpen : OnMasterClose;
  if (Tell) Tell();
}

void TMasterDataLink::CheckBrowseMode() {
  if (FDetail.Active()) FDetail.CheckBrowseMode();
}

void TMasterDataLink::DataSetChanged() {
  if (OnMasterChange) OnMasterChange();
}

}  // namespace vcl
