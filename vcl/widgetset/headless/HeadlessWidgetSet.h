// The in-memory window system: windows that only remember what they were told, so that tests
// and scripted runs can read it, and system services that are recorded (beeps, message boxes
// answered with OK at once) or settable (screen size, cursor position, clipboard).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

class THeadlessWidgetSet;

// What a headless window was told last.
class THeadlessPeer : public TWindowPeer {
 public:
  THeadlessPeer(THeadlessWidgetSet& Owner, TControl& Control, const TCreateParams& Params);
  ~THeadlessPeer() override;

  TControl& Control() const { return FControl; }
  // The parameters it was made with: WindowClass, Style (alignment bits), ExStyle, caption.
  const TCreateParams& Params() const { return FParams; }
  // Style & 3: ES_LEFT, ES_CENTER or ES_RIGHT.
  std::uint32_t Alignment() const { return FParams.Style & 3u; }

  TRect Bounds() const { return FBounds; }
  bool Visible() const { return FVisible; }
  bool Enabled() const { return FEnabled; }
  const std::string& Text() const { return FText; }
  int SelStart() const { return FSelStart; }
  int SelLength() const { return FSelLength; }
  int Caret() const { return FCaret; }  // at the start or the end of the selection
  const TFont& Font() const { return FFont; }
  TColor Color() const { return FColor; }
  bool ReadOnly() const { return FReadOnly; }
  char PasswordChar() const { return FPasswordChar; }
  bool HasFormattingRect() const { return FHasFormattingRect; }
  TRect FormattingRect() const { return FFormattingRect; }
  bool FocusShown() const { return FFocusShown; }
  // Whether a selection is painted: one is there, and the window has the focus or was made
  // with ES_NOHIDESEL (HideSelection false).
  bool SelectionShown() const {
    return FSelLength != 0 && (FFocusShown || (FParams.Style & ES_NOHIDESEL) != 0);
  }
  int InvalidateCount() const { return FInvalidateCount; }

  void SetBounds(int Left, int Top, int Width, int Height) override;
  void SetVisible(bool Visible) override { FVisible = Visible; }
  void SetEnabled(bool Enabled) override { FEnabled = Enabled; }
  void SetText(const std::string& Text) override { FText = Text; }
  void SetSelection(int Start, int Length) override;
  void SetFont(const TFont& Font) override { FFont.Assign(Font); }
  void SetColor(TColor Color) override { FColor = Color; }
  void SetReadOnly(bool ReadOnly) override { FReadOnly = ReadOnly; }
  void SetPasswordChar(char PasswordChar) override { FPasswordChar = PasswordChar; }
  void SetFormattingRect(const TRect& Rect) override;
  void SetFocus(bool Focused) override { FFocusShown = Focused; }
  void Invalidate() override { ++FInvalidateCount; }

 private:
  THeadlessWidgetSet& FOwner;
  TControl& FControl;
  TCreateParams FParams;
  TRect FBounds;
  bool FVisible = false;
  bool FEnabled = true;
  std::string FText;
  int FSelStart = 0;
  int FSelLength = 0;
  int FCaret = 0;
  TFont FFont;
  TColor FColor = clWindow;
  bool FReadOnly = false;
  char FPasswordChar = 0;
  bool FHasFormattingRect = false;
  TRect FFormattingRect;
  bool FFocusShown = false;
  int FInvalidateCount = 0;
};

// What a headless menu window was told last: which items are shown open and which one is
// highlighted.
class THeadlessMenuPeer : public TMenuPeer {
 public:
  THeadlessMenuPeer(TMenu& Menu, TCustomForm* Form) : FMenu(Menu), FForm(Form) {}

  TMenu& Menu() const { return FMenu; }
  TCustomForm* Form() const { return FForm; }  // a menu bar's form
  const std::vector<TMenuItem*>& Open() const { return FOpen; }
  bool Shown() const { return !FOpen.empty(); }
  TMenuItem* Selected() const { return FSelected; }
  int ItemsChangedCount() const { return FItemsChanged; }

  void ItemsChanged() override { ++FItemsChanged; }
  void ShowOpen(const std::vector<TMenuItem*>& Open, TMenuItem* Selected) override {
    FOpen = Open;
    FSelected = Selected;
  }

 private:
  TMenu& FMenu;
  TCustomForm* FForm;
  std::vector<TMenuItem*> FOpen;
  TMenuItem* FSelected = nullptr;
  int FItemsChanged = 0;
};

class THeadlessWidgetSet : public TWidgetSet {
 public:
  THeadlessWidgetSet() = default;

  std::unique_ptr<TWindowPeer> CreatePeer(TControl& Control, const TCreateParams& Params) override;
  std::unique_ptr<TMenuPeer> CreateMenuBarPeer(TMainMenu& Menu, TCustomForm& Form) override;
  std::unique_ptr<TMenuPeer> CreatePopupMenuPeer(TPopupMenu& Menu) override;
  // A line of the default font with a margin above and below.
  int MenuBarHeight() const override { return 20; }

  void Beep() override;
  void ShowMessage(const std::string& Text) override;
  // Answered with UnattendedAnswer at once; heard as "confirm: TEXT: yes" (or no).
  bool Confirm(const std::string& Text) override;
  // Recorded and told as a message; ErrorMessages() counts them apart.
  void ShowErrorMessage(const std::string& Text) override;
  int ScreenWidth() const override { return FScreenWidth; }
  int ScreenHeight() const override { return FScreenHeight; }
  int ScreenPixelsPerInch() const override { return FPixelsPerInch; }  // settable; 96
  TPoint GetCursorPos() const override { return FCursorPos; }
  void SetCursorPos(const TPoint& P) override { FCursorPos = P; }
  std::string ClipboardText() const override { return FClipboard; }
  void SetClipboardText(const std::string& Text) override { FClipboard = Text; }
  void ProcessEvents() override {}
  void Run() override {}
  void Terminate() override {}
  // Always EConvertError: nothing is drawn.
  void Screenshot(TCustomForm& Form, const std::string& FileName) override;

  // Characters are (|Font.Height| + 1) / 2 pixels wide and lines |Font.Height| + 2 high (a
  // UTF-8 sequence counts as one character), so -11 gives 6 x 13.
  TSize TextExtent(const TFont& Font, const std::string& Text) const override;
  // Settable; 267 x 143 with a title band of 42 and a today line of 14 unless set.
  TSize MonthCalendarMinSize(const TFont& Font) const override;
  int MonthCalendarTitleHeight(const TFont& Font) const override;
  int MonthCalendarTodayHeight(const TFont& Font) const override;
  void SetMonthCalendarMetrics(TSize MinSize, int TitleHeight, int TodayHeight);

  // No frame unless asked for; with it, the classic metrics: a sizeable form has 4 pixels
  // around and a caption band of 19, a dialog 3 around, a tool window a caption of 15.
  TRect FormFrame(TFormBorderStyle Style) const override;
  void SetClassicFrame(bool Value) { FClassicFrame = Value; }

  // A clock of its own that only Wait moves on.
  std::uint64_t SetTimer(unsigned Interval, std::function<void()> Fire) override;
  void KillTimer(std::uint64_t Id) override;
  void Wait(unsigned Milliseconds) override;
  std::uint64_t Clock() const { return FClock; }  // milliseconds waited so far

  // ---- Test and script controls
  int Beeps() const { return FBeeps; }
  const std::vector<std::string>& Messages() const { return FMessages; }
  int ErrorMessages() const { return FErrorMessages; }
  void ClearLog();
  void SetScreenSize(int Width, int Height);
  void SetScreenPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  void SetListener(std::function<void(const std::string& Line)> Listener) override;
  // The peers made so far that still exist, oldest first.
  const std::vector<THeadlessPeer*>& Peers() const { return FPeers; }

 private:
  friend class THeadlessPeer;
  void Forget(THeadlessPeer* Peer);

  int FBeeps = 0;
  std::vector<std::string> FMessages;
  int FErrorMessages = 0;
  int FScreenWidth = 1024;
  int FScreenHeight = 768;
  int FPixelsPerInch = vcl::ScreenPixelsPerInch;
  TPoint FCursorPos;
  std::string FClipboard;
  std::function<void(const std::string&)> FListener;
  std::vector<THeadlessPeer*> FPeers;
  struct TDueTimer {
    std::uint64_t Id;
    unsigned Interval;
    std::uint64_t Due;
    std::function<void()> Fire;
  };
  std::vector<TDueTimer> FTimers;
  std::uint64_t FClock = 0;
  bool FClassicFrame = false;
  std::uint64_t FLastTimer = 0;
  TSize FCalendarMinSize{267, 143};
  int FCalendarTitleHeight = 42;
  int FCalendarTodayHeight = 14;
};

// The current window system as the headless one; EInvalidOperation when another is set.
THeadlessWidgetSet& HeadlessWidgetSet();
// The headless window of Control; nullptr while it has none.
THeadlessPeer* HeadlessPeer(const TControl& Control);
// The headless window of Menu; nullptr while it has none.
THeadlessMenuPeer* HeadlessMenuPeer(const TMenu& Menu);

}  // namespace vcl
