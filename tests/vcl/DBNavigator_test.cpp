/*
 * Checks a row of buttons that move in a dataset and change it through a data source. Enabled
 * reads the state of the buttons as one string, and Click sends a mouse click to a button, so the
 * tests work as a user would. They cover which buttons are enabled in each state, what a click
 * does to the dataset and to a bound edit that has the focus, the question before a delete, a
 * handler that can refuse, and the sharing of the width among the visible buttons.
 */
#include "vcl/DBNavigator.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// A navigator "NAV" on the data source, and an edit bound to t.name after the plain one.
class DBNavigatorTest : public testing::DataControlTest {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    if (IsSkipped()) return;
    Edit = Add<TDBEdit>("eName");
    Edit->SetDataSource(Source);
    Edit->SetDataField("name");
    Nav = Add<TDBNavigator>("NAV");
    Nav->SetBounds(8, 100, 250, 25);
    Nav->SetDataSource(Source);
  }

  // The names of the enabled buttons, "First Prior ..." ("" for none).
  std::string Enabled() const {
    std::string Names;
    // Walks the enum from first to last, so the names come in the order of its values; the
    // expected strings count on that order.
    for (int I = nbFirst; I <= nbRefresh; ++I) {
      const TNavButton* B = Nav->Buttons(static_cast<TNavigateBtn>(I));
      EXPECT_EQ(B->Enabled(), Nav->CanRun(B->Index()));
      // The name loses its first two characters, so nbFirst gives First, and a space goes only
      // between names.
      if (B->Enabled()) Names += (Names.empty() ? "" : " ") + B->Name().substr(2);
    }
    return Names;
  }
  void Click(TNavigateBtn Index) {
    TNavButton* B = Nav->Buttons(Index);
    B->HandleMouseClick(B->Width() / 2, B->Height() / 2);
  }

  TDBEdit* Edit = nullptr;
  TDBNavigator* Nav = nullptr;
};

TEST_P(DBNavigatorTest, EachButtonIsEnabledOnlyWhenItsActionCanRun) {
  struct Row {
    const char* State;
    std::function<void()> Make;
    const char* Enabled;
  };
  // Each case changes the fresh state that the loop below prepares: three rows and a live query on
  // the first of them. Q is a member, so a case may replace it.
  const Row Rows[] = {
      {"no data source", [this] { Nav->SetDataSource(nullptr); }, ""},
      {"closed", [this] { Q->Close(); }, ""},
      {"browsing the first of three", [this] {}, "Next Last Insert Delete Edit Refresh"},
      {"browsing the second", [this] { Q->Next(); },
       "First Prior Next Last Insert Delete Edit Refresh"},
      {"browsing the last", [this] { Q->Last(); }, "First Prior Insert Delete Edit Refresh"},
      {"Next tried at the last", [this] { Q->Last(), Q->Next(); },
       "First Prior Insert Delete Edit Refresh"},
      {"editing the second", [this] { Q->Next(), Q->Edit(); },
       "First Prior Next Last Insert Delete Post Cancel Refresh"},
      {"inserting before the first", [this] { Q->Insert(); },
       "Next Last Insert Delete Post Cancel Refresh"},
      {"appending", [this] { Q->Append(); }, "First Prior Insert Delete Post Cancel Refresh"},
      {"empty", [this] { Db->Execute("DELETE FROM t"), Q->Refresh(); }, "Insert Refresh"},
      {"read-only result",
       [this] {
         delete Q;
         OpenT(false);
         Q->Next();
       },
       "First Prior Next Last Refresh"},
      {"forward only, at the first",
       [this] {
         Q->Close();
         Q->SetUniDirectional(true);
         Q->Open();
       },
       "Next Refresh"},
      {"forward only, past the first",
       [this] {
         Q->Close();
         Q->SetUniDirectional(true);
         Q->Open();
         Q->Next();
       },
       "First Next Refresh"},
      {"forward only, at the end",
       [this] {
         Q->Close();
         Q->SetUniDirectional(true);
         Q->Open();
         // Three steps from the first of three rows pass the end, so Next is disabled, while First
         // stays as the way back to the start.
         Q->MoveBy(3);
       },
       "First Refresh"},
      {"navigator disabled", [this] { Nav->SetEnabled(false); }, ""},
  };
  AddRows("('A', 1), ('B', 2), ('C', 3)");
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.State);
    // Null on the first pass, when the deletion does nothing. Each case gets its own query and
    // rows, because some cases leave the query closed, editing or forward only.
    delete Q;
    Db->Execute("DELETE FROM t");
    AddRows("('A', 1), ('B', 2), ('C', 3)");
    OpenT();
    // The first case takes the data source away, and without this line the later ones would find
    // no button enabled. It has to stand before Make, which may change it.
    Nav->SetDataSource(Source);
    Nav->SetEnabled(true);
    R.Make();
    EXPECT_EQ(Enabled(), R.Enabled);
  }
}

// The buttons drive the dataset, never take the focus, and the focused edit's change is
// written first.
TEST_P(DBNavigatorTest, ButtonsDriveTheDataSetAndLeaveTheFocus) {
  AddRows("('A', 1), ('B', 2), ('C', 3)");
  OpenT();
  Click(nbLast);
  EXPECT_EQ(Q->RecNo(), 3);
  Click(nbNext);  // disabled: nothing happens
  Click(nbPrior);
  EXPECT_EQ(Edit->Text(), "B");
  Before->SetFocus();
  Tab();
  ASSERT_TRUE(Edit->Focused());
  Edit->SelectAll();
  Type("Bee");
  // The edit keeps the focus, so its text is not written by leaving it; the click on Post has to
  // get it written first.
  Click(nbPost);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Peek("SELECT name FROM t WHERE qty = 2"), "Bee");
  Type("s");
  Click(nbCancel);
  EXPECT_EQ(Edit->Text(), "Bee");
  Click(nbInsert);
  EXPECT_EQ(Q->State(), dsInsert);
  Type("D");
  Click(nbFirst);  // settles: the insert is posted first
  EXPECT_EQ(Q->RecNo(), 1);
  EXPECT_EQ(Q->RecordCount(), 4);
  Click(nbEdit);
  EXPECT_EQ(Q->State(), dsEdit);
  Click(nbCancel);
  // Changed past the query, so the edit can show Z only after the records are read again.
  Db->Execute("UPDATE t SET name = 'Z' WHERE qty = 1");
  Click(nbRefresh);
  EXPECT_EQ(Edit->Text(), "Z");
  EXPECT_TRUE(Edit->Focused());
}

TEST_P(DBNavigatorTest, DeleteAsksFirst) {
  AddRows("('A', 1), ('B', 2)");
  OpenT();
  // The question is answered in the user's place and logged; the answer no must leave both rows.
  WS.SetUnattendedAnswer(false);
  Click(nbDelete);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"confirm: Delete record?: no"}));
  EXPECT_EQ(Q->RecordCount(), 2);
  WS.SetUnattendedAnswer(true);
  Click(nbDelete);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"confirm: Delete record?: yes"}));
  EXPECT_EQ(Peek("SELECT name FROM t"), "B");
  Nav->SetConfirmDelete(false);
  Click(nbDelete);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(Peek("SELECT count(*) FROM t"), "0");
}

TEST_P(DBNavigatorTest, BeforeActionCanRefuse) {
  AddRows("('A', 1), ('B', 2)");
  OpenT();
  std::vector<TNavigateBtn> Seen;
  // The handler notes the button before Abort raises its silent exception, so the refused Next is
  // in Seen as well.
  Nav->SetBeforeAction([&](TObject*, TNavigateBtn B) {
    Seen.push_back(B);
    if (B == nbNext) Abort();
  });
  Click(nbNext);
  Click(nbLast);
  EXPECT_EQ(Seen, (std::vector<TNavigateBtn>{nbNext, nbLast}));
  EXPECT_EQ(Q->RecNo(), 2) << "Next refused, Last ran";
}

TEST_P(DBNavigatorTest, VisibleButtonsShareTheWidthAndStream) {
  AddRows("('A', 1)");
  OpenT();
  Nav->SetVisibleButtons({nbPrior, nbNext, nbPost});
  EXPECT_FALSE(Nav->Buttons(nbFirst)->Visible());
  // 250 divided by 3 is 83 with 1 left over, which goes to the first visible button: widths 84,
  // 83, 83 at 0, 84 and 167.
  EXPECT_EQ(Nav->Buttons(nbPrior)->BoundsRect(), Bounds(0, 0, 84, 25));
  EXPECT_EQ(Nav->Buttons(nbNext)->BoundsRect(), Bounds(84, 0, 83, 25));
  EXPECT_EQ(Nav->Buttons(nbPost)->BoundsRect(), Bounds(167, 0, 83, 25));
  Nav->SetConfirmDelete(false);
  const std::string Text = WriteComponentText(*Form);
  const std::string Block = Text.substr(Text.find("object NAV: TDBNavigator"));
  EXPECT_NE(Block.find("ConfirmDelete = False\n    DataSource = dsT\n"), std::string::npos)
      << Block;
  EXPECT_NE(Block.find("VisibleButtons = [nbPrior, nbNext, nbPost]"), std::string::npos);
  // With the colon this matches only an object line; the names in VisibleButtons have none.
  EXPECT_EQ(Block.find("nbFirst:"), std::string::npos) << "the buttons are the navigator's";
  std::unique_ptr<TComponent> Copy = ReadComponentText(Text);
  auto* Read = dynamic_cast<TDBNavigator*>(Copy->FindComponent("NAV"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->VisibleButtons(), (TNavButtonSet{nbPrior, nbNext, nbPost}));
  EXPECT_NE(Read->DataSource(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBNavigatorTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
