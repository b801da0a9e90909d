#include "vcl/Controls.h"

#include <gtest/gtest.h>

#include <limits>

#include "ControlTesting.h"
#include "vcl/CheckBoxes.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/GroupBoxes.h"
#include "vcl/Menus.h"
#include "vcl/PageControls.h"
#include "vcl/StdButtons.h"
#include "vcl/StdCtrls.h"
#include "vcl/StdLabels.h"
#include "vcl/Streaming.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace {

using namespace vcl;
using ctltest::ControlFixture;
using ctltest::Log;
using ctltest::TCtlProbe;

class Controls : public ::testing::Test, public ControlFixture {};

// ---- Windows --------------------------------------------------------------------

TEST_F(Controls, ShowCreatesTheWindowsTopDownAndFocusesTheFirstControl) {
  auto* Panel = new TPanel(Form.get());
  Panel->SetName("P");
  Panel->SetParent(Form.get());
  TCtlProbe* D = AddProbe("D", Panel);
  EXPECT_FALSE(A->HandleAllocated());

  Form->Show();

  std::vector<std::string> Classes;
  for (THeadlessPeer* P : HeadlessWidgetSet().Peers()) Classes.push_back(P->Control().Name());
  EXPECT_EQ(Classes, (std::vector<std::string>{"Form", "A", "B", "C", "P", "D"}));
  EXPECT_EQ(Take(), (Log{"A.CreateWnd", "A.CreateParams", "A.WMSize 100x20", "B.CreateWnd",
                         "B.CreateParams", "B.WMSize 100x20", "C.CreateWnd", "C.CreateParams",
                         "C.WMSize 100x20", "D.CreateWnd", "D.CreateParams", "D.WMSize 100x20",
                         "A.DoEnter"}));
  EXPECT_TRUE(A->Focused());
  EXPECT_TRUE(HeadlessPeer(*A)->FocusShown());
  EXPECT_TRUE(HeadlessPeer(*Form)->Visible());
  EXPECT_EQ(HeadlessPeer(*D)->Params().WindowClass, "EDIT");
}

TEST_F(Controls, ShowFocusesActiveControlElseTheFirstThatCanTakeIt) {
  struct TCase {
    const char* What;
    std::function<void(ControlFixture&)> Arrange;
    const char* Expected;
  };
  const TCase Cases[] = {
      {"first in tab order", [](ControlFixture&) {}, "A"},
      {"tab order changed", [](ControlFixture& F) { F.C->SetTabOrder(0); }, "C"},
      {"first disabled", [](ControlFixture& F) { F.A->SetEnabled(false); }, "B"},
      {"first hidden", [](ControlFixture& F) { F.A->SetVisible(false); }, "B"},
      {"first without tab stop", [](ControlFixture& F) { F.A->SetTabStop(false); }, "B"},
      {"ActiveControl", [](ControlFixture& F) { F.Form->SetActiveControl(F.C); }, "C"},
      {"SetFocus before showing", [](ControlFixture& F) { F.B->SetFocus(); }, "B"},
  };
  for (const TCase& Case : Cases) {
    ControlFixture F;
    Case.Arrange(F);
    F.Form->Show();
    ASSERT_NE(F.Form->ActiveControl(), nullptr) << Case.What;
    EXPECT_EQ(F.Form->ActiveControl()->Name(), Case.Expected) << Case.What;
    EXPECT_EQ(F.Take().back(), std::string(Case.Expected) + ".DoEnter") << Case.What;
  }
}

TEST_F(Controls, RecreateWndKeepsTextAndPropertiesAndAsksForParametersAgain) {
  A->SetText("kept");
  A->SetColor(clYellow);
  A->RecreateWnd();  // no window yet: nothing to do
  EXPECT_TRUE(Take().empty());

  Form->Show();
  Take();
  A->SetBiDiMode(bdRightToLeft);  // a style of the window: it is made again
  EXPECT_EQ(Take(), (Log{"A.CreateWnd", "A.CreateParams", "A.WMSize 100x20"}));
  THeadlessPeer* After = HeadlessPeer(*A);
  ASSERT_NE(After, nullptr);
  EXPECT_EQ(After->Alignment(), ES_RIGHT);
  EXPECT_EQ(After->Text(), "kept");
  EXPECT_EQ(After->Color(), clYellow);
  EXPECT_TRUE(After->FocusShown());
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(A->Text(), "kept");
  EXPECT_EQ(HeadlessWidgetSet().Peers().size(), 4u);  // the old window is gone
}

TEST_F(Controls, WMSizeComesWithEachNewSizeOfAWindow) {
  A->SetWidth(150);  // no window: only stored
  EXPECT_TRUE(Take().empty());
  Form->Show();
  Take();
  A->SetBounds(5, 5, 150, 20);  // moved, same size
  A->SetHeight(20);
  EXPECT_TRUE(Take().empty());
  A->SetHeight(30);
  EXPECT_EQ(Take(), (Log{"A.WMSize 150x30"}));
  EXPECT_EQ(HeadlessPeer(*A)->Bounds(), Bounds(5, 5, 150, 30));
}

TEST_F(Controls, RightToLeftAlignmentFollowsBiDiMode) {
  struct TCase {
    TBiDiMode Mode;
    bool Alignment;
    bool Reading;
  };
  const TCase Cases[] = {{bdLeftToRight, false, false},
                         {bdRightToLeft, true, true},
                         {bdRightToLeftNoAlign, false, false},
                         {bdRightToLeftReadingOnly, false, true}};
  for (const TCase& Case : Cases) {
    A->SetBiDiMode(Case.Mode);
    EXPECT_EQ(A->UseRightToLeftAlignment(), Case.Alignment) << Case.Mode;
    EXPECT_EQ(A->UseRightToLeftReading(), Case.Reading) << Case.Mode;
  }
  // A control with ParentBiDiMode follows its parent until it is given its own.
  EXPECT_TRUE(B->ParentBiDiMode());
  Form->SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(B->UseRightToLeftAlignment());
  B->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(B->ParentBiDiMode());
  Form->SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_EQ(B->BiDiMode(), bdLeftToRight);
  EXPECT_EQ(C->BiDiMode(), bdRightToLeftReadingOnly);
}

TEST_F(Controls, ParentFontAndColorFollowTheParentUntilSetOnTheControl) {
  TFont Big;
  Big.SetHeight(-20);
  Form->SetFont(&Big);
  EXPECT_EQ(A->Font()->Height(), -20);
  EXPECT_TRUE(A->ParentFont());

  A->Font()->SetName("Courier");
  EXPECT_FALSE(A->ParentFont());
  Form->Font()->SetHeight(-30);
  EXPECT_EQ(A->Font()->Height(), -20);
  EXPECT_EQ(B->Font()->Height(), -30);

  A->SetParentFont(true);
  EXPECT_EQ(A->Font()->Height(), -30);
  EXPECT_EQ(A->Font()->Name(), Form->Font()->Name());

  Form->SetColor(clAqua);
  EXPECT_EQ(B->Color(), clAqua);
  B->SetColor(clRed);
  EXPECT_FALSE(B->ParentColor());
  Form->SetColor(clLime);
  EXPECT_EQ(B->Color(), clRed);
  EXPECT_EQ(C->Color(), clLime);
}

// A control that follows its parent's font has no font object of its own until asked for
// one; it shows the font its parents show all the same, and keeps showing it when it leaves
// the parent or the parent goes first.
TEST_F(Controls, AFollowedFontIsShownAndKeptWithoutAFontObjectOfItsOwn) {
  TFont Big;
  Big.SetHeight(-20);
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  auto* Edit = new TEdit(Form.get());
  Edit->SetHeight(40);
  Edit->SetParent(Panel);  // the panel shows the font the edit had: its height stays
  EXPECT_EQ(Edit->Height(), 40);
  Form->SetFont(&Big);  // through the panel, which follows the form too
  EXPECT_EQ(Edit->ShownFont().Height(), -20);
  const int Autosized = Edit->Height();
  EXPECT_NE(Autosized, 40);

  Edit->SetParent(nullptr);
  EXPECT_EQ(Edit->ShownFont().Height(), -20);
  EXPECT_EQ(Edit->Height(), Autosized);
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Panel);
  Form->Font()->SetHeight(-30);
  EXPECT_EQ(Other->ShownFont().Height(), -30);
  delete Panel;
  EXPECT_EQ(Other->ShownFont().Height(), -30);
  EXPECT_EQ(Other->Font()->Height(), -30);
  EXPECT_TRUE(Other->ParentFont());
}

// The parent's ShowHint reaches its children when it changes, not only when they are
// inserted, and passes on down through a child that follows it.
TEST_F(Controls, ParentShowHintFollowsTheParentUntilSetOnTheControl) {
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  TCtlProbe* D = AddProbe("D", Panel);

  Form->SetShowHint(true);
  EXPECT_TRUE(A->ShowHint());
  EXPECT_TRUE(D->ShowHint());

  A->SetShowHint(false);
  EXPECT_FALSE(A->ParentShowHint());
  Form->SetShowHint(false);
  Form->SetShowHint(true);
  EXPECT_FALSE(A->ShowHint());
  Form->SetShowHint(false);
  EXPECT_FALSE(D->ShowHint());
}

// ---- Tab order ------------------------------------------------------------------

TEST_F(Controls, TabOrderRenumbersTheSiblings) {
  EXPECT_EQ((std::vector<int>{A->TabOrder(), B->TabOrder(), C->TabOrder()}),
            (std::vector<int>{0, 1, 2}));
  C->SetTabOrder(0);
  EXPECT_EQ((std::vector<int>{A->TabOrder(), B->TabOrder(), C->TabOrder()}),
            (std::vector<int>{1, 2, 0}));
  A->SetTabOrder(99);  // past the end: last
  EXPECT_EQ((std::vector<int>{A->TabOrder(), B->TabOrder(), C->TabOrder()}),
            (std::vector<int>{2, 1, 0}));
  TCtlProbe Loose(nullptr);
  EXPECT_EQ(Loose.TabOrder(), -1);
}

TEST_F(Controls, TabMovesTheFocusThroughContainersAndSkipsWhatCannotTakeIt) {
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  TCtlProbe* D = AddProbe("D", Panel);
  B->SetEnabled(false);
  Form->Show();
  std::vector<std::string> Visited;
  for (int I = 0; I < 4; ++I) {
    Form->ActiveControl()->HandleKeyStroke(VK_TAB, {}, '\t');
    Visited.push_back(Form->ActiveControl()->Name());
  }
  EXPECT_EQ(Visited, (std::vector<std::string>{"C", "D", "A", "C"}));
  Form->ActiveControl()->HandleKeyStroke(VK_TAB, {ssShift}, '\t');
  EXPECT_EQ(Form->ActiveControl(), A);
  D->SetTabStop(false);
  C->HandleKeyStroke(VK_TAB, {}, '\t');
  EXPECT_EQ(Form->ActiveControl(), A);  // wrapped past the panel's control
}

// ---- Key dispatch ---------------------------------------------------------------

TEST_F(Controls, KeyStrokeRunsKeyDownCharacterAndKeyUpInTheClassLibrarysOrder) {
  struct TCase {
    const char* What;
    std::function<void(ControlFixture&)> Arrange;
    Log Expected;
  };
  auto ZeroKey = [](Word& Key) { Key = 0; };
  const TCase Cases[] = {
      {"plain",
       [](ControlFixture&) {},
       {"A.KeyDown 88", "A.DefaultKeyDown 88", "A.KeyPress x", "A.DefaultKeyPress x",
        "A.KeyUp 88"}},
      {"key preview",
       [](ControlFixture& F) { F.Form->SetKeyPreview(true); },
       {"Form.KeyDown 88", "A.KeyDown 88", "A.DefaultKeyDown 88", "Form.KeyPress x", "A.KeyPress x",
        "A.DefaultKeyPress x", "Form.KeyUp 88", "A.KeyUp 88"}},
      {"OnKeyDown drops the key, the character still comes",
       [&](ControlFixture& F) {
         F.A->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { ZeroKey(Key); });
       },
       {"A.KeyDown 88", "A.KeyPress x", "A.DefaultKeyPress x", "A.KeyUp 88"}},
      {"OnKeyPress drops the character",
       [](ControlFixture& F) { F.A->SetOnKeyPress([](TObject*, char& Key) { Key = 0; }); },
       {"A.KeyDown 88", "A.DefaultKeyDown 88", "A.KeyPress x", "A.KeyUp 88"}},
      {"OnKeyPress changes the character",
       [](ControlFixture& F) { F.A->SetOnKeyPress([](TObject*, char& Key) { Key = 'y'; }); },
       {"A.KeyDown 88", "A.DefaultKeyDown 88", "A.KeyPress x", "A.DefaultKeyPress y",
        "A.KeyUp 88"}},
      {"the form's preview drops key and character",
       [](ControlFixture& F) {
         F.Form->SetKeyPreview(true);
         F.Form->SetOnKeyDown([](TObject*, Word& Key, TShiftState) { Key = 0; });
         F.Form->SetOnKeyPress([](TObject*, char& Key) { Key = 0; });
       },
       {"Form.KeyDown 88", "Form.KeyPress x", "Form.KeyUp 88", "A.KeyUp 88"}},
  };
  for (const TCase& Case : Cases) {
    ControlFixture F;
    Case.Arrange(F);
    F.Form->Show();
    F.Take();
    F.A->HandleKeyStroke('X', {}, 'x');
    EXPECT_EQ(F.Take(), Case.Expected) << Case.What;
  }
}

TEST_F(Controls, TabIsADialogKeyAndItsKeyUpGoesToTheNewControl) {
  Form->SetKeyPreview(true);
  Form->Show();
  Take();
  A->HandleKeyStroke(VK_TAB, {}, '\t');
  EXPECT_EQ(Take(), (Log{"Form.KeyDown 9", "A.CMExit", "B.DoEnter", "Form.KeyUp 9", "B.KeyUp 9"}));
  // Ctrl+Tab is no dialog key.
  B->HandleKeyStroke(VK_TAB, {ssCtrl}, 0);
  EXPECT_EQ(Take(), (Log{"Form.KeyDown 9", "B.KeyDown 9", "B.DefaultKeyDown 9", "Form.KeyUp 9",
                         "B.KeyUp 9"}));
}

TEST_F(Controls, AnErrorInAKeyHandlerReachesTheApplicationAndTheStrokeGoesOn) {
  Form->Show();
  A->SetOnKeyDown(
      [](TObject*, Word&, TShiftState) { throw EConvertError("'1.2.3' is not a valid number"); });
  Take();
  A->HandleKeyStroke('X', {}, 'x');
  EXPECT_EQ(Errors, (std::vector<std::string>{"EConvertError: '1.2.3' is not a valid number"}));
  EXPECT_EQ(Take(), (Log{"A.KeyDown 88", "A.KeyPress x", "A.DefaultKeyPress x", "A.KeyUp 88"}));

  A->SetOnKeyDown([](TObject*, Word&, TShiftState) { Abort(); });
  A->HandleKeyStroke('X', {}, 'x');
  EXPECT_EQ(Errors.size(), 1u);  // EAbort is silent

  // Without an OnException handler the message is shown in a box.
  Application()->SetOnException({});
  A->SetOnKeyPress([](TObject*, char&) { throw std::runtime_error("broken"); });
  A->HandleKeyStroke('X', {}, 'x');
  EXPECT_EQ(HeadlessWidgetSet().Messages(), (std::vector<std::string>{"broken"}));
}

// ---- Focus ----------------------------------------------------------------------

TEST_F(Controls, FocusMovesWithExitThenEnter) {
  std::vector<std::string> Events;
  A->SetOnExit([&](TObject*) { Events.push_back("A exit"); });
  C->SetOnEnter([&](TObject*) { Events.push_back("C enter"); });
  Form->Show();
  Take();
  EXPECT_TRUE(Form->SetFocusedControl(C));
  EXPECT_EQ(Take(), (Log{"A.CMExit", "C.DoEnter"}));
  EXPECT_EQ(Events, (std::vector<std::string>{"A exit", "C enter"}));
  EXPECT_TRUE(C->Focused());
  EXPECT_FALSE(A->Focused());
  EXPECT_FALSE(HeadlessPeer(*A)->FocusShown());
  EXPECT_TRUE(HeadlessPeer(*C)->FocusShown());
  EXPECT_TRUE(Form->SetFocusedControl(C));  // already there: no notices
  EXPECT_TRUE(Take().empty());
}

TEST_F(Controls, AControlThatTakesTheFocusBackWhileBeingLeftCancelsTheMove) {
  Form->Show();
  A->OnExitHook = [this] { A->SetFocus(); };
  Take();
  EXPECT_FALSE(Form->SetFocusedControl(C));
  EXPECT_EQ(Take(), (Log{"A.CMExit"}));
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Form->ActiveControl(), A);
  A->HandleKeyStroke(VK_TAB, {}, '\t');  // Tab too
  EXPECT_TRUE(A->Focused());
  A->HandleMouseClick(1, 1);
  B->HandleMouseClick(1, 1);  // and a click
  EXPECT_TRUE(A->Focused());

  // Sending the focus elsewhere while being left: that control gets it.
  A->OnExitHook = [this] { B->SetFocus(); };
  Take();
  EXPECT_FALSE(Form->SetFocusedControl(C));
  EXPECT_EQ(Take(), (Log{"A.CMExit", "B.DoEnter"}));
  EXPECT_TRUE(B->Focused());
}

TEST_F(Controls, AnErrorInTheExitProcessingIsReportedAndKeepsTheFocus) {
  Form->Show();
  A->SetOnExit([](TObject*) { throw EConvertError("'-' is not a valid number"); });
  Take();
  EXPECT_FALSE(Form->SetFocusedControl(B));
  EXPECT_EQ(Errors, (std::vector<std::string>{"EConvertError: '-' is not a valid number"}));
  EXPECT_TRUE(A->Focused());
  // An error on entering is reported; the focus has arrived.
  A->SetOnExit({});
  B->SetOnEnter([](TObject*) { throw EConvertError("no entry"); });
  EXPECT_TRUE(Form->SetFocusedControl(B));
  EXPECT_EQ(Errors.back(), "EConvertError: no entry");
}

TEST_F(Controls, SetFocusRefusesWhatCannotTakeTheFocus) {
  Form->Show();
  B->SetEnabled(false);
  EXPECT_THROW(B->SetFocus(), EInvalidOperation);
  TCtlProbe Loose(nullptr);
  EXPECT_THROW(Loose.SetFocus(), EInvalidOperation);
  EXPECT_FALSE(Loose.CanFocus());
  // Hiding or disabling the focused control takes the focus away from it.
  A->SetVisible(false);
  EXPECT_EQ(Form->ActiveControl(), nullptr);
  EXPECT_FALSE(A->Focused());
}

// However the focus is taken away, the control that had it gets its exit processing (CMExit,
// DoExit, OnExit); taking the focus back there is no error and keeps nothing, while a move
// to another control that can take the focus is made.
TEST_F(Controls, FocusTakenAwayRunsTheExitProcessing) {
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  struct {
    const char* Way;
    std::function<void(TCtlProbe*)> TakeAway;
  } Ways[] = {
      {"hidden", [](TCtlProbe* P) { P->SetVisible(false); }},
      {"disabled", [](TCtlProbe* P) { P->SetEnabled(false); }},
      {"its panel hidden", [Panel](TCtlProbe*) { Panel->SetVisible(false); }},
      {"moved off the form", [](TCtlProbe* P) { P->SetParent(nullptr); }},
  };
  Form->Show();
  for (const auto& W : Ways) {
    for (const bool TakesItBack : {false, true}) {
      Panel->SetVisible(true);
      auto* P = AddProbe("P", Panel);
      std::vector<std::string> Exits;
      P->SetOnExit([&](TObject*) { Exits.push_back("OnExit"); });
      if (TakesItBack) P->OnExitHook = [P] { P->SetFocus(); };
      P->SetFocus();
      Take();
      W.TakeAway(P);
      EXPECT_EQ(Take(), Log{"P.CMExit"}) << W.Way;
      EXPECT_EQ(Exits, std::vector<std::string>{"OnExit"}) << W.Way;
      EXPECT_FALSE(P->Focused()) << W.Way;
      EXPECT_EQ(Form->ActiveControl(), nullptr) << W.Way;
      delete P;
      EXPECT_EQ(Take(), Log{}) << W.Way;  // no second exit for a control without the focus
    }
  }
  EXPECT_EQ(Errors, std::vector<std::string>{});

  // A control freed with the focus: OnExit runs before it goes.
  std::vector<std::string> Exits;
  A->SetOnExit([&](TObject* Sender) { Exits.push_back(static_cast<TControl*>(Sender)->Name()); });
  A->SetFocus();
  delete A;
  A = nullptr;
  EXPECT_EQ(Exits, std::vector<std::string>{"A"});
  EXPECT_EQ(Form->ActiveControl(), nullptr);

  // Asked in the exit processing, the move to another control is made.
  B->OnExitHook = [this] { C->SetFocus(); };
  B->SetFocus();
  Take();
  B->SetVisible(false);
  EXPECT_EQ(Take(), (Log{"B.CMExit", "C.DoEnter"}));
  EXPECT_TRUE(C->Focused());
  EXPECT_EQ(Errors, std::vector<std::string>{});
}

// Bounds, anchors and points at the ends of the integer range are clamped to it, never
// wrapped around into the other end.
TEST_F(Controls, GeometryAtTheEndsOfTheIntegerRangeIsClamped) {
  constexpr int Max = std::numeric_limits<int>::max(), Min = std::numeric_limits<int>::min();
  Form->Show();
  A->SetBounds(Max, Max, Max, Max);
  EXPECT_EQ(A->BoundsRect(), Rect(Max, Max, Max, Max));
  EXPECT_EQ(A->ClientToScreen(Point(Max, Max)), Point(Max, Max));
  EXPECT_EQ(A->ScreenToClient(Point(Min, Min)), Point(Min, Min));
  EXPECT_EQ(Rect(Min, Min, Max, Max).Width(), Max);
  A->SetAnchors({akLeft, akTop, akRight, akBottom});
  Form->SetBounds(Form->Left(), Form->Top(), Form->Width() + 10, Form->Height() + 10);
  EXPECT_EQ(A->Left(), Max);
  EXPECT_GE(A->Width(), 0);
  A->SetBounds(Min, Min, Max, Max);
  EXPECT_EQ(A->BoundsRect(), Rect(Min, Min, -1, -1));
  A->SetClientWidth(Max);
  EXPECT_EQ(A->Width(), Max);
  B->SetAlign(alRight);
  B->SetWidth(Max);
  C->SetAlign(alBottom);
  C->SetHeight(Max);
  EXPECT_GE(B->Left(), Min);
  EXPECT_LE(B->Left(), 0);
}

TEST_F(Controls, DestroyingTheFocusedControlLeavesTheFormWithoutOne) {
  Form->Show();
  delete A;
  EXPECT_EQ(Form->ActiveControl(), nullptr);
  EXPECT_EQ(Form->ControlCount(), 2);
  EXPECT_EQ(B->TabOrder(), 0);
  Form->SelectNext(nullptr, true, true);
  EXPECT_TRUE(B->Focused());
}

TEST_F(Controls, AClickAsksTheFormForTheFocusThenClicks) {
  std::vector<std::string> Events;
  C->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    Events.push_back("down " + std::to_string(X) + "," + std::to_string(Y) +
                     (Shift.Contains(ssLeft) ? " left" : ""));
  });
  C->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { Events.push_back("up"); });
  C->SetOnClick([&](TObject*) { Events.push_back("click"); });
  Form->Show();
  Take();
  C->HandleMouseClick(4, 7);
  EXPECT_EQ(Take(), (Log{"A.CMExit", "C.DoEnter"}));
  EXPECT_EQ(Events, (std::vector<std::string>{"down 4,7 left", "up", "click"}));
  // A panel does not take the focus on a click.
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->HandleMouseClick(1, 1);
  EXPECT_TRUE(C->Focused());
}

// A double click: the first press is a click, the second fires OnDblClick and a mouse down
// that says it is double, and no second OnClick. A disabled control hears neither.
TEST_F(Controls, ADoubleClickClicksOnceThenFiresOnDblClick) {
  std::vector<std::string> Events;
  C->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    Events.push_back("down " + std::to_string(X) + "," + std::to_string(Y) +
                     (Shift.Contains(ssDouble) ? " double" : ""));
  });
  C->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { Events.push_back("up"); });
  C->SetOnClick([&](TObject*) { Events.push_back("click"); });
  C->SetOnDblClick([&](TObject*) { Events.push_back("dblclick"); });
  Form->Show();
  C->HandleMouseClick(4, 7);
  C->HandleMouseDoubleClick(4, 7);
  EXPECT_EQ(Events, (std::vector<std::string>{"down 4,7", "up", "click", "dblclick",
                                              "down 4,7 double", "up"}));
  Events.clear();
  C->SetEnabled(false);
  C->HandleMouseDoubleClick(4, 7);
  EXPECT_TRUE(Events.empty());
}

// ---- Geometry -------------------------------------------------------------------

TEST_F(Controls, ClientToScreenCountsEveryParentAndBorder) {
  Form->SetBounds(100, 50, 400, 300);
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBounds(10, 20, 200, 100);
  Panel->SetBevelOuter(bvNone);
  Panel->SetBorderStyle(bsSingle);  // Ctl3D: a sunken edge of 2
  TCtlProbe* D = AddProbe("D", Panel);
  D->SetBounds(5, 6, 50, 20);
  EXPECT_EQ(D->ClientToScreen(Point(1, 2)), Point(100 + 10 + 2 + 5 + 1, 50 + 20 + 2 + 6 + 2));
  EXPECT_EQ(D->ScreenToClient(Point(118, 80)), Point(1, 2));
  EXPECT_EQ(Panel->ClientWidth(), 196);
  Panel->SetCtl3D(false);
  EXPECT_EQ(Panel->ClientWidth(), 198);
  Panel->SetClientHeight(50);
  EXPECT_EQ(Panel->Height(), 52);
}

TEST_F(Controls, ConstraintsLimitTheSize) {
  A->Constraints()->SetMaxWidth(80);
  EXPECT_EQ(A->Width(), 80);
  A->Constraints()->SetMinHeight(25);
  A->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(A->Width(), 10);
  EXPECT_EQ(A->Height(), 25);
}

TEST_F(Controls, AnchorsAndAlignPlaceTheChildrenWhenTheParentResizes) {
  Form->SetBounds(0, 0, 300, 200);
  A->SetBounds(10, 10, 100, 20);
  A->SetAnchors({akLeft, akTop, akRight});
  B->SetBounds(250, 170, 40, 20);
  B->SetAnchors({akRight, akBottom});
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBevelOuter(bvNone);
  Panel->SetAlign(alTop);
  Panel->SetHeight(30);
  EXPECT_EQ(Panel->BoundsRect(), Bounds(0, 0, 300, 30));
  Form->SetBounds(0, 0, 400, 250);
  EXPECT_EQ(A->BoundsRect(), Bounds(10, 10, 200, 20));
  EXPECT_EQ(B->BoundsRect(), Bounds(350, 220, 40, 20));
  EXPECT_EQ(Panel->BoundsRect(), Bounds(0, 0, 400, 30));
  C->SetAlign(alClient);
  EXPECT_EQ(C->BoundsRect(), Bounds(0, 30, 400, 220));
}

TEST_F(Controls, AutoSizeFitsAContainerToItsChildren) {
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBevelOuter(bvNone);
  Panel->SetBorderStyle(bsSingle);
  Panel->SetCtl3D(false);
  TCtlProbe* D = AddProbe("D", Panel);
  D->SetBounds(0, 0, 267, 143);
  Panel->SetAutoSize(true);
  EXPECT_EQ(Panel->Width(), 269);
  EXPECT_EQ(Panel->Height(), 145);
  D->SetWidth(300);
  EXPECT_EQ(Panel->Width(), 302);
}

TEST_F(Controls, SetTextOfTheSameTextIsNoChange) {
  Form->Show();
  int Changes = 0;
  struct TCounting : TCtlProbe {
    using TCtlProbe::TCtlProbe;
    int* Count = nullptr;
    void CMTextChanged() override { ++*Count; }
  };
  auto* T = new TCounting(Form.get());
  T->Count = &Changes;
  T->SetParent(Form.get());
  T->SetText("a");
  T->SetText("a");
  T->SetCaption("b");
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(HeadlessPeer(*T)->Text(), "b");
  T->HandleTextChangedByPeer("pasted");
  EXPECT_EQ(T->Text(), "pasted");
}

}  // namespace

// What later designers store beside the properties is kept and written back as it was read,
// on the form (its icon) and on each control (the bounds before anchoring, the design size).
TEST_F(Controls, DesignerValuesAreKeptAndWrittenBackUnchanged) {
  const std::string Text =
      "object F: TForm\n"
      "  Icon.Data = {0000010001001010}\n"
      "  object P: TPanel\n"
      "    Anchors = [akLeft, akTop, akRight]\n"
      "    DesignSize = (\n"
      "      185\n"
      "      41)\n"
      "    ExplicitWidth = 200\n"
      "    object B: TButton\n"
      "      ExplicitLeft = -4\n"
      "      ExplicitHeight = 0\n"
      "    end\n"
      "  end\n"
      "end\n";
  auto Form = ReadComponentText(Text);
  auto* Icon = static_cast<TForm*>(Form.get())->Icon();
  EXPECT_EQ(Icon->Data(), std::string("\0\0\1\0\1\0\x10\x10", 8));
  const std::string Written = WriteComponentText(*Form);
  for (const char* Kept : {"  Icon.Data = {\n    0000010001001010}\n",
                           "    DesignSize = (\n      185\n      41)\n    ExplicitWidth = 200\n",
                           "      ExplicitLeft = -4\n      ExplicitHeight = 0\n"})
    EXPECT_NE(Written.find(Kept), std::string::npos) << Kept << "\nin\n" << Written;
  EXPECT_EQ(Written.find("ExplicitTop"), std::string::npos);
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Written)), Written);
  EXPECT_THROW(ReadComponentText("object F: TForm\n DesignSize = ('a')\nend\n"), EReadError);
}

namespace {

// ---- Accelerators of captions

// A form of A, B, C (probes, which type characters) with a label "&Name" for B, a label
// "&Loose" for nothing, buttons "&OK", "&Zed" (disabled), "&Yes" (hidden) and "&Mine", a check
// box "&Active", a radio button "&red", a group box "&Group" round a probe G, pages "&First"
// (probe P) and "&Second" (check box "&Hidden"), and a menu bar "&Menu" that has Alt+M first.
class Accelerators : public ::testing::Test, public ControlFixture {
 protected:
  template <class T>
  T* Add(const std::string& Name, const std::string& Caption, TWinControl* Parent) {
    auto* Control = new T(Form.get());
    Control->SetName(Name);
    Control->SetCaption(Caption);
    Control->SetParent(Parent);
    if constexpr (std::is_base_of_v<TWinControl, T>)
      Control->SetOnClick([this, Name](TObject*) { Done.push_back("click " + Name); });
    return Control;
  }

  Accelerators() {
    Add<TLabel>("NameLabel", "&Name", Form.get())->SetFocusControl(B);
    Add<TLabel>("Loose", "&Loose", Form.get());
    Add<TButton>("Ok", "&OK", Form.get());
    Add<TButton>("Zed", "&Zed", Form.get())->SetEnabled(false);
    Add<TButton>("Yes", "&Yes", Form.get())->SetVisible(false);
    Add<TButton>("Mine", "&Mine", Form.get());
    Add<TCheckBox>("Active", "&Active", Form.get());
    Add<TRadioButton>("Red", "&red", Form.get());
    auto* Group = Add<TGroupBox>("Group", "&Group", Form.get());
    AddProbe("G", Group);
    Pages = new TPageControl(Form.get());
    Pages->SetName("Pages");
    Pages->SetParent(Form.get());
    Pages->SetOnChange([this](TObject*) { Done.push_back("page " + Pages->ActivePage()->Name()); });
    for (const char* Name : {"First", "Second"}) {
      auto* Sheet = new TTabSheet(Form.get());
      Sheet->SetName(Name);
      Sheet->SetCaption(std::string("&") + Name);
      Sheet->SetPageControl(Pages);
    }
    AddProbe("P", Pages->Pages(0));
    Add<TCheckBox>("Hidden", "&Hidden", Pages->Pages(1));
    auto* Menu = new TMainMenu(Form.get());
    auto* Item = new TMenuItem(Form.get());
    Item->SetCaption("&Menu");
    Menu->Items()->Add(Item);
    auto* Sub = new TMenuItem(Form.get());
    Sub->SetCaption("&Open");
    Item->Add(Sub);
    Form->SetMenu(Menu);
  }

  TPageControl* Pages = nullptr;
  std::vector<std::string> Done;
};

TEST_F(Accelerators, AltLetterGoesToTheFirstShownEnabledControlWithThatAccelerator) {
  struct Case {
    const char* From;   // the focused control
    const char* Key;    // "Alt+X", or a lone letter typed without modifiers
    const char* Focus;  // the focused control after the stroke
    std::vector<std::string> Done;
  } const Cases[] = {
      {"A", "Alt+N", "B", {}},                      // a label focuses its control
      {"A", "Alt+L", "A", {}},                      // a label for nothing
      {"A", "Alt+O", "A", {"click Ok"}},            // a button clicks, focus stays
      {"A", "Alt+Z", "A", {}},                      // disabled
      {"A", "Alt+Y", "A", {}},                      // hidden
      {"A", "Alt+A", "Active", {"click Active"}},   // a check box toggles
      {"A", "Alt+R", "Red", {"click Red"}},         // case-blind; a radio checks
      {"A", "Alt+G", "G", {}},                      // the group box's first control
      {"A", "Alt+H", "A", {}},                      // on a page not shown
      {"A", "Alt+S", "A", {"page Second"}},         // a page's tab
      {"A", "Alt+H", "Hidden", {"click Hidden"}},   // now shown
      {"A", "Alt+M", "A", {"menu"}},                // the menu bar has it first
      {"A", "o", "A", {}},                          // a control that types letters
      {"Active", "o", "Active", {"click Ok"}},      // a check box types none
      {"Active", " ", "Active", {"click Active"}},  // nor Space, its own key
  };
  Form->Show();
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.From) + " " + C.Key);
    auto* From = static_cast<TWinControl*>(Form->FindComponent(C.From));
    From->SetFocus();
    Done.clear();
    const std::string Key = C.Key;
    if (Key.size() == 1)
      From->HandleKeyStroke(Key == " " ? VK_SPACE : Word(std::toupper(Key[0])), {}, Key[0]);
    else
      From->HandleKeyStroke(Word(Key.back()), {ssAlt}, 0);
    if (TMenu* Open = TMenu::OpenMenu()) {
      Done.push_back("menu");
      Open->CloseMenu();
    }
    EXPECT_EQ(Form->ActiveControl()->Name(), C.Focus);
    EXPECT_EQ(Done, C.Done);
  }
}

}  // namespace
