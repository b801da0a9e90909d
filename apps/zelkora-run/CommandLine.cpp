#include "apps/zelkora-run/CommandLine.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "apps/zelkora-run/KeyNames.h"

namespace zel::run {

namespace {

// "4096", "64K", "256M", "1G" (a B after the letter is allowed); nothing else.
std::uintmax_t SizeOf(const std::string& Name, const std::string& Value) {
  std::uintmax_t Size = 0;
  auto [Ptr, Err] = std::from_chars(Value.data(), Value.data() + Value.size(), Size);
  std::string Unit(Ptr, Value.data() + Value.size());
  for (char& C : Unit) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  if (Unit.size() == 2 && Unit[1] == 'B') Unit.pop_back();
  const int Shift = Unit.empty() ? 0 : Unit == "K" ? 10 : Unit == "M" ? 20 : Unit == "G" ? 30 : -1;
  if (Err != std::errc() || Ptr == Value.data() || Shift < 0 || Size > (UINTMAX_MAX >> Shift))
    throw ECommandLineError(Name + " takes a size such as 4096, 64K or 256M, not '" + Value + "'");
  return Size << Shift;
}

}  // namespace

TRunOptions ParseCommandLine(const std::vector<std::string>& Args) {
  TRunOptions Options;
  bool HaveDatabase = false, HaveScript = false, HaveScreenshot = false, HaveMaxSize = false;
  std::string MaxSize;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (A == "--help" || A == "-h") {
      Options.Help = true;
      continue;
    }
    if (A == "--headless") {
      Options.Headless = true;
      continue;
    }
    // An option with a value: "--db ADDRESS" or "--db=ADDRESS".
    std::string Name = A, Value;
    bool Inline = false;
    if (const std::size_t Eq = A.find('='); A.starts_with("--") && Eq != std::string::npos) {
      Name = A.substr(0, Eq);
      Value = A.substr(Eq + 1);
      Inline = true;
    }
    std::string* Target = nullptr;
    bool* Seen = nullptr;
    if (Name == "--db") {
      Target = &Options.Database;
      Seen = &HaveDatabase;
    } else if (Name == "--script") {
      Target = &Options.ScriptFile;
      Seen = &HaveScript;
    } else if (Name == "--screenshot") {
      Target = &Options.ScreenshotFile;
      Seen = &HaveScreenshot;
    } else if (Name == "--max-file-size") {
      Target = &MaxSize;
      Seen = &HaveMaxSize;
    }
    if (Target) {
      if (*Seen) throw ECommandLineError(Name + " is given twice");
      if (!Inline) {
        if (I + 1 >= Args.size()) throw ECommandLineError(Name + " needs a value");
        Value = Args[++I];
      }
      if (Value.empty()) throw ECommandLineError(Name + " needs a value");
      *Target = Value;
      *Seen = true;
      continue;
    }
    if (A.size() > 1 && A[0] == '-') throw ECommandLineError("unknown option " + A);
    if (!Options.FormFile.empty())
      throw ECommandLineError("one form at a time: " + Options.FormFile + " and " + A);
    Options.FormFile = A;
  }
  if (HaveMaxSize) Options.MaxFileSize = SizeOf("--max-file-size", MaxSize);
  if (Options.FormFile.empty() && !Options.Help) throw ECommandLineError("no form file given");
  if (!HaveDatabase && !Options.FormFile.empty())
    Options.Database = DefaultDatabase(Options.FormFile);
  return Options;
}

std::string DefaultDatabase(const std::string& FormFile) {
  std::filesystem::path P(FormFile);
  P.replace_extension(".db");
  return "sqlite:" + P.string();
}

namespace {

// Words filled into lines of at most Width columns, each indented by Indent blanks.
std::string Wrapped(const std::string& Words, std::size_t Indent, std::size_t Width) {
  std::string Lines, Line;
  for (std::size_t From = 0; From < Words.size();) {
    std::size_t To = Words.find(' ', From);
    if (To == std::string::npos) To = Words.size();
    const std::string Word = Words.substr(From, To - From);
    From = To + 1;
    if (!Line.empty() && Indent + Line.size() + 1 + Word.size() > Width) {
      Lines += std::string(Indent, ' ') + Line + "\n";
      Line.clear();
    }
    Line += (Line.empty() ? "" : " ") + Word;
  }
  return Lines + std::string(Indent, ' ') + Line + "\n";
}

}  // namespace

const std::string& HelpText() {
  static const std::string Text = [] {
    std::string T = R"(usage: zelkora-run FORM.dfm [--db ADDRESS] [--script FILE|-] [--headless]
                  [--screenshot FILE.png] [--max-file-size SIZE]

Reads the text form FORM.dfm (classes of the class library and of the Zelkora package,
found by name), connects every query whose DatabaseName is empty or 'default' to the
database, shows the form, and runs the script; without a script it enters the window
system's event loop (the in-memory window system has none and returns at once).

options:
  --db ADDRESS        the database: sqlite:PATH, sqlite::memory: or postgresql://...
                      (default: the SQLite file beside the form, sqlite:DIR/NAME.db; it
                      is opened only when a query or an sql command needs it)
  --script FILE       run the script in FILE; - reads it from standard input
  --headless          use the in-memory window system (also chosen when neither
                      DISPLAY nor WAYLAND_DISPLAY is set, except for --screenshot)
  --screenshot FILE   after the script (or right after showing), save the form's
                      picture to FILE.png and end instead of entering the event loop;
                      without a display the form is drawn offscreen
  --max-file-size SIZE
                      refuse a form or a script larger than SIZE bytes (a whole number,
                      or with K, M or G after it; default 256M) before reading it
  -h, --help          print this text

script: one command a line; blank lines and lines starting with # are skipped.
  focus NAME                move the focus to NAME as a click would (exit, then enter);
                            a control that cannot take the focus now keeps it where it is
  type TEXT                 one key stroke per character of TEXT (UTF-8), the rest of the
                            line after one space, taken as it stands (key down, character,
                            key up), to the control that has the focus, on a US layout; a
                            Latin-1 character no US key types comes as a character alone;
                            a character beyond Latin-1 goes into the focused edit at its
                            selection as an input method puts it (a change of the edit's
                            window, which no key filter sees)
  key KEY                   one key stroke: a single character or one of
KEYS
                            with Shift+ Ctrl+ Alt+ in front (Shift+Tab, Ctrl++); with Ctrl
                            or Alt a letter names its key (Ctrl+V, not Ctrl+Shift+V)
  select NAME START LENGTH  set an edit's selection (SelStart, SelLength)
  click NAME [X Y]          a left click at the client point (default: the centre); the
                            cursor is moved there first, and the click lands on the
                            innermost control at that point (click Date1.Popup 100 80
                            clicks the calendar of Date1's pop-up)
  click GRID row N          a left click on a grid's Nth row shown below its titles (1 is
                            the top one), which moves the dataset's cursor to its record
  dblclick NAME [X Y]       a double click where click NAME [X Y] clicks (dblclick GRID
                            row N too): the first press clicks, the second fires OnDblClick
  menu [MENU.]ITEM.ITEM...  choose a menu item as the mouse does: each item on the path
                            opens its submenu (its OnClick fires), the last is clicked; an
                            item is named by its caption without & (in any case; File.Save
                            as...) or by its name; the path starts on the form's menu bar,
                            or on the pop-up menu MENU, which pops up at the cursor first
                            (OnPopup); a disabled item on the way opens and clicks nothing.
                            Shortcuts and Alt+letter come through key (key Ctrl+S)
  cursor X Y                move the mouse cursor to the screen point
  screen WIDTH HEIGHT       the in-memory window system's screen size (1024 x 768 until
                            set); on another window system the screen is the display's,
                            and this is a script error
  recreate NAME             destroy NAME's window and make it again, as a change of a
                            window style does
  answer yes|no             how the Yes/No questions that follow are answered (at first:
                            yes), such as a navigator's "Delete record?"
  wait MS                   let MS milliseconds pass: the timers fire as they fall due,
                            earliest first (the in-memory window system's clock moves
                            only here; on Qt the event loop runs that long)
  set NAME.PROP VALUE       write a property, VALUE in text form syntax ('text', 12.5,
                            True, taRightJustify, [akLeft, akTop])
  call NAME.METHOD          a dataset method: Open Close First Prior Next Last Insert
                            Append Edit Post Cancel Delete Refresh
  print NAME.PROP           print "NAME.PROP = VALUE", VALUE in text form syntax
  expect NAME.PROP VALUE    stop with exit status 1 when the value differs from VALUE
                            (numbers compare by value: 0 equals 0.000000000000000000;
                            names of values in any case)
  sql TEXT                  run one SQL statement on the --db database (on the connection
                            the form's queries of that address share) and print each
                            row, fields joined by | (a null prints as nothing)
  screenshot FILE.png       save the form's picture; a window system that draws nothing
                            (the in-memory one) makes this a script error

  Keys go to the focused control of the active form (to the form when none has the
  focus): while a drop-down date edit's calendar is open, to the calendar. NAME is a
  component of the form, or the form itself, followed by the names of its parts: the
  components it owns by name (a navigator's buttons nbFirst nbPrior nbNext nbLast nbInsert
  nbDelete nbEdit nbPost nbCancel nbRefresh: click NAV.nbPost, expect NAV.nbPost.Enabled
  True), and a drop-down date edit's Button and Popup (its calendar form, whose parts are
  Panel1 and Calendar), so Date1.Popup.Calendar.Date is the date of Date1's open calendar.
  PROP is a published property, with dots into sub-objects (Font.Height); besides those,
  every control answers Text, SelStart, SelLength and Focused (read-only where its class
  does not publish them), a field answers Value (null when empty; set it to null to empty
  it), a dataset answers State, RecNo, RecordCount, Modified, BOF and EOF, and a grid
  TopRow (the first row shown), Row (the current record's) and RowCount (read-only).

printed lines, as things happen:
  beep                      the system beep
  message: TEXT             a message box, answered with OK
  confirm: TEXT: yes        a Yes/No question and its answer (see answer)
  error: CLASS: MESSAGE     an error that reached the application's handler (raised by a
                            control, a property's writer, a dataset method or an sql
                            statement); the run goes on
  focus: NAME               the focus moved to NAME (when the form is shown, and after
                            each key stroke, click or command that moved it)
  NAME.PROP = VALUE         from print
  expect failed: LINE: NAME.PROP = VALUE, expected VALUE
  script error: LINE: MESSAGE
                            a line that cannot be read, or names a component, property
                            or value the form does not have; the run stops

exit status: 0 the script ran to its end (or the event loop ended), 1 an expect failed,
2 a script error or a command line that cannot be followed, 3 the form, the script file,
the database or the screenshot could not be used (the message says why).
)";
    T.replace(T.find("KEYS\n"), 5, Wrapped(KeyNames() + ",", 28, 88));
    return T;
  }();
  return Text;
}

}  // namespace zel::run
