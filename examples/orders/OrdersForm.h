// The order-entry form: its components, as the form file OrdersForm.dfm places them, and its
// event handlers, which the form file names and the form reader binds by name.
#pragma once

#include "dataset/ZelMekADODataSet.h"
#include "dateedit/DateEdit.h"
#include "edits/ZelDigitDBEdit.h"
#include "edits/ZelMekComponents.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdButtons.h"
#include "vcl/StdCtrls.h"

class TOrdersForm : public vcl::TForm {
  VCL_CLASS(TOrdersForm, vcl::TForm)

 public:
  using TForm::TForm;
  ~TOrdersForm() override { DestroyComponents(); }

  // The filter row: orders from a date, with a note that contains a text.
  zel::TTZelDateEdit* edFrom = nullptr;
  zel::TZelStringEdit* edNoteFilter = nullptr;
  vcl::TButton* btnFilter = nullptr;
  // The order in hand.
  vcl::TDBEdit* edOrderNo = nullptr;
  vcl::TDBEdit* edCustomer = nullptr;
  zel::TZelDBDateEdit* edOrdered = nullptr;
  zel::TZelDigitDBEdit* edAmount = nullptr;
  zel::TZelDigitDBEdit* edQty = nullptr;
  vcl::TLabel* lblTotal = nullptr;
  vcl::TDBEdit* edNote = nullptr;
  vcl::TButton* btnShip = nullptr;
  vcl::TDBNavigator* NAV = nullptr;
  vcl::TDBGrid* GRID = nullptr;
  vcl::TLabel* lblStatus = nullptr;
  // The ship dialog: the date the order leaves.
  vcl::TPanel* pnlShip = nullptr;
  zel::TZelDateEdit* edShipDate = nullptr;
  vcl::TButton* btnShipOK = nullptr;
  vcl::TButton* btnShipCancel = nullptr;
  // The orders.
  zel::TZelDataSet* qOrders = nullptr;
  vcl::TDataSource* dsOrders = nullptr;

  // Opens the orders, all of them until a filter is asked for.
  void FormCreate(vcl::TObject* Sender);
  // Reads the orders again from the filter row's date and note.
  void btnFilterClick(vcl::TObject* Sender);
  // A new order: dated today, one piece, no note.
  void qOrdersNewRecord(vcl::TDataSet* DataSet);
  // A posted order: the status line says so until the next change.
  void qOrdersAfterPost(vcl::TDataSet* DataSet);
  // The status line and the total of the order in hand (amount times quantity) follow
  // every change of the record and of the dataset's state.
  void dsOrdersDataChange(vcl::TObject* Sender, vcl::TField* Field);
  void dsOrdersStateChange(vcl::TObject* Sender);
  // The ship dialog: opened on the order's ship date (today when it has none); OK writes
  // the date to the order and posts it.
  void btnShipClick(vcl::TObject* Sender);
  void btnShipOKClick(vcl::TObject* Sender);
  void btnShipCancelClick(vcl::TObject* Sender);

 private:
  void OpenOrders();
  // The status line (which order of how many, its state, the order saved last) and the
  // total.
  void ShowStatus();

  std::string FSaved;  // the number of the order saved last
};
