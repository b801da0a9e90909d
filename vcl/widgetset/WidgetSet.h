// What a window system must provide to the class library: windows that mirror controls
// (TWindowPeer) and the system services (beep, message box, screen, cursor, clipboard, event
// loop). The controls decide everything; a window system shows their state and reports input
// to their Handle... entry points. No toolkit type appears here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/BmpFormat.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/Types.h"

namespace vcl {

class TCustomForm;
class TMenu;
class TMenuItem;
class TMainMenu;
class TPopupMenu;

// The window of one control. The control calls these whenever its state changes; a peer
// never changes the control by itself.
class TWindowPeer {
 public:
  virtual ~TWindowPeer() = default;

  // Relative to the parent's client area; a form's are screen coordinates.
  virtual void SetBounds(int Left, int Top, int Width, int Height) = 0;
  virtual void SetVisible(bool Visible) = 0;
  virtual void SetEnabled(bool Enabled) = 0;
  // The text of an edit, the caption of a label, button or form.
  virtual void SetText(const std::string& Text) = 0;
  // Start counts characters from 0 and is where the selection was begun; the caret stands
  // at Start + Length, so a negative Length is a selection made leftwards and 0 a caret.
  virtual void SetSelection(int Start, int Length) = 0;
  virtual void SetFont(const TFont& Font) = 0;
  virtual void SetColor(TColor Color) = 0;
  virtual void SetReadOnly(bool ReadOnly) = 0;
  virtual void SetPasswordChar(char PasswordChar) = 0;  // #0: the text shows as it is
  // The rectangle an edit draws its text in (EM_SETRECTNP), in client coordinates.
  virtual void SetFormattingRect(const TRect& Rect) = 0;
  // Shows (or stops showing) that the control has the focus; the form decided it.
  virtual void SetFocus(bool Focused) = 0;
  // The control's look changed in a way the calls above do not carry (a glyph, a date).
  virtual void Invalidate() = 0;
  // The parent's window goes right after this one, and with it every window inside it: the
  // peer may leave its window to go with the parent's instead of freeing it on its own.
  virtual void GoesWithParent() {}
};

// The window of a menu: a form's menu bar or a pop-up menu. It shows the menu's items and
// what of it is open, and reports the user's mouse to the menu's Handle... entry points; the
// keyboard reaches an open menu through the focused control's key strokes.
class TMenuPeer {
 public:
  virtual ~TMenuPeer() = default;

  // Items were added, removed or changed: show them as they are now.
  virtual void ItemsChanged() = 0;
  // What is open (TMenu::OpenItems, the root first) and the highlighted item; an empty list
  // closes whatever is shown. A pop-up menu opens at its PopupPoint.
  virtual void ShowOpen(const std::vector<TMenuItem*>& Open, TMenuItem* Selected) = 0;
};

// One window system. There is one current instance (WidgetSet()), the headless one unless
// another was set; set it before any window is made.
class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;

  // A window for Control, of the kind Params.WindowClass names, with the caption, bounds,
  // visibility (WS_VISIBLE) and enabled state (WS_DISABLED) of Params; the control then tells
  // it the rest (font, colour, and what its class mirrors). Control's parent, if any, already
  // has its peer.
  virtual std::unique_ptr<TWindowPeer> CreatePeer(TControl& Control,
                                                  const TCreateParams& Params) = 0;

  // The bar of Menu at the top of Form's window (Form has its window), and the window of a
  // pop-up menu.
  virtual std::unique_ptr<TMenuPeer> CreateMenuBarPeer(TMainMenu& Menu, TCustomForm& Form) = 0;
  virtual std::unique_ptr<TMenuPeer> CreatePopupMenuPeer(TPopupMenu& Menu) = 0;
  // The height a form's menu bar takes from the top of its client area.
  virtual int MenuBarHeight() const = 0;

  virtual void Beep() = 0;
  // A modal message box with an OK button, titled with the application's Title; returns
  // when it is answered.
  virtual void ShowMessage(const std::string& Text) = 0;
  // A modal question with Yes and No buttons; true for Yes. Where nobody can answer (the
  // headless window system, an offscreen screen) it gives UnattendedAnswer.
  virtual bool Confirm(const std::string& Text) = 0;
  bool UnattendedAnswer() const { return FUnattendedAnswer; }
  void SetUnattendedAnswer(bool Value) { FUnattendedAnswer = Value; }
  // The same for an error the application reports (TApplication::ShowException): the box
  // shows the system's error icon.
  virtual void ShowErrorMessage(const std::string& Text) = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The screen's resolution (logical dots per inch) that forms with Scaled are scaled to.
  virtual int ScreenPixelsPerInch() const { return vcl::ScreenPixelsPerInch; }
  virtual TPoint GetCursorPos() const = 0;
  virtual void SetCursorPos(const TPoint& P) = 0;
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(const std::string& Text) = 0;

  // Handles the input that is waiting, then returns.
  virtual void ProcessEvents() = 0;
  // Runs the event loop until Terminate.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  // Saves the picture of a shown form as PNG; EConvertError when this window system cannot.
  virtual void Screenshot(TCustomForm& Form, const std::string& FileName) = 0;

  // The colours of a picture file. Every window system reads BMP and PNG; one with image
  // readers of its own reads what they read (JPEG, ...). nullopt for a format it cannot read;
  // EInvalidGraphic for a damaged file of a format it reads.
  virtual std::optional<TBmpImage> DecodeImage(std::string_view Data) const;

  // Text metrics: the size of Text drawn in Font.
  virtual TSize TextExtent(const TFont& Font, const std::string& Text) const = 0;
  // Month calendar metrics for a font: the smallest size that shows one month, the height of
  // the title band (month and year with the paging buttons) and of the line with today's date.
  virtual TSize MonthCalendarMinSize(const TFont& Font) const = 0;
  virtual int MonthCalendarTitleHeight(const TFont& Font) const = 0;
  virtual int MonthCalendarTodayHeight(const TFont& Font) const = 0;

  // ---- Top-level windows
  // The frame a form's Width and Height include around its client area for its border style:
  // the borders and the caption band. None by default: the window manager draws its frame
  // outside the window's size, as it does on Qt.
  virtual TRect FormFrame(TFormBorderStyle) const { return TRect{}; }
  // Where a form placed by the window system (poDefault, poDefaultPosOnly) goes, each one
  // below and right of the one before, and the size it gives (poDefault, poDefaultSizeOnly).
  virtual TPoint DefaultFormPosition();
  virtual TSize DefaultFormSize() const;

  // ---- Timers
  // Calls Fire every Interval milliseconds (1 or more) from the event loop until KillTimer;
  // returns the timer's id, never 0.
  virtual std::uint64_t SetTimer(unsigned Interval, std::function<void()> Fire) = 0;
  virtual void KillTimer(std::uint64_t Id) = 0;
  // Lets Milliseconds pass with the timers firing as they fall due, earliest first: the
  // in-memory window system moves its clock on, one with an event loop runs it that long.
  virtual void Wait(unsigned Milliseconds) = 0;

  // Told of every beep ("beep"), message box ("message: TEXT") and question ("confirm: TEXT:
  // yes") as it happens: what a scripted run reports of what the window system did by itself.
  virtual void SetListener(std::function<void(const std::string& Line)> Listener) = 0;

 private:
  bool FUnattendedAnswer = true;
  int FDefaultPlaced = 0;  // forms placed by DefaultFormBounds
};

TWidgetSet& WidgetSet();
// Makes Value the current window system and returns the previous one (nullptr: the headless
// one is made again).
std::unique_ptr<TWidgetSet> SetWidgetSet(std::unique_ptr<TWidgetSet> Value);
// Whether a program made a window system current (SetWidgetSet with one), rather than
// running on the headless one that is there from the start.
bool WidgetSetAssigned();

// ---- Choosing the window system at run time

// A window system that a library of real windows offers; it registers it as it loads.
struct TWidgetSetClass {
  std::string Name;     // what ZEL_WIDGETSET and CreateWidgetSet call it ("qt")
  bool (*Available)();  // whether it has somewhere to put windows now
  std::unique_ptr<TWidgetSet> (*Create)();
};
void RegisterWidgetSetClass(const TWidgetSetClass& Class);

// A new window system. By Name: "headless", or one registered (EInvalidOperation when none
// of that name is linked in). Without: the first registered one that is available, else the
// headless one, so that a program shows real windows wherever there is a display.
std::unique_ptr<TWidgetSet> CreateWidgetSet(const std::string& Name = {});

}  // namespace vcl
