#include "vcl/data/DataSet.h"

#include <gtest/gtest.h>

#include "DataTesting.h"

namespace vcl {
namespace {

// A live query on three orders (codes A, B, C), with a data source and a log of every
// notification.
class DataSetTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    OpenOrders("('A', 1), ('B', 2), ('C', 3)");
    Log = std::make_unique<TNotificationLog>(*Q, *Source);
  }

  std::string Code() const { return Q->FieldByName("code")->AsString(); }
  std::string Codes() { return ListOf("code", "orders"); }

  std::unique_ptr<TNotificationLog> Log;
};

// One row for each operation: what it does to the handlers, in order.
TEST_P(DataSetTest, NotificationOrder) {
  struct Case {
    const char* What;
    std::function<void(TQuery&)> Prepare, Operation;
    const char* Calls;
  };
  auto Nothing = [](TQuery&) {};
  auto Typed = [](TQuery& D) {
    D.Edit();
    D.FieldByName("qty")->SetAsInteger(9);
  };
  const Case Cases[] = {
      {"Edit", Nothing, [](TQuery& D) { D.Edit(); }, "BeforeEdit State:dsEdit Data AfterEdit"},
      {"Edit while editing", [](TQuery& D) { D.Edit(); }, [](TQuery& D) { D.Edit(); }, ""},
      {"Insert", Nothing, [](TQuery& D) { D.Insert(); },
       "BeforeInsert BeforeScroll State:dsInsert NewRecord Data AfterInsert AfterScroll"},
      {"Append", Nothing, [](TQuery& D) { D.Append(); },
       "BeforeInsert BeforeScroll State:dsInsert NewRecord Data AfterInsert AfterScroll"},
      {"Insert settles a modified record by posting it", Typed, [](TQuery& D) { D.Insert(); },
       "Update Update BeforePost State:dsBrowse Data AfterPost "
       "BeforeInsert BeforeScroll State:dsInsert NewRecord Data AfterInsert AfterScroll"},
      {"Insert settles an unmodified record by cancelling it", [](TQuery& D) { D.Edit(); },
       [](TQuery& D) { D.Insert(); },
       "Update BeforeCancel State:dsBrowse Data AfterCancel "
       "BeforeInsert BeforeScroll State:dsInsert NewRecord Data AfterInsert AfterScroll"},
      {"Post", Typed, [](TQuery& D) { D.Post(); },
       "Update BeforePost State:dsBrowse Data AfterPost"},
      {"Cancel", Typed, [](TQuery& D) { D.Cancel(); },
       "BeforeCancel State:dsBrowse Data AfterCancel"},
      {"Cancel while browsing", Nothing, [](TQuery& D) { D.Cancel(); }, ""},
      {"Delete", Nothing, [](TQuery& D) { D.Delete(); },
       "BeforeDelete BeforeScroll Data AfterDelete AfterScroll"},
      {"First", Nothing, [](TQuery& D) { D.First(); }, "BeforeScroll Data AfterScroll"},
      {"Last", Nothing, [](TQuery& D) { D.Last(); }, "BeforeScroll Data AfterScroll"},
      {"Next", Nothing, [](TQuery& D) { D.Next(); }, "BeforeScroll Data AfterScroll"},
      {"Next at the end", [](TQuery& D) { D.Last(); }, [](TQuery& D) { D.Next(); }, "BeforeScroll"},
      {"Prior", [](TQuery& D) { D.Last(); }, [](TQuery& D) { D.Prior(); },
       "BeforeScroll Data AfterScroll"},
      {"Prior at the start", Nothing, [](TQuery& D) { D.Prior(); }, "BeforeScroll"},
      {"MoveBy", Nothing, [](TQuery& D) { D.MoveBy(2); }, "BeforeScroll Data AfterScroll"},
      {"Next settles", Typed, [](TQuery& D) { D.Next(); },
       "Update Update BeforePost State:dsBrowse Data AfterPost BeforeScroll Data AfterScroll"},
      {"GotoBookmark", [](TQuery& D) { D.Last(); },
       [](TQuery& D) {
         const TBookmark B = D.GetBookmark();
         D.DisableControls();  // the move away is not logged
         D.First();
         D.EnableControls();
         D.GotoBookmark(B);
       },
       "BeforeScroll AfterScroll Data BeforeScroll Data AfterScroll"},
      {"Locate", Nothing, [](TQuery& D) { D.Locate("code", Variant("C")); },
       "BeforeScroll Data AfterScroll"},
      {"Locate that finds nothing", Nothing, [](TQuery& D) { D.Locate("code", Variant("Z")); },
       "BeforeScroll"},
      {"Refresh", Nothing, [](TQuery& D) { D.Refresh(); }, "BeforeRefresh Data AfterRefresh"},
      {"Close", Nothing, [](TQuery& D) { D.Close(); }, "BeforeClose State:dsInactive AfterClose"},
      {"Open", [](TQuery& D) { D.Close(); }, [](TQuery& D) { D.Open(); },
       "BeforeOpen State:dsBrowse AfterOpen AfterScroll"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Q->Close();
    Q->Open();
    C.Prepare(*Q);
    Log->Take();
    C.Operation(*Q);
    EXPECT_EQ(Log->Take(), C.Calls);
    Q->Cancel();
  }
}

// A before-notification that raises abandons the operation; an after-notification that
// raises ends it with its work done.
TEST_P(DataSetTest, ExceptionsFromHandlers) {
  auto Raise = [](TDataSet*) { throw EDatabaseError("refused"); };

  Q->SetBeforeEdit(Raise);
  EXPECT_THROW(Q->Edit(), EDatabaseError);
  EXPECT_EQ(Q->State(), dsBrowse);
  Q->SetBeforeEdit({});

  Q->SetBeforeScroll(Raise);
  EXPECT_THROW(Q->Next(), EDatabaseError);
  EXPECT_THROW(Q->Append(), EDatabaseError);
  EXPECT_EQ(Code(), "A");
  EXPECT_EQ(Q->State(), dsBrowse);
  Q->SetBeforeScroll({});

  Q->Edit();
  Q->FieldByName("code")->SetAsString("A2");
  Q->SetBeforePost(Raise);
  EXPECT_THROW(Q->Post(), EDatabaseError);
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Codes(), "A,B,C") << "nothing written";
  EXPECT_THROW(Q->Next(), EDatabaseError) << "a settle that cannot post does not move";
  EXPECT_EQ(Code(), "A2");
  Q->SetBeforePost({});

  Q->SetAfterPost(Raise);
  EXPECT_THROW(Q->Post(), EDatabaseError);
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Codes(), "A2,B,C") << "written before AfterPost ran";
  Q->SetAfterPost({});

  Q->SetAfterScroll(Raise);
  EXPECT_THROW(Q->Next(), EDatabaseError);
  EXPECT_EQ(Code(), "B") << "moved before AfterScroll ran";
  Q->SetAfterScroll({});

  Q->SetOnNewRecord(Raise);
  EXPECT_THROW(Q->Insert(), EDatabaseError);
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Code(), "B");
  EXPECT_EQ(Q->RecordCount(), 3);
  Q->SetOnNewRecord({});

  Q->SetBeforeDelete(Raise);
  EXPECT_THROW(Q->Delete(), EDatabaseError);
  EXPECT_EQ(Codes(), "A2,B,C");
  Q->SetBeforeDelete({});

  // Abort is the silent refusal a handler gives.
  Q->SetBeforeInsert([](TDataSet*) { Abort(); });
  EXPECT_THROW(Q->Insert(), EAbort);
  EXPECT_EQ(Q->State(), dsBrowse);
}

// Settling: a modified record is posted, an unmodified one cancelled; defaults from
// OnNewRecord are not a modification.
TEST_P(DataSetTest, SettleRules) {
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(10);
  Q->Next();
  EXPECT_EQ(Peek("SELECT qty FROM orders WHERE code = 'A'"), "10");
  EXPECT_EQ(Code(), "B");

  Q->Edit();
  Q->Last();
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_NE(Log->Take().find("BeforeCancel State:dsBrowse Data AfterCancel"), std::string::npos);

  Q->SetOnNewRecord([](TDataSet* D) { D->FieldByName("code")->SetAsString("NEW"); });
  Q->Append();
  EXPECT_EQ(Code(), "NEW");
  EXPECT_FALSE(Q->Modified());
  Q->First();
  EXPECT_EQ(Q->RecordCount(), 3) << "an insert holding only defaults is dropped";
  EXPECT_EQ(Codes(), "A,B,C");

  Q->Insert();
  Q->FieldByName("qty")->SetAsInteger(4);
  EXPECT_TRUE(Q->Modified());
  EXPECT_EQ(Q->RecNo(), 1);
  Q->CheckBrowseMode();
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Q->RecordCount(), 4);
  EXPECT_EQ(Code(), "NEW");
  EXPECT_EQ(Q->RecNo(), 1) << "posted where it was inserted";
  EXPECT_EQ(Peek("SELECT count(*) FROM orders WHERE code = 'NEW' AND qty = 4"), "1");
}

TEST_P(DataSetTest, CursorFlagsAndPositions) {
  EXPECT_TRUE(Q->Bof());
  EXPECT_FALSE(Q->Eof());
  EXPECT_EQ(Q->RecNo(), 1);
  EXPECT_EQ(Q->RecordCount(), 3);
  Q->Next();
  EXPECT_FALSE(Q->Bof());
  Q->Prior();
  EXPECT_FALSE(Q->Bof()) << "BOF is set by trying to move before the first record";
  Q->Prior();
  EXPECT_TRUE(Q->Bof());
  EXPECT_EQ(Q->MoveBy(5), 2);
  EXPECT_TRUE(Q->Eof());
  EXPECT_EQ(Q->RecNo(), 3);
  EXPECT_EQ(Q->MoveBy(1), 0);
  EXPECT_EQ(Q->MoveBy(-5), -2);
  EXPECT_TRUE(Q->Bof());
  EXPECT_FALSE(Q->Eof());
  Q->SetRecNo(2);
  EXPECT_EQ(Code(), "B");
  Q->Last();
  EXPECT_TRUE(Q->Eof());
  Q->First();
  EXPECT_TRUE(Q->Bof());

  // The walk every duplicate check makes: First, then Next until EOF.
  std::string Walk;
  for (Q->First(); !Q->Eof(); Q->Next()) Walk += Code();
  EXPECT_EQ(Walk, "ABC");

  Q->Append();
  EXPECT_EQ(Q->RecNo(), 4);
  EXPECT_EQ(Q->RecordCount(), 3) << "the inserted record is not counted before it is posted";
  Q->Cancel();
  EXPECT_EQ(Code(), "C");

  Q->Delete();
  Q->Delete();
  Q->Delete();
  EXPECT_TRUE(Q->IsEmpty());
  EXPECT_TRUE(Q->Bof() && Q->Eof());
  EXPECT_EQ(Q->RecNo(), 0);
  EXPECT_NE(DatabaseErrorOf([&] { Q->Delete(); }).find("empty dataset"), std::string::npos);
  Q->Edit();
  EXPECT_EQ(Q->State(), dsInsert) << "Edit on an empty dataset inserts";
  Q->Cancel();
  Q->Close();
  EXPECT_EQ(Q->RecordCount(), 0);
  EXPECT_NE(DatabaseErrorOf([&] { Q->Next(); }).find("closed dataset"), std::string::npos);
}

TEST_P(DataSetTest, Bookmarks) {
  Q->Next();
  TBookmark B = Q->GetBookmark();
  EXPECT_TRUE(Q->BookmarkValid(B));
  Q->First();
  Q->Insert();  // a record before the bookmarked one moves it
  Q->FieldByName("code")->SetAsString("Z");
  Q->Post();
  Q->Last();
  Q->GotoBookmark(B);
  EXPECT_EQ(Code(), "B");
  EXPECT_EQ(Q->RecNo(), 3);

  Q->Delete();
  EXPECT_FALSE(Q->BookmarkValid(B));
  EXPECT_THROW(Q->GotoBookmark(B), EDatabaseError);

  Q->FreeBookmark(B);
  EXPECT_FALSE(B);
  EXPECT_FALSE(Q->BookmarkValid(B));
  Q->Append();
  EXPECT_FALSE(Q->GetBookmark()) << "an unposted record has no bookmark";
  Q->Cancel();
  Q->Close();
  EXPECT_FALSE(Q->GetBookmark());
}

// A row's bookmark and a bookmark's row are read without a move or a notification; a row
// being inserted has no bookmark and moves the rows after it, a record gone or filtered out
// has no row.
TEST_P(DataSetTest, BookmarksOfRowsAndRowsOfBookmarks) {
  Q->SetRecNo(2);
  const TBookmark B = Q->GetBookmark();
  Q->First();
  Log->Take();
  EXPECT_EQ(Q->BookmarkAt(2), B);
  EXPECT_EQ(Q->BookmarkRow(B), 2);
  EXPECT_FALSE(Q->BookmarkAt(0));
  EXPECT_FALSE(Q->BookmarkAt(4));
  EXPECT_EQ(Q->RecNo(), 1);
  EXPECT_EQ(Log->Take(), "");

  Q->Insert();
  EXPECT_FALSE(Q->BookmarkAt(1)) << "the row being inserted";
  EXPECT_EQ(Q->BookmarkAt(3), B);
  EXPECT_EQ(Q->BookmarkRow(B), 3);
  Q->FieldByName("code")->SetAsString("Z");
  Q->Post();
  EXPECT_EQ(Q->BookmarkRow(B), 3);

  Q->SetFilter("code <> 'B'");
  Q->SetFiltered(true);
  EXPECT_EQ(Q->BookmarkRow(B), 0);
  Q->SetFiltered(false);
  Q->SetRecNo(3);
  Q->Delete();
  EXPECT_EQ(Q->BookmarkRow(B), 0);
  Q->Close();
  EXPECT_FALSE(Q->BookmarkAt(1));
}

// Each change of the records moves ChangeCount on; a post or a delete tells which record it
// changed, anything else only that it changed them. Moves and a cancel change nothing.
TEST_P(DataSetTest, EveryChangeOfTheRecordsMovesTheChangeCount) {
  enum TTold { Nothing, Any, Written, Deleted };
  struct Case {
    const char* Name;
    void (*Change)(TQuery& Q);
    TTold Told;
  } Cases[] = {
      {"moves",
       [](TQuery& Q) {
         Q.Last();
         Q.Prior();
         Q.SetRecNo(1);
       },
       Nothing},
      {"a cancelled edit",
       [](TQuery& Q) {
         Q.Edit();
         Q.FieldByName("code")->SetAsString("X");
         Q.Cancel();
       },
       Nothing},
      {"an edit posted",
       [](TQuery& Q) {
         Q.Edit();
         Q.FieldByName("code")->SetAsString("X");
         Q.Post();
       },
       Written},
      {"an insert posted",
       [](TQuery& Q) {
         Q.Insert();
         Q.FieldByName("code")->SetAsString("Y");
         Q.Post();
       },
       Written},
      {"an append posted",
       [](TQuery& Q) {
         Q.Append();
         Q.FieldByName("code")->SetAsString("W");
         Q.Post();
       },
       Written},
      {"a delete", [](TQuery& Q) { Q.Delete(); }, Deleted},
      {"a refresh", [](TQuery& Q) { Q.Refresh(); }, Any},
      {"a filter",
       [](TQuery& Q) {
         Q.SetFilter("code <> 'B'");
         Q.SetFiltered(true);
       },
       Any},
      {"another filter", [](TQuery& Q) { Q.SetFilter("code <> 'C'"); }, Any},
      {"a post through the filter",
       [](TQuery& Q) {
         Q.Edit();
         Q.FieldByName("code")->SetAsString("V");
         Q.Post();
       },
       Any},
      {"no filter", [](TQuery& Q) { Q.SetFiltered(false); }, Any},
      {"closing", [](TQuery& Q) { Q.Close(); }, Any},
      {"opening", [](TQuery& Q) { Q.Open(); }, Any},
      {"a cached post",
       [](TQuery& Q) {
         Q.SetCachedUpdates(true);
         Q.Edit();
         Q.FieldByName("code")->SetAsString("U");
         Q.Post();
       },
       Written},
      {"a cached delete", [](TQuery& Q) { Q.Delete(); }, Deleted},
      {"cached changes cancelled", [](TQuery& Q) { Q.CancelUpdates(); }, Any},
      {"a cached record reverted",
       [](TQuery& Q) {
         Q.Edit();
         Q.FieldByName("code")->SetAsString("T");
         Q.Post();
         Q.RevertRecord();
       },
       Any},
      {"cached changes applied",
       [](TQuery& Q) {
         Q.Edit();
         Q.FieldByName("code")->SetAsString("S");
         Q.Post();
         Q.ApplyUpdates();
       },
       Written},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::uint64_t Before = Q->ChangeCount();
    const std::uint64_t Current = Q->GetBookmark().RecordId;
    C.Change(*Q);
    const std::uint64_t After = Q->ChangeCount();
    const auto Told = Q->RecordChange(After);
    if (C.Told == Nothing) {
      EXPECT_EQ(After, Before);
      continue;
    }
    EXPECT_GT(After, Before);
    ASSERT_EQ(Told.has_value(), C.Told != Any);
    if (!Told) continue;
    EXPECT_EQ(Told->Deleted, C.Told == Deleted);
    EXPECT_EQ(Told->Record.RecordId, C.Told == Deleted ? Current : Q->GetBookmark().RecordId);
  }

  // Only the latest changes are told of.
  const std::uint64_t First = Q->ChangeCount() + 1;
  for (std::size_t I = 0; I <= TDataSet::RecordChangesKept; ++I) {
    Q->Edit();
    Q->FieldByName("qty")->SetAsInteger(static_cast<int>(I));
    Q->Post();
  }
  EXPECT_FALSE(Q->RecordChange(First));
  EXPECT_TRUE(Q->RecordChange(First + 1));
}

TEST_P(DataSetTest, Locate) {
  EXPECT_TRUE(Q->Locate("code", Variant("b"), TLocateOptions{loCaseInsensitive}));
  EXPECT_EQ(Code(), "B");
  EXPECT_FALSE(Q->Locate("code", Variant("b")));
  EXPECT_EQ(Code(), "B") << "no match, no move";
  EXPECT_TRUE(Q->Locate("qty", Variant(3)));
  EXPECT_EQ(Code(), "C");
  EXPECT_TRUE(Q->Locate("qty", Variant("1")));  // the key is converted to the field's kind
  EXPECT_EQ(Code(), "A");
  EXPECT_TRUE(Q->Locate("code;qty", {Variant("B"), Variant(2)}));
  EXPECT_FALSE(Q->Locate("code;qty", {Variant("B"), Variant(3)}));
  EXPECT_EQ(Code(), "B");
  Db->Execute("INSERT INTO orders (code, qty) VALUES ('Bravo', NULL)");
  Q->Refresh();
  EXPECT_TRUE(Q->Locate("qty", Null()));
  EXPECT_EQ(Code(), "Bravo");
  Q->First();
  EXPECT_TRUE(Q->Locate("code", Variant("Br"), TLocateOptions{loPartialKey}));
  EXPECT_EQ(Code(), "Bravo");
  EXPECT_THROW(Q->Locate("nope", Variant(1)), EDatabaseError);
  EXPECT_THROW(Q->Locate("qty", Variant("x")), EConvertError);
  EXPECT_EQ(Code(), "Bravo") << "a failed search leaves the cursor";
}

// Links hear nothing while the controls are disabled; the last EnableControls of nested
// calls sends one change.
TEST_P(DataSetTest, DisableControlsNests) {
  struct TCountingLink : TDataLink {
    int Changes = 0;
    int States = 0;
    void RecordChanged(TField*) override { ++Changes; }
    void ActiveChanged() override { ++States; }
    void EditingChanged() override { ++States; }
  } Link;
  Link.SetDataSource(Source);
  Link.Changes = Link.States = 0;

  Q->DisableControls();
  Q->DisableControls();
  Q->Next();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(5);
  Q->Post();
  Q->Last();
  Q->EnableControls();
  EXPECT_EQ(Link.Changes, 0);
  Q->EnableControls();
  EXPECT_EQ(Link.Changes, 1);
  EXPECT_EQ(Link.States, 0) << "the state is what it was";
  // Asking the links for their changes goes on while disabled: nothing typed is lost.
  EXPECT_EQ(Log->Take(),
            "BeforeScroll AfterScroll BeforeEdit AfterEdit Update BeforePost "
            "AfterPost BeforeScroll AfterScroll Data");
  Q->EnableControls();  // one too many does nothing
  EXPECT_EQ(Link.Changes, 1);

  // Left in another state, the links hear that state first.
  Q->DisableControls();
  Q->Edit();
  Q->EnableControls();
  EXPECT_EQ(Link.States, 1);
  EXPECT_TRUE(Link.Editing());
  EXPECT_EQ(Link.Changes, 2);
  Q->Cancel();

  // Closing reaches the links even while disabled, so none keeps a field that goes away.
  Q->DisableControls();
  Q->Close();
  EXPECT_FALSE(Link.Active());
  Q->Open();
  Q->EnableControls();
  EXPECT_TRUE(Link.Active());
}

// While Filtered, the records that fail Filter or OnFilterRecord are not there: cursor moves,
// RecordCount, RecNo, bookmarks and posts all keep to the ones that pass.
TEST_P(DataSetTest, FilteredRecordsAreSkippedEverywhere) {
  Db->Execute("INSERT INTO orders (code, qty) VALUES ('AB', 4), ('D', NULL)");
  Q->Refresh();  // A1 B2 C3 AB4 D-
  Q->SetFilter("code = 'A*' OR qty IS NULL");
  EXPECT_EQ(Q->RecordCount(), 5) << "not filtered yet";
  Q->SetFiltered(true);
  const auto Walk = [&] {
    std::string Seen;
    for (Q->First(); !Q->Eof(); Q->Next()) Seen += Code() + std::to_string(Q->RecNo()) + " ";
    return Seen;
  };
  EXPECT_EQ(Walk(), "A1 AB2 D3 ");
  EXPECT_EQ(Q->RecordCount(), 3);
  Q->Last();
  EXPECT_EQ(Code(), "D");
  Q->Prior();
  EXPECT_EQ(Code(), "AB");
  EXPECT_TRUE(Q->Locate("code", Variant("AB")));
  EXPECT_FALSE(Q->Locate("code", Variant("B"))) << "a filtered-out record is not found";

  // A post that makes the record fail takes it out of the view.
  Q->First();
  Q->Edit();
  Q->FieldByName("code")->SetAsString("Z");
  Q->Post();
  EXPECT_EQ(Walk(), "AB1 D2 ");
  EXPECT_EQ(Codes(), "Z,B,C,AB,D");
  Q->Append();
  Q->FieldByName("code")->SetAsString("A2");
  Q->Post();
  EXPECT_EQ(Code(), "A2");
  Q->Delete();
  EXPECT_EQ(Walk(), "AB1 D2 ");

  // A handler refuses records too, with the expression, and a new filter text applies at once.
  Q->SetOnFilterRecord(
      [](TDataSet* D, bool& Accept) { Accept = !D->FieldByName("qty")->IsNull(); });
  EXPECT_EQ(Walk(), "AB1 ");
  Q->SetFilter("");
  EXPECT_EQ(Walk(), "Z1 B2 C3 AB4 ");
  Q->SetFiltered(false);
  EXPECT_EQ(Q->RecordCount(), 5);
  EXPECT_THROW(Q->SetFilter("qty = "), EDatabaseError);
  EXPECT_EQ(Q->Filter(), "");
}

// FindFirst and its kin move to records that pass the filter whether or not Filtered is set.
TEST_P(DataSetTest, FindMovesToRecordsThatPass) {
  Db->Execute("INSERT INTO orders (code, qty) VALUES ('AB', 4)");
  Q->Refresh();  // A1 B2 C3 AB4
  Q->SetFilter("qty >= 2");
  EXPECT_TRUE(Q->FindFirst());
  EXPECT_EQ(Code(), "B");
  EXPECT_TRUE(Q->FindNext());
  EXPECT_EQ(Code(), "C");
  EXPECT_TRUE(Q->FindLast());
  EXPECT_EQ(Code(), "AB");
  EXPECT_FALSE(Q->FindNext());
  EXPECT_EQ(Code(), "AB") << "no move when there is none";
  EXPECT_TRUE(Q->FindPrior());
  EXPECT_EQ(Code(), "C");
  Q->SetFilter("qty > 9");
  EXPECT_FALSE(Q->FindFirst());
  EXPECT_EQ(Code(), "C");
  EXPECT_EQ(Q->RecordCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, DataSetTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
