#include "vcl/widgetset/qt/QtPeer.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ListBoxes.h"
#include "vcl/Memos.h"
#include "vcl/StdCtrls.h"
#include "vcl/StdLabels.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace {

using namespace vcl;
using qttest::LineEditOf;
using qttest::WidgetOf;

class QtPeerTest : public qttest::QtFormTest {
 protected:
  // The colour Control's window paints at its centre, as the form shows it.
  QColor PaintedAt(const TControl& Control) {
    QImage Image = WidgetOf(*Form)->grab().toImage();
    QWidget* W = WidgetOf(Control);
    QPoint At = W->mapTo(WidgetOf(*Form), W->rect().center()) * Image.devicePixelRatio();
    return Image.pixelColor(At);
  }
};

// A control that follows its form's font takes it from the form's window as Qt passes it
// down, and keeps following it; one with a font of its own keeps that, even where the two
// were alike.
TEST_F(QtPeerTest, ControlsFollowingTheFormsFontShareItAndTheOthersKeepTheirs) {
  auto* Follows = Add<TEdit>("Edit1");
  auto* Alike = Add<TEdit>("Edit2");
  Alike->SetParentFont(false);  // its own now, though the same
  auto* Own = Add<TEdit>("Edit3");
  Own->Font()->SetStyle({fsBold});
  Show();
  ASSERT_FALSE(Alike->ParentFont());
  EXPECT_FALSE(WidgetOf(*Follows)->testAttribute(Qt::WA_SetFont));
  EXPECT_EQ(WidgetOf(*Follows)->font(), ToQFont(*Form->Font()));
  EXPECT_TRUE(WidgetOf(*Own)->font().bold());

  const QFont Before = ToQFont(*Form->Font());
  Form->Font()->SetHeight(-20);
  Form->Font()->SetColor(clRed);
  EXPECT_EQ(WidgetOf(*Follows)->font(), ToQFont(*Form->Font()));
  EXPECT_EQ(WidgetOf(*Follows)->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(WidgetOf(*Alike)->font(), Before);
  EXPECT_NE(WidgetOf(*Alike)->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_TRUE(WidgetOf(*Own)->font().bold());

  // Back to following: the font of its own goes, and the form's shows.
  Own->SetParentFont(true);
  EXPECT_FALSE(WidgetOf(*Own)->testAttribute(Qt::WA_SetFont));
  EXPECT_EQ(WidgetOf(*Own)->font(), ToQFont(*Form->Font()));
}

// A control painted in its parent's colour takes the parent's palette and follows it; one
// whose colour is its own keeps it when the parent's changes, even where the two were alike.
TEST_F(QtPeerTest, ControlsInTheirParentsColourShareItsPaletteAndTheOthersKeepTheirs) {
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Form.get());
  Label->SetAutoSize(false);
  Label->SetBounds(8, 8, 120, 20);
  auto* Panel = new TPanel(Form.get());  // clBtnFace of its own, as the form's
  Panel->SetParent(Form.get());
  Panel->SetBounds(8, 40, 120, 60);
  Show();
  ASSERT_TRUE(Label->ParentColor());
  ASSERT_FALSE(Panel->ParentColor());
  EXPECT_FALSE(WidgetOf(*Label)->testAttribute(Qt::WA_SetPalette));
  const QColor Face = *ToQColor(clBtnFace);
  EXPECT_EQ(PaintedAt(*Label), Face);
  EXPECT_EQ(PaintedAt(*Panel), Face);

  Form->SetColor(clRed);
  EXPECT_EQ(PaintedAt(*Label), QColor(255, 0, 0));
  EXPECT_EQ(PaintedAt(*Panel), Face);
  Form->SetColor(clBlue);
  EXPECT_EQ(PaintedAt(*Label), QColor(0, 0, 255));
  EXPECT_EQ(PaintedAt(*Panel), Face);
}

// An edit in the window colour shares its form's palette while enabled; disabled, by itself or
// with its form, it still paints the window colour where the style would grey it.
TEST_F(QtPeerTest, AnEditKeepsItsColourWhileDisabled) {
  auto* Edit = Add<TEdit>("Edit1");
  Show();
  const QColor Window = *ToQColor(clWindow);
  EXPECT_FALSE(WidgetOf(*Edit)->testAttribute(Qt::WA_SetPalette));
  Edit->SetEnabled(false);
  EXPECT_EQ(WidgetOf(*Edit)->palette().color(QPalette::Disabled, QPalette::Base), Window);
  EXPECT_EQ(PaintedAt(*Edit), Window);
  Edit->SetEnabled(true);
  EXPECT_FALSE(WidgetOf(*Edit)->testAttribute(Qt::WA_SetPalette));
  Form->SetEnabled(false);
  EXPECT_EQ(PaintedAt(*Edit), Window);
}

// Qt's double click reaches each kind of control once: the first press and release click,
// the second press fires OnDblClick and a mouse down with ssDouble, its release no click.
TEST_F(QtPeerTest, ADoubleClickReachesEveryKindOfControlOnce) {
  std::vector<std::string> Events;
  auto Watch = [&Events](TControl& Control) {
    Control.SetOnMouseDown([&Events](TObject*, TMouseButton, TShiftState Shift, int, int) {
      Events.push_back(Shift.Contains(ssDouble) ? "down double" : "down");
    });
    Control.SetOnMouseUp(
        [&Events](TObject*, TMouseButton, TShiftState, int, int) { Events.push_back("up"); });
    Control.SetOnClick([&Events](TObject*) { Events.push_back("click"); });
    Control.SetOnDblClick([&Events](TObject*) { Events.push_back("dblclick"); });
  };
  auto* Label = Add<TLabel>("Label");
  Label->SetCaption("Double-click me");
  auto* Edit = Add<TEdit>("Edit");
  Edit->SetText("two words");
  auto* Memo = Add<TMemo>("Memo");
  auto* List = Add<TListBox>("List");
  List->Items()->SetVector({"Aarau", "Basel"});
  Show();
  struct {
    TControl* Control;
    QWidget* Target;
  } Cases[] = {
      {Label, WidgetOf(*Label)},
      {Edit, WidgetOf(*Edit)},
      {Memo, qobject_cast<QPlainTextEdit*>(WidgetOf(*Memo))->viewport()},
      {List, qobject_cast<QListWidget*>(WidgetOf(*List))->viewport()},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Control->Name());
    Watch(*C.Control);
    Events.clear();
    const QPoint At(8, 6);
    QTest::mouseClick(C.Target, Qt::LeftButton, {}, At);
    QTest::mouseDClick(C.Target, Qt::LeftButton, {}, At);
    EXPECT_EQ(Events,
              (std::vector<std::string>{"down", "up", "click", "dblclick", "down double", "up"}));
  }
  EXPECT_EQ(List->ItemIndex(), 0);  // the first press picked the item under it
}

// A control freed on its own takes its window with it. A freed form takes every window in it
// with its own, the ones inside a panel too, also while an edit has the focus and its text
// selected.
TEST_F(QtPeerTest, FreedControlsAndFormsTakeTheirWindowsWithThem) {
  auto* Alone = Add<TEdit>("Alone");
  auto* Edit = Add<TEdit>("Edit");
  Edit->SetText("typed");
  auto* Panel = Add<TPanel>("Panel");
  auto* Inner = new TEdit(Form.get());
  Inner->SetName("Inner");
  Inner->SetParent(Panel);
  Show();
  Edit->SetFocus();
  ASSERT_TRUE(LineEditOf(*Edit)->hasFocus());
  ASSERT_EQ(LineEditOf(*Edit)->selectedText(), "typed");  // AutoSelect

  QPointer<QWidget> AloneWindow = WidgetOf(*Alone);
  delete Alone;
  EXPECT_TRUE(AloneWindow.isNull());
  EXPECT_NE(WidgetOf(*Edit), nullptr);

  std::vector<QPointer<QWidget>> Windows;
  for (TControl* C : std::initializer_list<TControl*>{Form.get(), Edit, Panel, Inner})
    Windows.emplace_back(WidgetOf(*C));
  Form.reset();
  for (const QPointer<QWidget>& W : Windows) EXPECT_TRUE(W.isNull());
}

}  // namespace
