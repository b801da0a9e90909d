// A shown form on a database of each engine, for the data controls: a plain edit first in
// tab order (it has the focus), a data source, and a live query over a table t (id, name
// VARCHAR(10), qty INTEGER) that the test fills.
#pragma once

#include <string>

#include "data/DataTesting.h"
#include "edits/FormTesting.h"
#include "vcl/DBCtrls.h"

namespace vcl::testing {

class DataControlTest : public zel::testing::FormTestOn<DataTest> {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE t (id ") + AutoKey() +
                ", name VARCHAR(10), qty INTEGER)");
    Before = Add<TEdit>("Before");
    Source = new TDataSource(Form.get());
    Source->SetName("dsT");
  }

  // Rows as an INSERT lists them after VALUES, for (name, qty).
  void AddRows(const std::string& Rows) { Db->Execute("INSERT INTO t (name, qty) VALUES " + Rows); }
  // The query over t in id order, open, on the data source; the form is shown.
  TQuery* OpenT(bool Live = true) {
    Q = OpenQuery("SELECT id, name, qty FROM t ORDER BY id", Live);
    Q->SetName("qT");
    Source->SetDataSet(Q);
    if (!Form->Visible()) Form->Show();
    Before->SetFocus();
    return Q;
  }
  void ShiftTab() { Stroke(VK_TAB, {ssShift}, '\t'); }

  TEdit* Before = nullptr;
  TDataSource* Source = nullptr;
  TQuery* Q = nullptr;
};

}  // namespace vcl::testing
