#include "vcl/widgetset/qt/QtMenuPeer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/StdButtons.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace vcl;

class QtMenuPeerTest : public qttest::QtFormTest {
 protected:
  TMenuItem* Item(TMenuItem* Parent, const std::string& Caption, const char* Key = "") {
    auto* I = new TMenuItem(Form.get());
    I->SetCaption(Caption);
    I->SetShortCut(TextToShortCut(Key));
    I->SetOnClick([this](TObject* Sender) {
      Clicks.push_back(StripHotkey(static_cast<TMenuItem*>(Sender)->Caption()));
    });
    Parent->Add(I);
    return I;
  }

  // An edit under a bar with File (Save Ctrl+S, -, Wrap (checks itself), Locked, Gone).
  void MakeForm() {
    Edit = Add<TEdit>("Edit1");
    Main = new TMainMenu(Form.get());
    File = Item(Main->Items(), "&File");
    Save = Item(File, "&Save", "Ctrl+S");
    Item(File, "-");
    Wrap = Item(File, "&Wrap");
    Wrap->SetAutoCheck(true);
    Item(File, "&Locked")->SetEnabled(false);
    Item(File, "&Gone")->SetVisible(false);
    Item(Item(Main->Items(), "&Help"), "&About");
    Form->SetMenu(Main);
    Show();
    Edit->SetFocus();
    Bar = Peer(*Main).Bar();
    FileMenu = Peer(*Main).SubmenuOf(*File);
    ASSERT_TRUE(Bar && FileMenu);
  }

  static TQtMenuPeer& Peer(TMenu& Menu) { return dynamic_cast<TQtMenuPeer&>(*Menu.Peer()); }
  QAction* ActionOf(TMenuItem* I) { return Peer(*I->GetParentMenu()).ActionOf(*I); }

  TEdit* Edit = nullptr;
  TMainMenu* Main = nullptr;
  TMenuItem *File = nullptr, *Save = nullptr, *Wrap = nullptr;
  TQtMenuBar* Bar = nullptr;
  QMenu* FileMenu = nullptr;
  std::vector<std::string> Clicks;
};

// Qt's bar shows the items as they are, above the form's controls; a real click opens the
// menu and a click on an action chooses its item once.
TEST_F(QtMenuPeerTest, TheBarMirrorsTheItemsAndAMouseClickChoosesOnce) {
  MakeForm();
  ASSERT_EQ(Bar->actions().size(), 2);
  EXPECT_EQ(Bar->actions()[0]->text(), QStringLiteral("&File"));
  const QList<QAction*> Actions = FileMenu->actions();
  ASSERT_EQ(Actions.size(), 5);
  EXPECT_EQ(Actions[0]->text(), QStringLiteral("&Save\tCtrl+S"));
  EXPECT_TRUE(Actions[1]->isSeparator());
  EXPECT_TRUE(Actions[2]->isCheckable());
  EXPECT_FALSE(Actions[3]->isEnabled());
  EXPECT_FALSE(Actions[4]->isVisible());
  EXPECT_EQ(qttest::WidgetOf(*Edit)->y(), Bar->height() + 8);
  EXPECT_EQ(Bar->width(), qttest::WidgetOf(*Form)->width());

  QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->actionGeometry(Bar->actions()[0]).center());
  ASSERT_TRUE(FileMenu->isVisible());
  EXPECT_TRUE(Main->IsOpen());
  QTest::mouseClick(FileMenu, Qt::LeftButton, {}, FileMenu->actionGeometry(Actions[0]).center());
  EXPECT_EQ(Clicks, (std::vector<std::string>{"File", "Save"}));
  EXPECT_FALSE(Main->IsOpen());
  EXPECT_FALSE(FileMenu->isVisible());

  // A click beside the open menu: Qt closes it, and so does the menu.
  QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->actionGeometry(Bar->actions()[1]).center());
  QMenu* HelpMenu = Peer(*Main).SubmenuOf(*Main->Items()->Items(1));
  ASSERT_TRUE(HelpMenu->isVisible());
  EXPECT_EQ(Main->OpenItems().back(), Main->Items()->Items(1));
  QTest::mouseClick(HelpMenu, Qt::LeftButton, {}, QPoint(-20, HelpMenu->height() + 20));
  QApplication::processEvents();
  EXPECT_FALSE(HelpMenu->isVisible());
  EXPECT_FALSE(Main->IsOpen());
  EXPECT_EQ(Clicks, (std::vector<std::string>{"File", "Save", "Help"}));

  // The caption changes on the bar as the item's does.
  File->SetCaption("&Order");
  EXPECT_EQ(Bar->actions()[0]->text(), QStringLiteral("&Order"));
}

// Alt+F on the focused edit opens Qt's menu, the arrows move its highlight and Enter chooses;
// Qt shows the check the item decides. Ctrl+S is the menu's, not the edit's.
TEST_F(QtMenuPeerTest, KeysOpenAndWalkTheRealMenu) {
  MakeForm();
  QLineEdit* Line = qttest::LineEditOf(*Edit);
  QTest::keyClick(Line, Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(FileMenu->isVisible());
  EXPECT_EQ(FileMenu->activeAction(), ActionOf(Save));
  QTest::keyClick(FileMenu, Qt::Key_Down);
  EXPECT_EQ(FileMenu->activeAction(), ActionOf(Wrap));
  QTest::keyClick(FileMenu, Qt::Key_Return);
  EXPECT_FALSE(FileMenu->isVisible());
  EXPECT_TRUE(Wrap->Checked());
  ASSERT_NE(ActionOf(Wrap), nullptr);
  EXPECT_TRUE(ActionOf(Wrap)->isChecked());

  QTest::keyClick(Line, Qt::Key_F, Qt::AltModifier);
  QTest::keyClick(FileMenu, Qt::Key_Escape);  // back to the bar
  EXPECT_FALSE(FileMenu->isVisible());
  EXPECT_EQ(Main->Selected(), File);
  QTest::keyClick(Line, Qt::Key_Escape);  // out of it
  EXPECT_FALSE(Main->IsOpen());

  QTest::keyClick(Line, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Clicks, (std::vector<std::string>{"File", "Wrap", "File", "Save"}));
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_TRUE(Edit->Focused());
}

// F10 on the focused edit highlights File on Qt's bar without dropping its menu (the bar
// paints it so), Down drops it, Escape goes back to the highlighted File and F10 leaves.
TEST_F(QtMenuPeerTest, F10HighlightsTheBarsFirstItem) {
  MakeForm();
  QLineEdit* Line = qttest::LineEditOf(*Edit);
  const QRect FileRect = Bar->actionGeometry(ActionOf(File));
  auto FilePicture = [&] { return Bar->grab(FileRect).toImage(); };
  const QImage Plain = FilePicture();
  QTest::keyClick(Line, Qt::Key_F10);
  EXPECT_EQ(Bar->Highlighted(), ActionOf(File));
  EXPECT_FALSE(FileMenu->isVisible());
  EXPECT_NE(FilePicture(), Plain);
  QTest::keyClick(Line, Qt::Key_Down);
  EXPECT_TRUE(FileMenu->isVisible());
  EXPECT_EQ(FileMenu->activeAction(), ActionOf(Save));
  QTest::keyClick(FileMenu, Qt::Key_Escape);
  EXPECT_FALSE(FileMenu->isVisible());
  EXPECT_EQ(Bar->Highlighted(), ActionOf(File));
  QTest::keyClick(Line, Qt::Key_F10);
  EXPECT_FALSE(Main->IsOpen());
  EXPECT_EQ(Bar->Highlighted(), nullptr);
  EXPECT_EQ(FilePicture(), Plain);
  EXPECT_EQ(Clicks, std::vector<std::string>{"File"});
  EXPECT_TRUE(Edit->Focused());
}

// A right click on an edit with a pop-up menu shows that menu, not the edit's own, at the
// pointer; its items are chosen with the keys Qt's menu gets.
TEST_F(QtMenuPeerTest, ARightClickShowsThePopupMenu) {
  auto* Popup = new TPopupMenu(Form.get());
  Item(Popup->Items(), "Cu&t");
  Item(Popup->Items(), "&Copy");
  int Popups = 0;
  Popup->SetOnPopup([&](TObject*) { ++Popups; });
  Edit = Add<TEdit>("Edit1");
  Edit->SetPopupMenu(Popup);
  Show();
  QLineEdit* Line = qttest::LineEditOf(*Edit);
  const QPoint At(5, 5);
  QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Line->mapToGlobal(At));
  QApplication::sendEvent(Line, &Event);
  QMenu* Menu = Peer(*Popup).PopupWidget();
  ASSERT_NE(Menu, nullptr);
  EXPECT_TRUE(Menu->isVisible());
  EXPECT_EQ(Popups, 1);
  EXPECT_EQ(Popup->PopupComponent(), Edit);
  QTest::keyClick(Menu, Qt::Key_Down);
  QTest::keyClick(Menu, Qt::Key_Down);
  QTest::keyClick(Menu, Qt::Key_Return);
  EXPECT_FALSE(Menu->isVisible());
  EXPECT_EQ(Clicks, std::vector<std::string>{"Copy"});

  // A window without a pop-up menu of its own passes the right click on to its parent.
  auto* FormMenu = new TPopupMenu(Form.get());
  Item(FormMenu->Items(), "&Refresh");
  Form->SetPopupMenu(FormMenu);
  auto* Button = Add<TButton>("Button1");
  Show();
  QWidget* Push = qttest::WidgetOf(*Button);
  QContextMenuEvent OnButton(QContextMenuEvent::Mouse, At, Push->mapToGlobal(At));
  QApplication::sendEvent(Push, &OnButton);
  ASSERT_NE(FormMenu->Peer(), nullptr);
  EXPECT_TRUE(Peer(*FormMenu).PopupWidget()->isVisible());
  EXPECT_EQ(FormMenu->PopupComponent(), Form.get());
  EXPECT_EQ(FormMenu->PopupPoint(), Button->ClientToScreen(Point(5, 5)));
  FormMenu->CloseMenu();
}

}  // namespace
