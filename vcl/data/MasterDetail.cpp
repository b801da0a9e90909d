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
  if (FDetail.Active()) SettleDetail();
}

void TMasterDataLink::SettleDetail() {
  FDetail.CheckBrowseMode();
  // Reading the detail again would forget its cached changes.
  if (FDetail.UpdatesPending())
    throw EDatabaseError(
        (FDetail.Name().empty() ? std::string("The detail") : FDetail.Name()) +
        ": Cannot follow the master while cached updates are pending; apply or cancel them "
        "first");
}

void TMasterDataLink::DataSetChanged() {
  if (OnMasterChange) OnMasterChange();
}

}  // namespace vcl
