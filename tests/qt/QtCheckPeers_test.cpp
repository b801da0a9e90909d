#include "vcl/widgetset/qt/QtCheckPeers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/CheckBoxes.h"
#include "vcl/GroupBoxes.h"

namespace {

using namespace vcl;

class QtCheckPeers : public qttest::QtFormTest {};

// A real mouse click on Qt's box goes to the control, which decides the state Qt shows; the
// radio buttons uncheck each other through the control, not through Qt's own grouping.
TEST_F(QtCheckPeers, QtShowsTheStateTheControlDecides) {
  auto* Box = Add<TCheckBox>("Box");
  Box->SetCaption("&Paid");
  Box->SetAllowGrayed(true);
  auto* R1 = Add<TRadioButton>("R1");
  auto* R2 = Add<TRadioButton>("R2");
  int Clicks = 0;
  Box->SetOnClick([&](TObject*) { ++Clicks; });
  Show();
  auto* QBox = qobject_cast<QCheckBox*>(qttest::WidgetOf(*Box));
  ASSERT_NE(QBox, nullptr);
  QTest::mouseClick(QBox, Qt::LeftButton, {}, QPoint(6, QBox->height() / 2));
  EXPECT_EQ(Box->State(), cbGrayed);
  EXPECT_EQ(QBox->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(Box->Focused());
  Box->SetState(cbChecked);
  EXPECT_EQ(QBox->checkState(), Qt::Checked);
  EXPECT_EQ(Clicks, 2);

  auto* Q1 = qobject_cast<QRadioButton*>(qttest::WidgetOf(*R1));
  auto* Q2 = qobject_cast<QRadioButton*>(qttest::WidgetOf(*R2));
  ASSERT_TRUE(Q1 && Q2);
  QTest::mouseClick(Q1, Qt::LeftButton, {}, QPoint(6, Q1->height() / 2));
  QTest::mouseClick(Q2, Qt::LeftButton, {}, QPoint(6, Q2->height() / 2));
  EXPECT_TRUE(R2->Checked());
  EXPECT_FALSE(R1->Checked());
  EXPECT_FALSE(Q1->isChecked());
  EXPECT_TRUE(Q2->isChecked());
  QTest::mouseClick(Q2, Qt::LeftButton, {}, QPoint(6, Q2->height() / 2));
  EXPECT_TRUE(Q2->isChecked());  // a click never unchecks a radio button
}

// A radio group on Qt: a QGroupBox of QRadioButtons in the control's columns; a click checks
// one, the arrows move round the group checking as they go.
TEST_F(QtCheckPeers, RadioGroupButtonsAndArrows) {
  auto* Group = Add<TRadioGroup>("Group", 240);
  Group->SetHeight(80);
  Group->SetColumns(2);
  Group->Items()->SetVector({"Cash", "Card", "Cheque"});
  int Clicks = 0;
  Group->SetOnClick([&](TObject*) { ++Clicks; });
  Show();
  auto* Card = qobject_cast<QRadioButton*>(qttest::WidgetOf(*Group->Buttons(1)));
  auto* Cheque = qobject_cast<QRadioButton*>(qttest::WidgetOf(*Group->Buttons(2)));
  ASSERT_TRUE(Card && Cheque);
  EXPECT_GT(Cheque->x(), Card->x());  // the second column
  QTest::mouseClick(Card, Qt::LeftButton, {}, QPoint(6, Card->height() / 2));
  EXPECT_EQ(Group->ItemIndex(), 1);
  EXPECT_TRUE(Card->isChecked());
  QTest::keyClick(Card, Qt::Key_Down);
  EXPECT_EQ(Group->ItemIndex(), 2);
  EXPECT_TRUE(Cheque->isChecked());
  EXPECT_FALSE(Card->isChecked());
  EXPECT_TRUE(Group->Buttons(2)->Focused());
  EXPECT_EQ(Clicks, 2);
}

}  // namespace
