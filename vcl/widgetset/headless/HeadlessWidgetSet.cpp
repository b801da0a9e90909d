#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace vcl {

// ---- THeadlessPeer --------------------------------------------------------------

THeadlessPeer::THeadlessPeer(THeadlessWidgetSet& Owner, TControl& Control,
                             const TCreateParams& Params)
    : FOwner(Owner), FControl(Control), FParams(Params) {
  FBounds = vcl::Bounds(Params.X, Params.Y, Params.Width, Params.Height);
  FText = Params.Caption;
  FVisible = (Params.Style & WS_VISIBLE) != 0;
  FEnabled = (Params.Style & WS_DISABLED) == 0;
  FReadOnly = (Params.Style & ES_READONLY) != 0;
  FOwner.FPeers.push_back(this);
}

THeadlessPeer::~THeadlessPeer() { FOwner.Forget(this); }

void THeadlessPeer::SetBounds(int Left, int Top, int Width, int Height) {
  FBounds = vcl::Bounds(Left, Top, Width, Height);
}

void THeadlessPeer::SetSelection(int Start, int Length) {
  FCaret = Start + Length;
  FSelStart = Length < 0 ? Start + Length : Start;
  FSelLength = Length < 0 ? -Length : Length;
}

void THeadlessPeer::SetFormattingRect(const TRect& Rect) {
  FHasFormattingRect = true;
  FFormattingRect = Rect;
}

// ---- THeadlessWidgetSet ---------------------------------------------------------

std::unique_ptr<TWindowPeer> THeadlessWidgetSet::CreatePeer(TControl& Control,
                                                            const TCreateParams& Params) {
  return std::make_unique<THeadlessPeer>(*this, Control, Params);
}

std::unique_ptr<TMenuPeer> THeadlessWidgetSet::CreateMenuBarPeer(TMainMenu& Menu,
                                                                 TCustomForm& Form) {
  return std::make_unique<THeadlessMenuPeer>(Menu, &Form);
}

std::unique_ptr<TMenuPeer> THeadlessWidgetSet::CreatePopupMenuPeer(TPopupMenu& Menu) {
  return std::make_unique<THeadlessMenuPeer>(Menu, nullptr);
}

void THeadlessWidgetSet::Forget(THeadlessPeer* Peer) { std::erase(FPeers, Peer); }

void THeadlessWidgetSet::Beep() {
  ++FBeeps;
  if (FListener) FListener("beep");
}

void THeadlessWidgetSet::ShowMessage(const std::string& Text) {
  FMessages.push_back(Text);
  if (FListener) FListener("message: " + Text);
}

bool THeadlessWidgetSet::Confirm(const std::string& Text) {
  const bool Answer = UnattendedAnswer();
  FMessages.push_back(Text);
  if (FListener) FListener("confirm: " + Text + (Answer ? ": yes" : ": no"));
  return Answer;
}

void THeadlessWidgetSet::ShowErrorMessage(const std::string& Text) {
  ++FErrorMessages;
  ShowMessage(Text);
}

void THeadlessWidgetSet::Screenshot(TCustomForm& Form, const std::string&) {
  throw EConvertError("The headless window system draws nothing, so " + Form.Name() +
                      " has no picture to save");
}

namespace {

int CharacterCount(const std::string& Text) {
  // Continuation bytes of UTF-8 sequences do not start a character.
  return static_cast<int>(std::count_if(Text.begin(), Text.end(), [](char Ch) {
    return (static_cast<unsigned char>(Ch) & 0xC0u) != 0x80u;
  }));
}

}  // namespace

TSize THeadlessWidgetSet::TextExtent(const TFont& Font, const std::string& Text) const {
  const std::int64_t Height = std::abs(std::int64_t{Font.Height()});
  return TSize{ClampToInt(CharacterCount(Text) * ((Height + 1) / 2)), ClampToInt(Height + 2)};
}

TSize THeadlessWidgetSet::MonthCalendarMinSize(const TFont&) const { return FCalendarMinSize; }
int THeadlessWidgetSet::MonthCalendarTitleHeight(const TFont&) const {
  return FCalendarTitleHeight;
}
int THeadlessWidgetSet::MonthCalendarTodayHeight(const TFont&) const {
  return FCalendarTodayHeight;
}

void THeadlessWidgetSet::SetMonthCalendarMetrics(TSize MinSize, int TitleHeight, int TodayHeight) {
  FCalendarMinSize = MinSize;
  FCalendarTitleHeight = TitleHeight;
  FCalendarTodayHeight = TodayHeight;
}

void THeadlessWidgetSet::ClearLog() {
  FBeeps = 0;
  FMessages.clear();
  FErrorMessages = 0;
}

void THeadlessWidgetSet::SetScreenSize(int Width, int Height) {
  FScreenWidth = Width;
  FScreenHeight = Height;
}

void THeadlessWidgetSet::SetListener(std::function<void(const std::string&)> Listener) {
  FListener = std::move(Listener);
}

TRect THeadlessWidgetSet::FormFrame(TFormBorderStyle Style) const {
  if (!FClassicFrame) return TRect{};
  constexpr int Caption = 19, SmallCaption = 15, Border = 4, DialogBorder = 3;
  switch (Style) {
    case bsNone: return TRect{};
    case bsSizeable: return TRect{Border, Border + Caption, Border, Border};
    case bsSizeToolWin: return TRect{Border, Border + SmallCaption, Border, Border};
    case bsToolWindow:
      return TRect{DialogBorder, DialogBorder + SmallCaption, DialogBorder, DialogBorder};
    default: return TRect{DialogBorder, DialogBorder + Caption, DialogBorder, DialogBorder};
  }
}

std::uint64_t THeadlessWidgetSet::SetTimer(unsigned Interval, std::function<void()> Fire) {
  const unsigned Step = std::max(Interval, 1u);
  FTimers.push_back({++FLastTimer, Step, FClock + Step, std::move(Fire)});
  return FLastTimer;
}

void THeadlessWidgetSet::KillTimer(std::uint64_t Id) {
  std::erase_if(FTimers, [Id](const TDueTimer& T) { return T.Id == Id; });
}

void THeadlessWidgetSet::Wait(unsigned Milliseconds) {
  const std::uint64_t End = FClock + Milliseconds;
  for (;;) {
    // The timer due first (the older of two due together); a handler may set or kill timers.
    auto Next = std::min_element(FTimers.begin(), FTimers.end(),
                                 [](const TDueTimer& A, const TDueTimer& B) {
                                   return A.Due != B.Due ? A.Due < B.Due : A.Id < B.Id;
                                 });
    if (Next == FTimers.end() || Next->Due > End) break;
    FClock = Next->Due;
    Next->Due += Next->Interval;
    std::function<void()> Fire = Next->Fire;  // the timer may be killed while it fires
    Fire();
  }
  FClock = End;
}

THeadlessWidgetSet& HeadlessWidgetSet() {
  if (auto* Set = dynamic_cast<THeadlessWidgetSet*>(&WidgetSet())) return *Set;
  throw EInvalidOperation("The current window system is not the headless one");
}

THeadlessPeer* HeadlessPeer(const TControl& Control) {
  return dynamic_cast<THeadlessPeer*>(Control.Peer());
}

THeadlessMenuPeer* HeadlessMenuPeer(const TMenu& Menu) {
  return dynamic_cast<THeadlessMenuPeer*>(Menu.Peer());
}

}  // namespace vcl
