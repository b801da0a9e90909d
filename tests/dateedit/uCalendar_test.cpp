#include "dateedit/uCalendar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dateedit/DateEdit.h"
#include "edits/FormTesting.h"
#include "edits/ZelCustomEdit.h"

namespace zel {
namespace {

using Lines = std::vector<std::string>;

std::string Today() { return vcl::FormatDateTime("yyyy-mm-dd", vcl::Date()); }

// A shown form at (100, 100) with a string edit and the date edit (120 x 21 at 8, 38 in the
// form, so its drop-down anchor is the screen point 108, 158), on a 1024 x 768 screen.
class CalendarPopup : public testing::FormTest {
 public:
  CalendarPopup() {
    WS.SetScreenSize(1024, 768);
    Other = Add<TZelStringEdit>("Other");
    Edit = Add<TZelDateEdit>("Date");
    Popup = Edit->CalendarForm();
    Edit->SetOnChange([this](vcl::TObject*) { Log.push_back("change: " + Edit->DateStr()); });
    Popup->SetOnHide([this](vcl::TObject*) { Log.push_back("hide"); });
    Form->Show();
    Edit->SetFocus();
    TakeLog();
  }
  ~CalendarPopup() override { WS.SetScreenSize(1024, 768); }

  void DropDown() { Edit->Button()->HandleMouseClick(9, 8); }
  // A click on the calendar with the cursor at the pop-up's client point (X, Y).
  void ClickPopupAt(int X, int Y) {
    vcl::SetCursorPos(Popup->ClientToScreen(vcl::Point(X, Y)));
    vcl::TPoint P = Popup->Calendar()->ScreenToClient(vcl::GetCursorPos());
    Popup->Calendar()->HandleMouseClick(P.X, P.Y);
  }

  TZelStringEdit* Other;
  TZelDateEdit* Edit;
  TfrmCalendar* Popup;
};

TEST_F(CalendarPopup, LayoutComesFromTheFormResource) {
  EXPECT_EQ(Popup->Name(), "frmCalendar");
  EXPECT_EQ(Popup->Caption(), "frmCalendar");
  EXPECT_EQ(Popup->BorderStyle(), vcl::bsNone);
  EXPECT_TRUE(Popup->KeyPreview());
  EXPECT_TRUE(Popup->AutoSize());
  EXPECT_EQ(Popup->Color(), vcl::clBtnFace);
  EXPECT_EQ(Popup->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(Popup->Owner(), nullptr);
  vcl::TPanel* Panel = Popup->Panel1();
  EXPECT_EQ(Panel->Parent(), Popup);
  EXPECT_EQ(Panel->BevelOuter(), vcl::bvNone);
  EXPECT_EQ(Panel->BorderStyle(), vcl::bsSingle);
  EXPECT_FALSE(Panel->Ctl3D());
  vcl::TMonthCalendar* Calendar = Popup->Calendar();
  EXPECT_EQ(Calendar->Parent(), Panel);
  EXPECT_EQ(Calendar->FirstDayOfWeek(), vcl::dowMonday);
  EXPECT_EQ(Calendar->Font()->Name(), "\xE5\xAE\x8B\xE4\xBD\x93");  // SimSun's own name
  EXPECT_EQ(Calendar->Font()->Charset(), vcl::GB2312_CHARSET);
  EXPECT_EQ(Calendar->Font()->Height(), -12);
  EXPECT_FALSE(Calendar->ParentFont());
  // Sized by the window system's calendar plus the panel's one-pixel frame.
  EXPECT_EQ(Popup->Width(), 267 + 2);
  EXPECT_EQ(Popup->Height(), 143 + 2);
}

TEST_F(CalendarPopup, SizeFollowsTheWindowSystemsCalendar) {
  WS.SetMonthCalendarMetrics(vcl::TSize{300, 200}, 40, 16);
  TZelDateEdit Second(nullptr);
  EXPECT_EQ(Second.CalendarForm()->Width(), 302);
  EXPECT_EQ(Second.CalendarForm()->Height(), 202);
  WS.SetMonthCalendarMetrics(vcl::TSize{267, 143}, 42, 14);
}

TEST_F(CalendarPopup, Placement) {
  struct Row {
    const char* Case;
    int ScreenWidth, ScreenHeight;
    int FormLeft, FormTop;  // the edit's form; its anchor is 8, 58 further
    int Left, Top;          // where the 269 x 145 pop-up goes
  };
  const Row Rows[] = {
      {"below", 1024, 768, 100, 100, 108, 158},
      {"ending on the screen's bottom edge", 1024, 158 + 145, 100, 100, 108, 158},
      {"one pixel short: above", 1024, 358 + 144, 100, 300, 108, 358 - 21 - 145},
      {"above, low on the screen", 1024, 768, 100, 600, 108, 658 - 21 - 145},
      {"right edge", 300, 768, 100, 100, 300 - 269, 158},
      {"right edge exactly", 108 + 269, 768, 100, 100, 108, 158},
      {"lower right corner", 300, 768, 100, 600, 300 - 269, 658 - 21 - 145},
      {"above the top edge: clamped", 1024, 200, 100, 0, 108, 0},
      {"left of the left edge: clamped", 200, 768, 0, 100, 0, 158},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Case);
    WS.SetScreenSize(R.ScreenWidth, R.ScreenHeight);
    Form->SetBounds(R.FormLeft, R.FormTop, 400, 300);
    ASSERT_EQ(Edit->ClientToScreen(vcl::Point(-2, 18)), vcl::Point(R.FormLeft + 8, R.FormTop + 58));
    DropDown();
    EXPECT_TRUE(Popup->Visible());
    EXPECT_TRUE(Popup->Active());
    EXPECT_EQ(Popup->BoundsRect(), vcl::Bounds(R.Left, R.Top, 269, 145));
    Popup->Close();
  }
}

TEST_F(CalendarPopup, OpensOnTheEditsDate) {
  // The locale's short date format plays no part.
  vcl::FormatSettings().ShortDateFormat = "dd/MM/yyyy";
  vcl::FormatSettings().DateSeparator = '/';
  Edit->SetDateStr("2024-03-05");
  DropDown();
  EXPECT_EQ(Popup->Calendar()->Date(), vcl::EncodeDate(2024, 3, 5));
  EXPECT_EQ(Form->ActiveControl(), Edit);  // the edit keeps the focus of its own form
  EXPECT_EQ(vcl::Screen()->ActiveForm(), Popup);
  EXPECT_EQ(vcl::Screen()->ActiveControl(), Popup->Calendar());
  Popup->Close();

  Edit->SetDateStr("");
  TakeLog();
  DropDown();
  EXPECT_EQ(Popup->Calendar()->Date(), vcl::Date());
  EXPECT_EQ(Edit->Text(), EmptyDateText);  // empty until a day is picked
  EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(CalendarPopup, DateThatIsNoneOpensOnTodayWithoutABeep) {
  for (const char* Bad : {"2023-02-30", "1899-12-31", "2023-13-01"}) {
    SCOPED_TRACE(Bad);
    Edit->SetDateStr(Bad);
    Other->SetFocus();  // refused: the focus stays, with a beep
    TakeLog();
    DropDown();
    EXPECT_EQ(Edit->Text(), Today());
    EXPECT_EQ(Form->ActiveControl(), Edit);
    EXPECT_EQ(Popup->Calendar()->Date(), vcl::Date());
    EXPECT_TRUE(Popup->Visible());
    EXPECT_EQ(TakeLog(), Lines{"change: " + Today()});
    Popup->Close();
  }
}

TEST_F(CalendarPopup, PartlyTypedDateRaisesAndShowsNothing) {
  Edit->SetDateStr("2024-3 -05");
  TakeLog();
  DropDown();
  EXPECT_FALSE(Popup->Visible());
  EXPECT_EQ(TakeLog(), Lines{"error: EConvertError: '3 ' is not a valid integer"});
  EXPECT_EQ(Edit->Text(), "2024-3 -05");
}

TEST_F(CalendarPopup, PickOnlyInsideTheDayGrid) {
  // The 269 x 145 pop-up: rows 43 .. 129 and columns 1 .. 268 pick.
  struct Row {
    int X, Y;
    bool Picks;
  };
  const Row
      Rows[] =
          {
              {100, 42, false},  {100, 43, true}, {100, 129, true}, {100, 130, false},
              {0, 80, false},    {1, 80, true},   {268, 80, true},  {269, 80, false},
              {100, 10, false},   // the title band with the month buttons
              {100, 140, false},  // the line with today's date
          };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::to_string(R.X) + ", " + std::to_string(R.Y));
    Edit->SetDateStr("2024-01-10");
    DropDown();
    Popup->Calendar()->SetDate(vcl::EncodeDate(2024, 3, 5));  // the day under the cursor
    TakeLog();
    ClickPopupAt(R.X, R.Y);
    if (R.Picks) {
      EXPECT_EQ(TakeLog(), (Lines{"change: 2024-03-05", "hide"}));
      EXPECT_EQ(Edit->Text(), "2024-03-05");
      EXPECT_FALSE(Popup->Visible());
      EXPECT_TRUE(Edit->Focused());
      EXPECT_EQ(vcl::Screen()->ActiveForm(), Form.get());
    } else {
      EXPECT_EQ(TakeLog(), Lines{});
      EXPECT_EQ(Edit->Text(), "2024-01-10");
      EXPECT_TRUE(Popup->Visible());
      Popup->Close();
    }
  }
}

// The margins are those of the window system's calendar: here a title band of 30 and a
// today line of 20 in a 269 x 145 pop-up.
TEST_F(CalendarPopup, PickMarginsFollowTheCalendarsBands) {
  WS.SetMonthCalendarMetrics(vcl::TSize{267, 143}, 30, 20);
  for (auto [Y, Picks] : {std::pair{30, false}, {31, true}, {123, true}, {124, false}}) {
    SCOPED_TRACE(Y);
    Edit->SetDateStr("2024-01-10");
    DropDown();
    Popup->Calendar()->SetDate(vcl::EncodeDate(2024, 3, 5));
    ClickPopupAt(100, Y);
    EXPECT_EQ(Edit->Text(), Picks ? "2024-03-05" : "2024-01-10");
    EXPECT_EQ(Popup->Visible(), !Picks);
    Popup->Close();
  }
  WS.SetMonthCalendarMetrics(vcl::TSize{267, 143}, 42, 14);
}

TEST_F(CalendarPopup, ReadOnlyEditStillDropsDownAndTakesThePick) {
  Edit->SetReadOnly(true);
  DropDown();
  ASSERT_TRUE(Popup->Visible());
  Popup->Calendar()->SetDate(vcl::EncodeDate(2024, 3, 5));
  ClickPopupAt(100, 80);
  EXPECT_EQ(Edit->Text(), "2024-03-05");
}

TEST_F(CalendarPopup, EscapeAltF4AndDeactivation) {
  Edit->SetDateStr("2024-01-10");
  DropDown();
  TakeLog();
  Stroke(vcl::VK_F4, {vcl::ssAlt});
  EXPECT_TRUE(Popup->Visible());
  Stroke(vcl::VK_ESCAPE, {}, '\x1b');
  EXPECT_FALSE(Popup->Visible());
  EXPECT_EQ(vcl::Screen()->ActiveForm(), Form.get());
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(TakeLog(), Lines{"hide"});

  // A click on the edit's form makes it active: the pop-up goes.
  DropDown();
  TakeLog();
  Other->HandleMouseClick(3, 3);
  EXPECT_FALSE(Popup->Visible());
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Edit->Text(), "2024-01-10");
  EXPECT_EQ(TakeLog(), Lines{"hide"});

  // Another form coming to the front does the same.
  vcl::TForm Elsewhere(nullptr);
  Edit->SetFocus();
  DropDown();
  Elsewhere.Show();
  EXPECT_FALSE(Popup->Visible());
  EXPECT_EQ(Edit->Text(), "2024-01-10");
}

TEST_F(CalendarPopup, NoKeyOfTheEditDropsDown) {
  for (vcl::Word Key : {vcl::VK_DOWN, vcl::VK_F4, vcl::VK_UP}) {
    Stroke(Key, {vcl::ssAlt});
    Stroke(Key);
  }
  EXPECT_FALSE(Popup->Visible());
}

TEST_F(CalendarPopup, TwoEditsHaveTwoPopups) {
  auto* Second = Add<TZelDateEdit>("Second");
  Second->SetDateStr("2020-06-15");
  Edit->SetDateStr("2024-01-10");
  DropDown();
  Second->Button()->HandleMouseClick(5, 5);  // deactivates the first pop-up
  EXPECT_FALSE(Popup->Visible());
  TfrmCalendar* Other = Second->CalendarForm();
  EXPECT_TRUE(Other->Visible());
  EXPECT_EQ(Other->Calendar()->Date(), vcl::EncodeDate(2020, 6, 15));
  Other->Calendar()->SetDate(vcl::EncodeDate(2020, 6, 20));
  vcl::SetCursorPos(Other->ClientToScreen(vcl::Point(100, 80)));
  Other->Calendar()->HandleMouseClick(99, 79);
  EXPECT_EQ(Second->Text(), "2020-06-20");
  EXPECT_EQ(Edit->Text(), "2024-01-10");
}

}  // namespace
}  // namespace zel
