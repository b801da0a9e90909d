#include "vcl/StatusBars.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

class StatusBars : public ::testing::Test, public ctltest::ControlFixture {};

// A new bar lies along the bottom of its form; the panels sit side by side, the last one to
// the bar's end, and every change of a panel redraws the bar.
TEST_F(StatusBars, PanelsLieSideBySideAlongTheBottom) {
  Form->SetClientWidth(400);
  Form->SetClientHeight(300);
  auto* Bar = new TStatusBar(Form.get());
  Bar->SetParent(Form.get());
  EXPECT_EQ(Bar->BoundsRect(), Rect(0, 281, 400, 300));
  for (int Width : {80, 120, 50}) Bar->Panels()->Add()->SetWidth(Width);
  EXPECT_EQ(Bar->PanelRect(0), Rect(0, 0, 80, 19));
  EXPECT_EQ(Bar->PanelRect(1), Rect(80, 0, 200, 19));
  EXPECT_EQ(Bar->PanelRect(2), Rect(200, 0, 400, 19));
  EXPECT_THROW(Bar->PanelRect(3), EListError);
  Form->Show();
  EXPECT_EQ(HeadlessPeer(*Bar)->Params().WindowClass, "STATUSBAR");
  const int Before = HeadlessPeer(*Bar)->InvalidateCount();
  Bar->Panels()->Items(1)->SetText("Saved");
  Bar->SetSimplePanel(true);
  Bar->SetSimpleText("Ready");
  EXPECT_EQ(HeadlessPeer(*Bar)->InvalidateCount(), Before + 3);
  Form->SetClientWidth(500);
  EXPECT_EQ(Bar->PanelRect(2), Rect(200, 0, 500, 19));
}

// Streamed with its panels as a collection, in the class library's order and defaults.
TEST_F(StatusBars, StreamedWithItsPanels) {
  const std::string Text =
      "object F: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  ClientHeight = 300\n"
      "  ClientWidth = 400\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Bar: TStatusBar\n"
      "    Left = 0\n"
      "    Top = 281\n"
      "    Width = 400\n"
      "    Height = 19\n"
      "    Panels = <\n"
      "      item\n"
      "        Text = 'Ready'\n"
      "        Width = 120\n"
      "      end\n"
      "      item\n"
      "        Alignment = taRightJustify\n"
      "        Bevel = pbRaised\n"
      "      end>\n"
      "    SimpleText = 'Working'\n"
      "    SizeGrip = False\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* Bar = dynamic_cast<TStatusBar*>(Root->FindComponent("Bar"));
  ASSERT_NE(Bar, nullptr);
  ASSERT_EQ(Bar->Panels()->Count(), 2);
  EXPECT_EQ(Bar->Panels()->Items(0)->Text(), "Ready");
  EXPECT_EQ(Bar->Panels()->Items(1)->Alignment(), taRightJustify);
  EXPECT_EQ(Bar->Align(), alBottom);
  EXPECT_EQ(Bar->Color(), clBtnFace);
  EXPECT_FALSE(Bar->SizeGrip());
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

}  // namespace
