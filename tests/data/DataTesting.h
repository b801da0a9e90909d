// Test helpers for the datasets: a fresh database on each engine (the drivers' EngineTest:
// a new SQLite file, or a new schema on the shared PostgreSQL server), queries on it owned by
// a stand-in form, and a recorder of the order in which handlers run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "drivers/DriverTesting.h"
#include "vcl/data/DBTables.h"

namespace vcl {

// "a b c" for a list of names, readable in failure messages.
inline std::string Joined(const std::vector<std::string>& Items) {
  std::string Text;
  for (const std::string& Item : Items) Text += (Text.empty() ? "" : " ") + Item;
  return Text;
}

inline const char* StateName(TDataSetState State) {
  static const char* const Names[] = {"dsInactive", "dsBrowse", "dsEdit", "dsInsert",
                                      "dsCalcFields"};
  return Names[State];
}

// Writes down every notification of a dataset and of a data source on it, in order:
// "BeforePost", "State:dsBrowse" (the source's OnStateChange), "Data" (its OnDataChange),
// "Update" (its OnUpdateData).
class TNotificationLog {
 public:
  TNotificationLog(TDataSet& DataSet, TDataSource& Source) {
    auto Note = [this](const char* Name) {
      return TDataSetNotifyEvent([this, Name](TDataSet*) { Calls.push_back(Name); });
    };
    DataSet.SetBeforeOpen(Note("BeforeOpen"));
    DataSet.SetAfterOpen(Note("AfterOpen"));
    DataSet.SetBeforeClose(Note("BeforeClose"));
    DataSet.SetAfterClose(Note("AfterClose"));
    DataSet.SetBeforeInsert(Note("BeforeInsert"));
    DataSet.SetAfterInsert(Note("AfterInsert"));
    DataSet.SetBeforeEdit(Note("BeforeEdit"));
    DataSet.SetAfterEdit(Note("AfterEdit"));
    DataSet.SetBeforePost(Note("BeforePost"));
    DataSet.SetAfterPost(Note("AfterPost"));
    DataSet.SetBeforeCancel(Note("BeforeCancel"));
    DataSet.SetAfterCancel(Note("AfterCancel"));
    DataSet.SetBeforeDelete(Note("BeforeDelete"));
    DataSet.SetAfterDelete(Note("AfterDelete"));
    DataSet.SetBeforeScroll(Note("BeforeScroll"));
    DataSet.SetAfterScroll(Note("AfterScroll"));
    DataSet.SetBeforeRefresh(Note("BeforeRefresh"));
    DataSet.SetAfterRefresh(Note("AfterRefresh"));
    DataSet.SetOnNewRecord(Note("NewRecord"));
    Source.SetOnStateChange([this, &Source](TObject*) {
      Calls.push_back(std::string("State:") + StateName(Source.State()));
    });
    Source.SetOnDataChange([this](TObject*, TField*) { Calls.push_back("Data"); });
    Source.SetOnUpdateData([this](TObject*) { Calls.push_back("Update"); });
  }

  // The calls since the last Take.
  std::string Take() {
    std::string Text = Joined(Calls);
    Calls.clear();
    return Text;
  }

  std::vector<std::string> Calls;
};

// A database of its own per test (see EngineTest), with queries owned by Form.
class DataTest : public EngineTest {
 protected:
  void TearDown() override {
    Form.reset();  // the queries let go of their connection before the database goes
    EngineTest::TearDown();
  }

  // A query on this test's database; live unless told otherwise.
  TQuery* NewQuery(const std::string& Sql, bool Live = true) {
    auto* Query = new TQuery(Form.get());
    Query->SetDatabaseName(Address());
    Query->SetRequestLive(Live);
    Query->SQL()->SetText(Sql);
    return Query;
  }
  TQuery* OpenQuery(const std::string& Sql, bool Live = true) {
    TQuery* Query = NewQuery(Sql, Live);
    Query->Open();
    return Query;
  }
  // The address as a form keeps it: PostgreSQL's password goes to its environment instead.
  std::string StoredAddress() {
    std::string Stored = Address();
    const char* Password = Env("ZEL_PG_PASSWORD");
    const std::size_t At = Stored.find('@');
    if (!IsPostgres() || !Password || At == std::string::npos) return Stored;
    const std::size_t Colon = Stored.rfind(':', At);
    if (Colon == std::string::npos || Colon < Stored.find("://") + 3) return Stored;
    setenv("PGPASSWORD", Password, 1);
    return Stored.erase(Colon, At - Colon);
  }
  // The text of a one-value query on the second connection ("" for null).
  std::string Peek(const std::string& Sql) {
    const TDbValue V = Scalar(Sql);
    switch (V.Kind()) {
      case dvNull: return "";
      case dvInteger: return std::to_string(V.AsInteger());
      case dvText: return V.AsText();
      default: return "?";
    }
  }

  // The values of Column in Table's rows in id order, joined by commas ("" for none).
  std::string ListOf(const std::string& Column, const std::string& Table) {
    return Peek(IsPostgres() ? "SELECT string_agg(CAST(" + Column +
                                   " AS TEXT), ',' ORDER BY id) FROM " + Table
                             : "SELECT group_concat(" + Column + ", ',') FROM (SELECT " + Column +
                                   " FROM " + Table + " ORDER BY id)");
  }

  std::unique_ptr<TComponent> Form = std::make_unique<TComponent>(nullptr);
};

// A live query Q on a new table orders (id, code, qty) of this test's database, and a data
// source on it.
class OrdersTest : public DataTest {
 protected:
  // Rows as an INSERT lists them: "('A', 1), ('B', 2)".
  void OpenOrders(const std::string& Rows) {
    Db->Execute(std::string("CREATE TABLE orders (id ") + AutoKey() +
                ", code VARCHAR(10) NOT NULL, qty INTEGER)");
    Db->Execute("INSERT INTO orders (code, qty) VALUES " + Rows);
    Q = OpenQuery("SELECT id, code, qty FROM orders ORDER BY id");
    Source = new TDataSource(Form.get());
    Source->SetDataSet(Q);
  }

  TQuery* Q = nullptr;
  TDataSource* Source = nullptr;
};

// The message of the EDatabaseError Operation raises ("" and a failure when none).
template <class F>
std::string DatabaseErrorOf(F&& Operation) {
  try {
    Operation();
  } catch (const EDatabaseError& E) {
    return E.Message();
  }
  ADD_FAILURE() << "expected an EDatabaseError";
  return "";
}

}  // namespace vcl
