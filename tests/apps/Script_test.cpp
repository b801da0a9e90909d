#include "apps/zelkora-run/Script.h"

#include <gtest/gtest.h>

namespace zel::run {
namespace {

TEST(Script, ReadsEveryCommandWithItsArguments) {
  const auto C = ParseScript(
      "# a walk through the form\n"
      "\n"
      "focus edName\n"
      "type  two  spaces \n"
      "key Shift+Tab\n"
      "select edAmount 1 3\n"
      "click btnOk\n"
      "click btnOk 4 -2\n"
      "set edAmount.Font.Height   -11  \n"
      "call qOrders.post\n"
      "   print edName.Text\n"
      "expect edName.Text 'it''s'\n"
      "sql select a, b from t where c = '#'\r\n"
      "screenshot out/form one.png\n");
  ASSERT_EQ(C.size(), 12u);
  EXPECT_EQ(C[0].Kind, ckFocus);
  EXPECT_EQ(C[0].Line, 3);
  EXPECT_EQ(C[0].Name, "edName");
  EXPECT_EQ(C[1].Kind, ckType);
  EXPECT_EQ(C[1].Text, " two  spaces ");  // after the one blank, as it stands
  EXPECT_EQ(C[2].Kind, ckKey);
  EXPECT_EQ(C[2].Stroke, *KeyStrokeOfName("Shift+Tab"));
  EXPECT_EQ(C[3].Kind, ckSelect);
  EXPECT_EQ(C[3].Start, 1);
  EXPECT_EQ(C[3].Length, 3);
  EXPECT_FALSE(C[4].Point.has_value());
  ASSERT_TRUE(C[5].Point.has_value());
  EXPECT_EQ(*C[5].Point, vcl::Point(4, -2));
  EXPECT_EQ(C[6].Kind, ckSet);
  EXPECT_EQ(C[6].Name, "edAmount");
  EXPECT_EQ(C[6].Member, "Font.Height");
  EXPECT_EQ(C[6].Text, "-11");
  EXPECT_EQ(C[7].Kind, ckCall);
  EXPECT_EQ(C[7].Method, mdPost);
  EXPECT_EQ(C[8].Kind, ckPrint);
  EXPECT_EQ(C[8].Line, 11);
  EXPECT_EQ(C[9].Text, "'it''s'");
  EXPECT_EQ(C[10].Kind, ckSql);
  EXPECT_EQ(C[10].Text, "select a, b from t where c = '#'");
  EXPECT_EQ(C[11].Kind, ckScreenshot);
  EXPECT_EQ(C[11].Text, "out/form one.png");
}

TEST(Script, ReadsTheDataControlsForms) {
  const auto C =
      ParseScript("click NAV.nbPost\nclick GRID row 3\nanswer No\ndblclick GRID row 2\n");
  ASSERT_EQ(C.size(), 4u);
  EXPECT_EQ(C[3].Kind, ckDblClick);
  EXPECT_EQ(C[3].Row, 2);
  EXPECT_EQ(C[0].Name, "NAV.nbPost");
  EXPECT_EQ(C[1].Name, "GRID");
  EXPECT_EQ(C[1].Row, 3);
  EXPECT_FALSE(C[1].Point.has_value());
  EXPECT_EQ(C[2].Kind, ckAnswer);
  EXPECT_FALSE(C[2].Answer);
}

// A menu path is the rest of the line: captions hold blanks and dots.
TEST(Script, ReadsAMenuPathAsWritten) {
  const auto C = ParseScript("menu File.Save as... \n");
  ASSERT_EQ(C.size(), 1u);
  EXPECT_EQ(C[0].Kind, ckMenu);
  EXPECT_EQ(C[0].Text, "File.Save as...");
}

TEST(Script, ReadsWait) {
  const auto C = ParseScript("wait 1500\nwait 0\n");
  ASSERT_EQ(C.size(), 2u);
  EXPECT_EQ(C[0].Kind, ckWait);
  EXPECT_EQ(C[0].Milliseconds, 1500);
  EXPECT_EQ(C[1].Milliseconds, 0);
  EXPECT_THROW(ParseScript("wait -5\n"), EScriptError);
  EXPECT_THROW(ParseScript("wait\n"), EScriptError);
}

struct TBadLine {
  const char* Script;
  int Line;
  const char* MessagePart;
};

// A component's parts after dots, the cursor, the in-memory screen and a new window.
TEST(Script, ReadsPartsCursorScreenAndRecreate) {
  const auto C = ParseScript(
      "dblclick Date1.Popup 100 43\n"
      "cursor -5 700\n"
      "screen 800 600\n"
      "recreate Date1\n"
      "print Date1.Popup.Calendar.Date\n");
  ASSERT_EQ(C.size(), 5u);
  EXPECT_EQ(C[0].Kind, ckDblClick);
  EXPECT_EQ(C[0].Name, "Date1.Popup");
  EXPECT_EQ(*C[0].Point, vcl::Point(100, 43));
  EXPECT_EQ(C[1].Kind, ckCursor);
  EXPECT_EQ(*C[1].Point, vcl::Point(-5, 700));
  EXPECT_EQ(C[2].Kind, ckScreen);
  EXPECT_EQ(*C[2].Point, vcl::Point(800, 600));
  EXPECT_EQ(C[3].Kind, ckRecreate);
  EXPECT_EQ(C[3].Name, "Date1");
  EXPECT_EQ(C[4].Name, "Date1");
  EXPECT_EQ(C[4].Member, "Popup.Calendar.Date");
}

TEST(Script, ABadLineIsAScriptErrorNamingItsLine) {
  const TBadLine Cases[] = {
      {"jump edName", 1, "unknown command 'jump'"},
      {"# ok\nfocus", 2, "focus needs a component name"},
      {"focus 1st", 1, "'1st' is not a component name"},
      {"focus a b", 1, "unexpected 'b' after focus"},
      {"type", 1, "type needs the text to type"},
      {"key", 1, "key needs a key name"},
      {"key Shift+Foo", 1, "unknown key 'Shift+Foo'"},
      {"select e 1", 1, "select needs a selection length"},
      {"select e -1 0", 1, "'-1' is not a selection start"},
      {"select e 1 x", 1, "'x' is not a selection length"},
      {"click e 5", 1, "click needs a client Y coordinate"},
      {"dblclick e 5", 1, "dblclick needs a client Y coordinate"},
      {"set e.Text", 1, "set needs a value"},
      {"set e 'x'", 1, "'e' is not NAME.PROP"},
      {"set e. 'x'", 1, "'e.' is not NAME.PROP"},
      {"print e.Font..Height", 1, "is not NAME.PROP"},
      {"expect .Text 'x'", 1, "is not NAME.PROP"},
      {"call q.Execute", 1, "not 'Execute'"},
      {"sql   ", 1, "sql needs an SQL statement"},
      {"screenshot", 1, "screenshot needs a file name"},
      {"click Date1..Popup", 1, "'Date1..Popup' is not a component name"},
      {"cursor 5", 1, "cursor needs a screen Y coordinate"},
      {"screen 0 600", 1, "'0' is not a screen width"},
      {"recreate", 1, "recreate needs a component name"},
      {"click GRID row 0", 1, "'0' is not a row number"},
      {"click GRID row", 1, "click needs a row number"},
      {"answer maybe", 1, "answer takes yes or no, not 'maybe'"},
      {"menu  ", 1, "menu needs a menu path"},
  };
  for (const TBadLine& C : Cases) {
    SCOPED_TRACE(C.Script);
    try {
      ParseScript(C.Script);
      ADD_FAILURE() << "no error";
    } catch (const EScriptError& E) {
      EXPECT_EQ(E.Line(), C.Line);
      EXPECT_NE(E.Message().find(C.MessagePart), std::string::npos) << E.Message();
    }
  }
}

TEST(Script, CommentsAndBlankLinesRunNothing) {
  EXPECT_TRUE(ParseScript("").empty());
  EXPECT_TRUE(ParseScript("\n\n   \t\n  # focus x\n#\n").empty());
  // A '#' inside a line is text: a character code in a value, a character to type.
  const auto C = ParseScript("type a#b\nexpect e.Text 'a'#35'b'\n");
  ASSERT_EQ(C.size(), 2u);
  EXPECT_EQ(C[0].Text, "a#b");
  EXPECT_EQ(C[1].Text, "'a'#35'b'");
}

}  // namespace
}  // namespace zel::run
