#include "vcl/widgetset/qt/QtListPeers.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/ComboBoxes.h"
#include "vcl/ListBoxes.h"

namespace {

using namespace vcl;

class QtListPeers : public qttest::QtFormTest {};

// Real keys and clicks on Qt's combo box reach the control, and Qt shows what it decided:
// typing picks an item, Alt+Down drops Qt's list, the keys in that list mark and choose, and
// a click on an item of the list chooses it.
TEST_F(QtListPeers, ComboBoxKeysAndClicksGoToTheControl) {
  auto* Box = Add<TComboBox>("Box");
  Box->SetStyle(csDropDownList);
  Box->Items()->SetVector({"Apple", "Banana", "blueberry", "Cherry"});
  std::vector<std::string> Events;
  Box->SetOnSelect([&](TObject*) { Events.push_back("select " + Box->Text()); });
  Box->SetOnCloseUp([&](TObject*) { Events.push_back("close"); });
  Show();
  auto* Combo = qobject_cast<QComboBox*>(qttest::WidgetOf(*Box));
  ASSERT_NE(Combo, nullptr);
  EXPECT_EQ(Combo->count(), 4);
  QTest::mouseClick(Combo, Qt::LeftButton, {}, QPoint(10, Combo->height() / 2));
  EXPECT_TRUE(Box->Focused());
  EXPECT_TRUE(Box->DroppedDown());
  EXPECT_TRUE(Combo->view()->isVisible());
  QAbstractItemView* View = Combo->view();
  QTest::keyClick(View, Qt::Key_Down);
  QTest::keyClick(View, Qt::Key_Down);
  EXPECT_EQ(View->currentIndex().row(), 1);
  QTest::keyClick(View, Qt::Key_Return);
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_FALSE(View->isVisible());
  EXPECT_EQ(Combo->currentIndex(), 1);
  EXPECT_EQ(Combo->currentText(), "Banana");

  QTest::keyClick(Combo, Qt::Key_C);
  EXPECT_EQ(Box->ItemIndex(), 3);
  EXPECT_EQ(Combo->currentIndex(), 3);
  QTest::keyClick(Combo, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(View->isVisible());
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {},
                    View->visualRect(Combo->model()->index(0, 0)).center());
  EXPECT_EQ(Box->ItemIndex(), 0);
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_FALSE(View->isVisible());
  EXPECT_EQ(Events, (std::vector<std::string>{"select Banana", "close", "select Cherry",
                                              "select Apple", "close"}));

  // Items the program adds are shown at once.
  Box->Items()->Add("Damson");
  EXPECT_EQ(Combo->count(), 5);
}

// The edit of csDropDown shows the text the control keeps; typing goes to the control, and
// the line edit shows the completion the control makes, its added part selected.
TEST_F(QtListPeers, ComboBoxEditTypesThroughTheControl) {
  auto* Completing = Add<TComboBox>("Completing");
  Completing->Items()->SetVector({"Bern", "Basel"});
  auto* Box = Add<TComboBox>("Box");
  Box->Items()->SetVector({"Bern", "Basel"});
  Box->SetMaxLength(4);
  Box->SetAutoComplete(false);
  Show();
  auto* CompletingCombo = qobject_cast<QComboBox*>(qttest::WidgetOf(*Completing));
  ASSERT_TRUE(CompletingCombo && CompletingCombo->lineEdit());
  QLineEdit* Line = CompletingCombo->lineEdit();
  Completing->SetFocus();
  QTest::keyClicks(Line, "ba");
  EXPECT_EQ(Line->text(), "Basel");
  EXPECT_EQ(Line->selectedText(), "sel");
  EXPECT_EQ(Completing->ItemIndex(), 1);
  auto* Combo = qobject_cast<QComboBox*>(qttest::WidgetOf(*Box));
  ASSERT_TRUE(Combo && Combo->lineEdit());
  Box->SetFocus();
  QTest::keyClicks(Combo->lineEdit(), "basels");
  EXPECT_EQ(Box->Text(), "base");
  EXPECT_EQ(Combo->lineEdit()->text(), "base");
  QTest::keyClick(Combo->lineEdit(), Qt::Key_Down);
  EXPECT_EQ(Box->Text(), "Bern");
  EXPECT_EQ(Combo->lineEdit()->text(), "Bern");
  EXPECT_EQ(Combo->lineEdit()->selectedText(), "Bern");
}

// The list box on Qt: a click lands on the item Qt shows there, keys move the selection the
// control keeps, and a double click reaches OnDblClick.
TEST_F(QtListPeers, ListBoxClicksAndKeysGoToTheControl) {
  auto* Box = Add<TListBox>("List");
  Box->SetHeight(120);
  Box->SetMultiSelect(true);
  Box->Items()->SetVector({"Aarau", "Basel", "Bern", "Biel", "Chur", "Genf", "Luzern", "Sion",
                           "Thun", "Zug", "Zürich"});
  int Clicks = 0, DoubleClicks = 0;
  Box->SetOnClick([&](TObject*) { ++Clicks; });
  Box->SetOnDblClick([&](TObject*) { ++DoubleClicks; });
  Show();
  auto* List = qobject_cast<QListWidget*>(qttest::WidgetOf(*Box));
  ASSERT_NE(List, nullptr);
  QWidget* View = List->viewport();
  QTest::mouseClick(View, Qt::LeftButton, {}, List->visualItemRect(List->item(2)).center());
  EXPECT_TRUE(Box->Focused());
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_TRUE(List->item(2)->isSelected());
  QTest::keyClick(List, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(List, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(List->selectedItems().size(), 3);
  EXPECT_EQ(List->currentRow(), 4);
  QTest::keyClicks(List, "zu");
  EXPECT_EQ(Box->ItemIndex(), 9);
  EXPECT_EQ(List->selectedItems().size(), 1);
  EXPECT_TRUE(List->item(9)->isSelected());
  // The focused item is scrolled into view, and a click there finds it.
  EXPECT_GT(Box->TopIndex(), 0);
  const int Top = Box->TopIndex();
  const QPoint At = List->visualItemRect(List->item(Top)).center();
  QTest::mouseClick(View, Qt::LeftButton, {}, At);  // a double click's first click
  QTest::mouseDClick(View, Qt::LeftButton, {}, At);
  EXPECT_EQ(Box->ItemIndex(), Top);
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_GE(Clicks, 5);
}

// Owner-drawn styles are drawn as the standard ones: Qt's list shows the items' texts.
TEST_F(QtListPeers, OwnerDrawnListsShowTheirItems) {
  auto* Box = Add<TListBox>("List");
  Box->SetStyle(lbOwnerDrawFixed);
  Box->Items()->SetVector({"Bern", "Basel"});
  auto* Combo = Add<TComboBox>("Combo");
  Combo->SetStyle(csOwnerDrawFixed);
  Combo->Items()->SetVector({"Cash", "Card"});
  Combo->SetItemIndex(1);
  Show();
  auto* List = qobject_cast<QListWidget*>(qttest::WidgetOf(*Box));
  ASSERT_NE(List, nullptr);
  ASSERT_EQ(List->count(), 2);
  EXPECT_EQ(List->item(1)->text(), "Basel");
  auto* Q = qobject_cast<QComboBox*>(qttest::WidgetOf(*Combo));
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->currentText(), "Card");
}

}  // namespace
