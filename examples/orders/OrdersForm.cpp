#include "examples/orders/OrdersForm.h"

#include <cctype>

#include "edits/DigitText.h"
#include "vcl/SysUtils.h"

VCL_REGISTER_CLASS(TOrdersForm, [](auto& C) {
  C.PublishInherited();
  C.Field("edFrom", &TOrdersForm::edFrom);
  C.Field("edNoteFilter", &TOrdersForm::edNoteFilter);
  C.Field("btnFilter", &TOrdersForm::btnFilter);
  C.Field("edOrderNo", &TOrdersForm::edOrderNo);
  C.Field("edCustomer", &TOrdersForm::edCustomer);
  C.Field("edOrdered", &TOrdersForm::edOrdered);
  C.Field("edAmount", &TOrdersForm::edAmount);
  C.Field("edQty", &TOrdersForm::edQty);
  C.Field("lblTotal", &TOrdersForm::lblTotal);
  C.Field("edNote", &TOrdersForm::edNote);
  C.Field("btnShip", &TOrdersForm::btnShip);
  C.Field("NAV", &TOrdersForm::NAV);
  C.Field("GRID", &TOrdersForm::GRID);
  C.Field("lblStatus", &TOrdersForm::lblStatus);
  C.Field("pnlShip", &TOrdersForm::pnlShip);
  C.Field("edShipDate", &TOrdersForm::edShipDate);
  C.Field("btnShipOK", &TOrdersForm::btnShipOK);
  C.Field("btnShipCancel", &TOrdersForm::btnShipCancel);
  C.Field("qOrders", &TOrdersForm::qOrders);
  C.Field("dsOrders", &TOrdersForm::dsOrders);
  C.Method("FormCreate", &TOrdersForm::FormCreate);
  C.Method("btnFilterClick", &TOrdersForm::btnFilterClick);
  C.Method("qOrdersNewRecord", &TOrdersForm::qOrdersNewRecord);
  C.Method("qOrdersAfterPost", &TOrdersForm::qOrdersAfterPost);
  C.Method("dsOrdersDataChange", &TOrdersForm::dsOrdersDataChange);
  C.Method("dsOrdersStateChange", &TOrdersForm::dsOrdersStateChange);
  C.Method("btnShipClick", &TOrdersForm::btnShipClick);
  C.Method("btnShipOKClick", &TOrdersForm::btnShipOKClick);
  C.Method("btnShipCancelClick", &TOrdersForm::btnShipCancelClick);
})

void TOrdersForm::FormCreate(vcl::TObject*) {
  edFrom->SetValue(0);  // blank: from the first order on
  OpenOrders();
}

void TOrdersForm::btnFilterClick(vcl::TObject*) { OpenOrders(); }

void TOrdersForm::OpenOrders() {
  // The blank date is day 0, before every order; the note matches in any case.
  std::string Note = edNoteFilter->Text();
  for (char& C : Note) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  qOrders->Close();
  qOrders->ParamByName("since").SetAsDate(edFrom->Value());
  qOrders->ParamByName("note").SetAsString("%" + Note + "%");
  FSaved.clear();
  qOrders->Open();
}

void TOrdersForm::qOrdersNewRecord(vcl::TDataSet* DataSet) {
  DataSet->FieldByName("ordered")->SetAsDateTime(vcl::Date());
  DataSet->FieldByName("qty")->SetAsInteger(1);
  DataSet->FieldByName("note")->SetAsString("");
}

void TOrdersForm::qOrdersAfterPost(vcl::TDataSet* DataSet) {
  FSaved = DataSet->FieldByName("order_no")->AsString();
  ShowStatus();
}

void TOrdersForm::dsOrdersDataChange(vcl::TObject*, vcl::TField*) { ShowStatus(); }

void TOrdersForm::dsOrdersStateChange(vcl::TObject*) {
  if (qOrders->State() != vcl::dsBrowse) FSaved.clear();
  ShowStatus();
}

void TOrdersForm::ShowStatus() {
  if (qOrders->Active()) {
    const double Total =
        qOrders->FieldByName("amount")->AsFloat() * qOrders->FieldByName("qty")->AsInteger();
    lblTotal->SetCaption("Total " + zel::ValueToDisplayText(Total, zel::ZelRMB, 2));
  } else {
    lblTotal->SetCaption("Total");
  }

  std::string Line;
  switch (qOrders->State()) {
    case vcl::dsInactive: Line = "No orders open"; break;
    case vcl::dsInsert: Line = "New order"; break;
    default:
      Line = "Order " + std::to_string(qOrders->RecNo()) + " of " +
             std::to_string(qOrders->RecordCount());
      if (qOrders->State() == vcl::dsEdit) Line += ", editing";
  }
  if (!FSaved.empty()) Line += ", " + FSaved + " saved";
  lblStatus->SetCaption(Line);
}

void TOrdersForm::btnShipClick(vcl::TObject*) {
  vcl::TField* Shipped = qOrders->FieldByName("shipped");
  edShipDate->SetDateStr(Shipped->IsNull() ? vcl::IsoDateText(vcl::Date())
                                           : vcl::IsoDateText(Shipped->AsDateTime()));
  pnlShip->Show();
  edShipDate->SetFocus();
}

void TOrdersForm::btnShipOKClick(vcl::TObject*) {
  const std::string Date = edShipDate->DateStr();
  btnShip->SetFocus();
  pnlShip->Hide();
  qOrders->Edit();
  qOrders->FieldByName("shipped")->SetAsString(Date);
  qOrders->Post();
}

void TOrdersForm::btnShipCancelClick(vcl::TObject*) {
  btnShip->SetFocus();
  pnlShip->Hide();
}
