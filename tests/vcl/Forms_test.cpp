#include "vcl/Forms.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ControlTesting.h"
#include "vcl/Buttons.h"
#include "vcl/CheckBoxes.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/GroupBoxes.h"
#include "vcl/Resources.h"
#include "vcl/StatusBars.h"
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

class Forms : public ::testing::Test, public ControlFixture {};

TEST_F(Forms, ShowAndHideActivateTheFormsInTurn) {
  std::vector<std::string> Events;
  auto Record = [&Events](const char* What) {
    return [&Events, What](TObject*) { Events.push_back(What); };
  };
  Form->SetOnShow(Record("main show"));
  Form->SetOnActivate(Record("main activate"));
  Form->SetOnDeactivate(Record("main deactivate"));
  TForm Popup(nullptr);
  Popup.SetOnShow(Record("popup show"));
  Popup.SetOnActivate(Record("popup activate"));
  Popup.SetOnDeactivate(Record("popup deactivate"));
  Popup.SetOnHide(Record("popup hide"));

  Form->Show();
  Popup.Show();
  EXPECT_TRUE(Popup.Active());
  EXPECT_FALSE(A->Focused());  // the form's control keeps its place but not the keyboard
  EXPECT_EQ(Form->ActiveControl(), A);
  Popup.Hide();
  EXPECT_TRUE(Form->Active());
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Events, (std::vector<std::string>{"main show", "main activate", "popup show",
                                              "main deactivate", "popup activate", "popup hide",
                                              "popup deactivate", "main activate"}));
  EXPECT_EQ(Screen()->ActiveForm(), Form.get());
  EXPECT_EQ(Screen()->ActiveControl(), A);
}

TEST_F(Forms, TheScreenTellsOfEveryNewFocusedControlOnceItIsEntered) {
  std::vector<std::string> Seen;
  Screen()->SetOnActiveControlChange([&Seen](TObject*) {
    TWinControl* Now = Screen()->ActiveControl();
    Seen.push_back(Now ? Now->Name() + (Now->Focused() ? "" : " (not focused)") : "none");
  });
  Form->Show();
  B->SetFocus();
  B->SetFocus();  // no move, no notice
  B->OnExitHook = [this] { B->SetFocus(); };
  C->SetFocus();  // B keeps the focus: no notice
  B->OnExitHook = nullptr;
  C->SetVisible(false);
  C->SetVisible(true);
  C->SetFocus();
  C->SetVisible(false);  // the focused control goes away
  Form->Hide();
  Screen()->SetOnActiveControlChange({});
  EXPECT_EQ(Seen, (std::vector<std::string>{"A", "B", "C", "none"}));
}

TEST_F(Forms, AShownFormMadeAgainStaysShown) {
  Form->Show();
  Form->SetBiDiMode(bdRightToLeft);  // makes the windows again
  ASSERT_NE(HeadlessPeer(*Form), nullptr);
  EXPECT_TRUE(HeadlessPeer(*Form)->Visible());
  EXPECT_TRUE(A->Focused());
}

TEST_F(Forms, AClickOnAnotherFormActivatesItAndTheDeactivatedPopupMayClose) {
  TForm Popup(nullptr);
  Popup.SetOnDeactivate([&Popup](TObject*) { Popup.Close(); });
  Form->Show();
  Popup.Show();
  B->HandleMouseClick(1, 1);
  EXPECT_FALSE(Popup.Visible());
  EXPECT_TRUE(Form->Active());
  EXPECT_TRUE(B->Focused());
  // Shown again, it is the same instance.
  Popup.Show();
  EXPECT_TRUE(Popup.Active());
}

// The window system reports only the changes to and from other programs' windows.
TEST_F(Forms, AnotherProgramsWindowDeactivatesAndComingBackActivates) {
  std::vector<std::string> Events;
  Form->SetOnActivate([&](TObject*) { Events.push_back("activate"); });
  Form->SetOnDeactivate([&](TObject*) { Events.push_back("deactivate"); });
  TForm Other(nullptr);
  Form->Show();
  Events.clear();
  Form->HandleActivationByPeer(false);
  EXPECT_EQ(Screen()->ActiveForm(), nullptr);
  EXPECT_FALSE(A->Focused());
  Form->HandleActivationByPeer(false);  // no longer active: nothing more
  Form->HandleActivationByPeer(true);
  EXPECT_TRUE(Form->Active());
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Events, (std::vector<std::string>{"deactivate", "activate"}));
  // Between the forms themselves, the class library decides: Qt's late news of another
  // form's window changes nothing, nor does a form that is not shown.
  Other.Show();
  Form->HandleActivationByPeer(true);
  EXPECT_TRUE(Other.Active());
  Other.Hide();
  Other.HandleActivationByPeer(false);
  EXPECT_TRUE(Form->Active());
}

TEST_F(Forms, CloseHidesAFormAndClosingTheMainFormEndsTheLoop) {
  Form->Show();
  TForm Other(nullptr);
  Other.Show();
  Other.Close();
  EXPECT_FALSE(Other.Visible());
  EXPECT_FALSE(Application()->Terminated());

  TCloseAction Wanted = caNone;
  Form->SetOnClose([&Wanted](TObject*, TCloseAction& Action) {
    EXPECT_EQ(Action, caHide);
    Action = Wanted;
  });
  Application()->SetMainForm(Form.get());
  Form->Close();
  EXPECT_TRUE(Form->Visible());  // caNone keeps it
  Wanted = caHide;
  Form->Close();
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Application()->Terminated());
  Application()->Run();  // headless: returns at once and starts afresh
  EXPECT_FALSE(Application()->Terminated());
  Form.reset();
  EXPECT_EQ(Application()->MainForm(), nullptr);
}

TEST_F(Forms, BorderStyleAndPositionShapeTheWindow) {
  HeadlessWidgetSet().SetScreenSize(800, 600);
  Form->SetBorderStyle(bsNone);
  Form->SetPosition(poScreenCenter);
  Form->SetBounds(0, 0, 200, 100);
  Form->Show();
  const TCreateParams& P = HeadlessPeer(*Form)->Params();
  EXPECT_EQ(P.WindowClass, "FORM");
  EXPECT_EQ(P.Style & (WS_POPUP | WS_CAPTION | WS_CHILD), WS_POPUP);
  EXPECT_EQ(Form->BoundsRect(), Bounds(300, 250, 200, 100));
  EXPECT_EQ(Form->ClientToScreen(Point(0, 0)), Point(300, 250));
  Form->SetBorderStyle(bsDialog);
  EXPECT_EQ(HeadlessPeer(*Form)->Params().ExStyle & WS_EX_DLGMODALFRAME, WS_EX_DLGMODALFRAME);
  EXPECT_EQ(Screen()->Width(), 800);
  EXPECT_EQ(Screen()->Height(), 600);
}

// Position places the form as it is first shown, against the window system's screen, the
// main form or its owner; showing it again leaves it where it is.
TEST_F(Forms, PositionPlacesTheFormWhenItIsFirstShown) {
  HeadlessWidgetSet().SetScreenSize(800, 600);
  TForm Main(nullptr);
  Main.SetBounds(100, 50, 400, 300);
  Application()->SetMainForm(&Main);
  struct {
    TPosition Position;
    bool Owned;  // by the main form's owner, or by a form of its own at 0, 0
    TRect Placed;
  } Cases[] = {
      {poDesigned, false, Bounds(10, 20, 200, 100)},
      {poScreenCenter, false, Bounds(300, 250, 200, 100)},
      {poDesktopCenter, false, Bounds(300, 250, 200, 100)},
      {poMainFormCenter, true, Bounds(200, 150, 200, 100)},
      {poOwnerFormCenter, true, Bounds(60, 50, 200, 100)},
      {poOwnerFormCenter, false, Bounds(200, 150, 200, 100)},  // no owner form: the main form
      {poDefaultPosOnly, false, Bounds(22, 22, 200, 100)},
      {poDefaultSizeOnly, false, Bounds(10, 20, 600, 450)},
      {poDefault, false, Bounds(44, 44, 600, 450)},
  };
  TForm OwnerForm(nullptr);
  OwnerForm.SetBounds(0, 0, 320, 200);
  for (const auto& C : Cases) {
    TForm Placed(C.Owned ? &OwnerForm : nullptr);
    Placed.SetBounds(10, 20, 200, 100);
    Placed.SetPosition(C.Position);
    Placed.Show();
    EXPECT_EQ(Placed.BoundsRect(), C.Placed) << int(C.Position) << " owned " << C.Owned;
    Placed.Hide();
    Placed.SetBounds(5, 5, 200, 100);
    Placed.Show();
    EXPECT_EQ(Placed.BoundsRect(), Bounds(5, 5, 200, 100));
    Placed.Hide();
    OwnerForm.RemoveComponent(&Placed);
  }
  Application()->SetMainForm(nullptr);
}

// A form read with its client size has that client area inside the window system's frame,
// and is written back with it; one read with its outer size keeps that. Without a frame (the
// in-memory window system's default, and Qt's) the two sizes are one.
TEST_F(Forms, AClientSizeReadWithTheFormIsKeptInsideTheFrame) {
  {
    auto Root =
        ReadComponentText("object F: TForm\n  ClientHeight = 200\n  ClientWidth = 300\nend\n");
    EXPECT_EQ(dynamic_cast<TForm&>(*Root).BoundsRect(), Bounds(0, 0, 300, 200));
  }
  HeadlessWidgetSet().SetClassicFrame(true);
  struct NoFrameAfter {
    ~NoFrameAfter() { HeadlessWidgetSet().SetClassicFrame(false); }
  } Restore;
  struct {
    const char* BorderStyle;
    int Width, Height;
  } Cases[] = {
      {"", 300 + 8, 200 + 27},
      {"  BorderStyle = bsDialog\n", 300 + 6, 200 + 25},
      {"  BorderStyle = bsToolWindow\n", 300 + 6, 200 + 21},
      {"  BorderStyle = bsNone\n", 300, 200},
  };
  const std::string Tail =
      "  Color = clBtnFace\n  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n"
      "  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n"
      "  PixelsPerInch = 96\n  TextHeight = 13\nend\n";
  for (const auto& C : Cases) {
    const std::string Text = std::string("object F: TForm\n  Left = 0\n  Top = 0\n") +
                             C.BorderStyle + "  ClientHeight = 200\n  ClientWidth = 300\n" + Tail;
    auto Root = ReadComponentText(Text);
    auto* F = dynamic_cast<TForm*>(Root.get());
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->ClientWidth(), 300) << C.BorderStyle;
    EXPECT_EQ(F->ClientHeight(), 200) << C.BorderStyle;
    EXPECT_EQ(F->Width(), C.Width) << C.BorderStyle;
    EXPECT_EQ(F->Height(), C.Height) << C.BorderStyle;
    EXPECT_EQ(WriteComponentText(*Root), Text);
  }
  const std::string Outer =
      "object F: TForm\n  Left = 0\n  Top = 0\n  Width = 308\n  Height = 227\n" + Tail;
  auto Root = ReadComponentText(Outer);
  EXPECT_EQ(dynamic_cast<TForm&>(*Root).ClientWidth(), 300);
  EXPECT_EQ(WriteComponentText(*Root), Outer);
}

// A form is designed with its menu bar, which the reader assigns only once every control is
// read: a stored client size is the one below the bar, and a control anchored to the bottom
// keeps the place it was read with, whichever size the form stores.
TEST_F(Forms, AMenuBarReadWithTheFormMovesNothing) {
  const std::string Tail =
      "  Color = clBtnFace\n  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n"
      "  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n  Menu = M\n"
      "  PixelsPerInch = 96\n  TextHeight = 13\n"
      "  object P: TPanel\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 150\n"
      "    Anchors = [akLeft, akTop, akBottom]\n    TabOrder = 0\n  end\n"
      "  object M: TMainMenu\n  end\nend\n";
  for (const char* Size :
       {"  ClientHeight = 200\n  ClientWidth = 300\n", "  Width = 300\n  Height = 220\n"}) {
    const std::string Text = std::string("object F: TForm\n  Left = 0\n  Top = 0\n") + Size + Tail;
    auto Root = ReadComponentText(Text);
    auto& F = dynamic_cast<TForm&>(*Root);
    auto& P = dynamic_cast<TControl&>(*F.FindComponent("P"));
    EXPECT_EQ(P.Height(), 150) << Size;
    EXPECT_EQ(WriteComponentText(F), Text);
    F.SetHeight(F.Height() + 10);  // the anchor still holds
    EXPECT_EQ(P.Height(), 160) << Size;
  }
}

TEST_F(Forms, ActiveControlMustBeOnTheFormAndFocusable) {
  TForm Other(nullptr);
  TCtlProbe Stranger(nullptr);
  Stranger.SetParent(&Other);
  EXPECT_THROW(Form->SetActiveControl(&Stranger), EInvalidOperation);
  A->SetEnabled(false);
  EXPECT_THROW(Form->SetActiveControl(A), EInvalidOperation);
  Stranger.SetParent(nullptr);
}

TEST_F(Forms, ApplicationReportsErrorsButNotAbort) {
  Application()->HandleException(EAbort("quiet"));
  Application()->HandleException(EConvertError("'x' is not a valid number"));
  Application()->HandleException(std::runtime_error("plain"));
  EXPECT_EQ(Errors, (std::vector<std::string>{"EConvertError: 'x' is not a valid number",
                                              "std::runtime_error: plain"}));
  Application()->SetOnException(
      [](TObject*, const std::exception&) { throw std::logic_error("worse"); });
  Application()->HandleException(EConvertError("swallowed"));  // a failing handler is survived
}

// ---- Start-up ---------------------------------------------------------------------

class TStartForm : public TForm {
  VCL_CLASS(TStartForm, TForm)

 public:
  using TForm::TForm;
};
VCL_REGISTER_CLASS(TStartForm)

// A form as applications write them: a field for its edit, and an OnCreate handler that
// relies on it.
class TCreatedForm : public TForm {
  VCL_CLASS(TCreatedForm, TForm)

 public:
  using TForm::TForm;
  ~TCreatedForm() override { DestroyComponents(); }
  TEdit* edName = nullptr;
  void FormCreate(TObject*) {
    if (Caption() == "fails") throw EConvertError("no orders");
    edName->SetText("created");
  }
};
VCL_REGISTER_CLASS(TCreatedForm, [](auto& C) {
  C.PublishInherited();
  C.Field("edName", &TCreatedForm::edName);
  C.Method("FormCreate", &TCreatedForm::FormCreate);
})

std::string StartFormText(const std::string& Name = "StartForm") {
  return "object " + Name + ": TStartForm\n  Caption = '" + Name +
         "'\n  object edName: TEdit\n  end\nend\n";
}

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWidgetSet(nullptr);
    unsetenv("ZEL_WIDGETSET");
    FDir = std::filesystem::temp_directory_path() / ("zel-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(FDir);
  }
  void TearDown() override {
    unsetenv("ZEL_WIDGETSET");
    UnregisterResources(&FDir);
    SetWidgetSet(nullptr);
    std::filesystem::remove_all(FDir);
  }
  std::string Write(const std::string& Name, const std::string& Text) {
    std::ofstream(FDir / Name) << Text;
    return (FDir / Name).string();
  }
  std::filesystem::path FDir;
};

TEST_F(StartUp, CreateFormReadsTheClasssResourceElseItsFile) {
  const int Owned = Application()->ComponentCount();
  TStartForm* Form = nullptr;
  Application()->CreateForm(Form, Write("given.dfm", StartFormText()));
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->Caption(), "StartForm");
  EXPECT_NE(Form->FindComponent("edName"), nullptr);
  EXPECT_EQ(Form->Owner(), Application());
  EXPECT_EQ(Application()->MainForm(), Form);

  // The resource comes before any file; a second form is not the main one.
  RegisterResource(&FDir, "TSTARTFORM", StartFormText("Resource"));
  TStartForm* Second = nullptr;
  Application()->CreateForm(Second, Write("given.dfm", "not a form"));
  EXPECT_EQ(Second->Caption(), "Resource");
  EXPECT_EQ(Application()->MainForm(), Form);
  delete Second;
  UnregisterResources(&FDir);

  delete Form;
  EXPECT_EQ(Application()->MainForm(), nullptr);

  // Without either: the file named after the class, here in the current folder.
  const auto Here = std::filesystem::current_path();
  std::filesystem::current_path(FDir);
  Write("StartForm.dfm", StartFormText());
  TStartForm* Third = nullptr;
  Application()->CreateForm(Third);
  std::filesystem::current_path(Here);
  EXPECT_NE(Third->FindComponent("edName"), nullptr);
  delete Third;
  EXPECT_EQ(Application()->ComponentCount(), Owned);
}

TEST_F(StartUp, CreateFormFiresOnCreateOnceTheFieldsAreSet) {
  auto Text = [](const std::string& Caption) {
    return "object CreatedForm: TCreatedForm\n  Caption = '" + Caption +
           "'\n  OnCreate = FormCreate\n  object edName: TEdit\n  end\nend\n";
  };
  TCreatedForm* Form = nullptr;
  Application()->CreateForm(Form, Write("created.dfm", Text("ok")));
  ASSERT_NE(Form->edName, nullptr);
  EXPECT_EQ(Form->edName->Text(), "created");
  delete Form;

  // An error of the handler is the application's to report; the form is made all the same.
  std::vector<std::string> Errors;
  Application()->SetOnException(
      [&](TObject*, const std::exception& E) { Errors.push_back(E.what()); });
  Application()->CreateForm(Form, Write("created.dfm", Text("fails")));
  Application()->SetOnException({});
  EXPECT_EQ(Errors, std::vector<std::string>{"no orders"});
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->edName->Text(), "");
  delete Form;
}

TEST_F(StartUp, AFormThatCannotBeReadLeavesNothing) {
  const int Owned = Application()->ComponentCount();
  TStartForm* Form = nullptr;
  EXPECT_THROW(Application()->CreateForm(Form), EResNotFound);  // no resource, no file
  EXPECT_EQ(Form, nullptr);
  EXPECT_THROW(Application()->CreateForm(Form, Write("bad.dfm", "object StartForm: TStartForm\n")),
               EReadError);
  EXPECT_EQ(Form, nullptr);
  EXPECT_EQ(Application()->ComponentCount(), Owned);
  EXPECT_EQ(Application()->MainForm(), nullptr);
}

TEST_F(StartUp, InitializeChoosesTheWindowSystemUnlessTheProgramDid) {
  // Only the in-memory window system is linked into this program.
  Application()->Initialize();
  EXPECT_TRUE(WidgetSetAssigned());
  EXPECT_NO_THROW(HeadlessWidgetSet());
  setenv("ZEL_WIDGETSET", "qt", 1);
  SetWidgetSet(nullptr);
  EXPECT_THROW(Application()->Initialize(), EInvalidOperation);
  struct TMine : THeadlessWidgetSet {};
  SetWidgetSet(std::make_unique<TMine>());
  Application()->Initialize();
  EXPECT_NE(dynamic_cast<TMine*>(&WidgetSet()), nullptr);
}

TEST_F(StartUp, TheTitleIsTheProgramsNameUnlessSetAndRunShowsTheMainForm) {
  EXPECT_EQ(Application()->Title(), "vcl_tests");
  Application()->SetTitle("Orders");
  EXPECT_EQ(Application()->Title(), "Orders");
  Application()->SetTitle("");
  TStartForm* Form = nullptr;
  Application()->CreateForm(Form, Write("given.dfm", StartFormText()));
  EXPECT_FALSE(Form->Visible());
  Application()->Run();  // the in-memory loop returns at once
  EXPECT_TRUE(Form->Visible());
  delete Form;
}

TEST_F(StartUp, AFormDesignedAtAnotherResolutionIsScaledToTheScreensWhenScaled) {
  HeadlessWidgetSet().SetScreenPixelsPerInch(120);
  struct {
    const char* Lines;  // what the form stores beyond its edit
    int Left, Width, FontHeight, PixelsPerInch;
  } const Cases[] = {
      {"  PixelsPerInch = 96\n", 20, 125, -14, 120},
      {"  PixelsPerInch = 120\n", 16, 100, -11, 120},  // designed at this resolution
      {"  PixelsPerInch = 96\n  Scaled = False\n", 16, 100, -11, 96},
      {"", 16, 100, -11, 96},  // no resolution stored: nothing to scale from
  };
  for (const auto& C : Cases) {
    auto Root =
        ReadComponentText(std::string("object F: TForm\n  Font.Height = -11\n") + C.Lines +
                          "  object E: TEdit\n    Left = 16\n    Width = 100\n  end\nend\n");
    auto& Form = dynamic_cast<TForm&>(*Root);
    auto& Edit = dynamic_cast<TControl&>(*Form.FindComponent("E"));
    EXPECT_EQ(Edit.Left(), C.Left) << C.Lines;
    EXPECT_EQ(Edit.Width(), C.Width) << C.Lines;
    EXPECT_EQ(Edit.Font()->Height(), C.FontHeight) << C.Lines;  // the form's, which it follows
    EXPECT_EQ(Form.PixelsPerInch(), C.PixelsPerInch) << C.Lines;
  }
}

// ---- Text forms -----------------------------------------------------------------

class FormsStreaming : public ::testing::Test {
 protected:
  void SetUp() override { SetWidgetSet(nullptr); }
  void TearDown() override { SetWidgetSet(nullptr); }
};

TEST_F(FormsStreaming, AFormWithAPanelOfControlsRoundTripsWithoutDefaults) {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetName("frmTest");
  Form->SetCaption("Test");
  Form->SetKeyPreview(true);
  auto* Panel = new TPanel(Form.get());
  Panel->SetName("Panel1");
  Panel->SetParent(Form.get());
  Panel->SetBounds(0, 0, 200, 80);
  Panel->SetBevelOuter(bvNone);
  Panel->SetCaption("");
  auto* Label = new TLabel(Form.get());
  Label->SetName("lblName");
  Label->SetParent(Panel);
  Label->SetAutoSize(false);
  Label->SetBounds(8, 8, 40, 13);
  Label->SetCaption("Name");
  auto* Button = new TButton(Form.get());
  Button->SetName("btnOk");
  Button->SetParent(Panel);
  Button->SetBounds(8, 40, 75, 25);
  Button->SetCaption("OK");
  auto* Probe = new TCtlProbe(Form.get());
  Probe->SetName("edName");
  Probe->SetParent(Panel);
  Probe->SetBounds(50, 8, 100, 20);
  Probe->SetText("it's");
  Probe->SetTabOrder(0);

  std::string Text = WriteComponentText(*Form);
  EXPECT_EQ(Text,
            "object frmTest: TForm\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Width = 320\n"
            "  Height = 240\n"
            "  Caption = 'Test'\n"
            "  Color = clBtnFace\n"
            "  Font.Charset = DEFAULT_CHARSET\n"
            "  Font.Color = clWindowText\n"
            "  Font.Height = -11\n"
            "  Font.Name = 'MS Sans Serif'\n"
            "  Font.Style = []\n"
            "  KeyPreview = True\n"
            "  PixelsPerInch = 96\n"
            "  TextHeight = 13\n"
            "  object Panel1: TPanel\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 200\n"
            "    Height = 80\n"
            "    BevelOuter = bvNone\n"
            "    TabOrder = 0\n"
            "    object lblName: TLabel\n"
            "      Left = 8\n"
            "      Top = 8\n"
            "      Width = 40\n"
            "      Height = 13\n"
            "      AutoSize = False\n"
            "      Caption = 'Name'\n"
            "    end\n"
            "    object btnOk: TButton\n"
            "      Left = 8\n"
            "      Top = 40\n"
            "      Width = 75\n"
            "      Height = 25\n"
            "      Caption = 'OK'\n"
            "      TabOrder = 1\n"
            "    end\n"
            "    object edName: TCtlProbe\n"
            "      Left = 50\n"
            "      Top = 8\n"
            "      Width = 100\n"
            "      Height = 20\n"
            "      Text = 'it'#39's'\n"
            "      TabOrder = 0\n"
            "    end\n"
            "  end\n"
            "end\n");

  std::unique_ptr<TComponent> Copy = ReadComponentText(Text);
  auto* Read = dynamic_cast<TForm*>(Copy.get());
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(WriteComponentText(*Read), Text);
  auto* ReadProbe = dynamic_cast<TCtlProbe*>(Read->FindComponent("edName"));
  ASSERT_NE(ReadProbe, nullptr);
  EXPECT_EQ(ReadProbe->Parent(), Read->FindComponent("Panel1"));
  EXPECT_EQ(ReadProbe->TabOrder(), 0);
  EXPECT_TRUE(ReadProbe->ParentFont());
  EXPECT_EQ(ReadProbe->Font()->Name(), "MS Sans Serif");
  Read->Show();
  EXPECT_EQ(Read->ActiveControl(), ReadProbe);
}

// A control read without a tab position (as a status bar is stored) comes after the others.
TEST_F(FormsStreaming, TabOrdersReadInAnyOrderEndUpAsWritten) {
  std::unique_ptr<TComponent> Root = ReadComponentText(
      "object F: TForm\n"
      "  object W: TCtlProbe\n  end\n"
      "  object X: TCtlProbe\n    TabOrder = 2\n  end\n"
      "  object Y: TCtlProbe\n    TabOrder = 1\n  end\n"
      "  object Z: TCtlProbe\n    TabOrder = 0\n  end\n"
      "end\n");
  auto TabOrder = [&](const char* Name) {
    return static_cast<TWinControl*>(Root->FindComponent(Name))->TabOrder();
  };
  EXPECT_EQ(TabOrder("X"), 2);
  EXPECT_EQ(TabOrder("Y"), 1);
  EXPECT_EQ(TabOrder("Z"), 0);
  EXPECT_EQ(TabOrder("W"), 3);
}

TEST_F(FormsStreaming, ThePopUpLayoutSizesItselfToItsCalendar) {
  std::unique_ptr<TComponent> Root = ReadComponentText(
      "object frmCalendar: TForm\n"
      "  Left = 386\n  Top = 191\n  AutoSize = True\n  BorderStyle = bsNone\n"
      "  Caption = 'frmCalendar'\n  ClientHeight = 145\n  ClientWidth = 269\n"
      "  Color = clBtnFace\n  KeyPreview = True\n  OldCreateOrder = False\n"
      "  PixelsPerInch = 96\n  TextHeight = 13\n"
      "  object Panel1: TPanel\n"
      "    Left = 0\n    Top = 0\n    Width = 269\n    Height = 145\n    AutoSize = True\n"
      "    BevelOuter = bvNone\n    BorderStyle = bsSingle\n    Ctl3D = False\n"
      "    ParentCtl3D = False\n    TabOrder = 0\n"
      "    object Calendar: TMonthCalendar\n"
      "      Left = 0\n      Top = 0\n      Width = 100\n      Height = 100\n"
      "      AutoSize = True\n      Date = 45000\n      FirstDayOfWeek = dowMonday\n"
      "      Font.Charset = GB2312_CHARSET\n      Font.Color = clWindowText\n"
      "      Font.Height = -12\n      Font.Name = #23435#20307\n      Font.Style = []\n"
      "      ParentFont = False\n      TabOrder = 0\n"
      "    end\n"
      "  end\n"
      "end\n");
  auto* Form = dynamic_cast<TForm*>(Root.get());
  ASSERT_NE(Form, nullptr);
  auto* Calendar = dynamic_cast<TMonthCalendar*>(Form->FindComponent("Calendar"));
  ASSERT_NE(Calendar, nullptr);
  EXPECT_EQ(Calendar->BoundsRect(), Bounds(0, 0, 267, 143));
  EXPECT_EQ(Form->Width(), 269);
  EXPECT_EQ(Form->Height(), 145);
  EXPECT_EQ(Calendar->Font()->Name(), "\xE5\xAE\x8B\xE4\xBD\x93");
  EXPECT_EQ(Calendar->FirstDayOfWeek(), dowMonday);
  EXPECT_EQ(Form->BorderStyle(), bsNone);
  Form->Show();
  EXPECT_TRUE(Calendar->Focused());
  EXPECT_EQ(Calendar->ClientToScreen(Point(0, 0)), Point(387, 192));
}

// The form host makes a root of an unknown class a form of that class name, descending from
// TForm, written back under its own name.
TEST(FormHost, AnApplicationsFormClassIsReadAsAForm) {
  const std::string Text =
      "object FrmMain: TFrmMain\n"
      "  Caption = 'Main'\n"
      "  OnCreate = FormCreate\n"
      "end\n";
  std::vector<std::string> Notes;
  TReadHost Host = FormHost([&](const std::string& Note) { Notes.push_back(Note); });
  auto Root = ReadComponentTextAsHost(Text, Host);
  auto* Form = dynamic_cast<TForm*>(Root.get());
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->ClassName(), "TFrmMain");
  EXPECT_TRUE(Form->InheritsFrom(TForm::ClassInfoStatic()));
  EXPECT_EQ(Form->Caption(), "Main");
  EXPECT_EQ(Notes.size(), 2u);
  const std::string Written = WriteComponentText(*Form);
  EXPECT_EQ(Written.substr(0, 24), "object FrmMain: TFrmMain");
  EXPECT_NE(Written.find("  OnCreate = FormCreate\n"), std::string::npos);
  auto Again = ReadComponentTextAsHost(Written, Host);
  EXPECT_EQ(&Again->ClassType(), &Root->ClassType());  // one class per name
  EXPECT_EQ(WriteComponentText(*Again), Written);
  EXPECT_EQ(GetClass("TFrmMain"), nullptr);  // the strict reader still refuses it
}

// The forms of examples/forms, in the shape applications store them (their own form class and
// handlers, glyphs as binary data, designers' values), read as the runner reads them and
// written back byte for byte.
// Forms as designers of several generations store them: every collection or only the
// filled ones, OldCreateOrder or not. Each is written back as it was read.
TEST(FormHost, FormsOfEveryDesignerAreWrittenBackAsStored) {
  const std::string Font =
      "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n";
  const std::string Texts[] = {
      "object Form1: TForm1\n  Left = 192\n  Top = 114\n  AutoScroll = False\n"
      "  BorderIcons = [biSystemMenu, biMinimize]\n  Caption = 'Form1'\n  ClientHeight = 446\n"
      "  ClientWidth = 688\n  Color = clBtnFace\n" +
          Font +
          "  FormStyle = fsStayOnTop\n  OldCreateOrder = False\n  Position = poScreenCenter\n"
          "  WindowState = wsMaximized\n  PixelsPerInch = 96\n  TextHeight = 13\n"
          "  object StatusBar1: TStatusBar\n    Left = 0\n    Top = 427\n    Width = 688\n"
          "    Height = 19\n    Panels = <>\n    SimplePanel = True\n  end\nend\n",
      "object FrmMain: TFrmMain\n  Left = 0\n  Top = 0\n  ClientHeight = 300\n"
      "  ClientWidth = 635\n  Color = clBtnFace\n" +
          Font +
          "  OldCreateOrder = True\n  Scaled = False\n  PixelsPerInch = 96\n  TextHeight = 13\n"
          "  object StatusBar1: TStatusBar\n    Left = 0\n    Top = 281\n    Width = 635\n"
          "    Height = 19\n    Panels = <\n      item\n        Width = 100\n      end>\n  end\n"
          "end\n",
      "object FrmMain: TFrmMain\n  Left = 0\n  Top = 0\n  ClientHeight = 300\n"
      "  ClientWidth = 635\n  Color = clBtnFace\n" +
          Font +
          "  PixelsPerInch = 96\n  TextHeight = 13\n"
          "  object StatusBar1: TStatusBar\n    Left = 0\n    Top = 281\n    Width = 635\n"
          "    Height = 19\n  end\nend\n",
  };
  for (const std::string& Text : Texts) {
    auto Root = ReadComponentTextAsHost(Text, FormHost({}));
    EXPECT_EQ(WriteComponentText(*Root), Text);
  }
}

TEST(FormHost, ExampleFormsAreWrittenBackByteForByte) {
  const char* Source = std::getenv("ZEL_SOURCE_DIR");
  ASSERT_NE(Source, nullptr);
  int Forms = 0;
  for (const auto& Entry :
       std::filesystem::directory_iterator(std::string(Source) + "/examples/forms")) {
    if (Entry.path().extension() != ".dfm") continue;
    ++Forms;
    std::ifstream In(Entry.path(), std::ios::binary);
    std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    auto Root = ReadComponentTextAsHost(Text, FormHost({}));
    const std::string Written = WriteComponentText(*Root);
    if (Written != Text) std::ofstream(Entry.path().filename().string() + ".written") << Written;
    EXPECT_EQ(Written, Text) << Entry.path();
  }
  EXPECT_GT(Forms, 0);
}

}  // namespace
