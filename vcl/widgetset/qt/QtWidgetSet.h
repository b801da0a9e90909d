// The window system on Qt 6 Widgets: real windows for the controls, the system's beep,
// message boxes, screen, cursor and clipboard. No Qt type appears here, so a program picks
// it without seeing Qt; QT_QPA_PLATFORM=offscreen gives real (drawn, grabbable) windows
// without a display.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

// Whether Qt has somewhere to put windows: QT_QPA_PLATFORM names a platform, or an X11 or
// Wayland display is set.
bool QtDisplayAvailable();

class TQtWidgetSet : public TWidgetSet {
 public:
  // Starts Qt's application object when the program has none (and stops it again on
  // destruction). EInvalidOperation when Qt has nowhere to put windows.
  TQtWidgetSet();
  ~TQtWidgetSet() override;

  std::unique_ptr<TWindowPeer> CreatePeer(TControl& Control, const TCreateParams& Params) override;
  // A QMenuBar in the form's window; a QMenu.
  std::unique_ptr<TMenuPeer> CreateMenuBarPeer(TMainMenu& Menu, TCustomForm& Form) override;
  std::unique_ptr<TMenuPeer> CreatePopupMenuPeer(TPopupMenu& Menu) override;
  // The height Qt's menu bar takes in the application's font.
  int MenuBarHeight() const override;

  void Beep() override;
  void ShowMessage(const std::string& Text) override;
  bool Confirm(const std::string& Text) override;
  void ShowErrorMessage(const std::string& Text) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  // The primary screen's logical resolution.
  int ScreenPixelsPerInch() const override;
  TPoint GetCursorPos() const override;
  void SetCursorPos(const TPoint& P) override;
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& Text) override;

  // Also deletes the windows dropped while Qt was delivering an event.
  void ProcessEvents() override;
  void Run() override;
  // Ends Run; called before Run, Run returns at once.
  void Terminate() override;
  // The form's own picture (without the window manager's frame), as PNG.
  void Screenshot(TCustomForm& Form, const std::string& FileName) override;

  // Qt's image readers (JPEG, GIF, ICO, ... as installed); BMP and PNG it cannot read fall
  // back to the common decoders, which name what is wrong.
  std::optional<TBmpImage> DecodeImage(std::string_view Data) const override;
  TSize TextExtent(const TFont& Font, const std::string& Text) const override;
  // Measured on a calendar window of the font: Qt's calendar below its navigation bar, with
  // the line that shows today's date.
  TSize MonthCalendarMinSize(const TFont& Font) const override;
  int MonthCalendarTitleHeight(const TFont& Font) const override;
  int MonthCalendarTodayHeight(const TFont& Font) const override;

  // None: Qt sizes and places a window by its client area, and the window manager's frame
  // lies around it.
  // QTimers; Wait runs the event loop for that long.
  std::uint64_t SetTimer(unsigned Interval, std::function<void()> Fire) override;
  void KillTimer(std::uint64_t Id) override;
  void Wait(unsigned Milliseconds) override;

  // ---- For scripted runs
  void SetListener(std::function<void(const std::string& Line)> Listener) override;
  // When set, a message box is shown and answered with OK at once (nobody is there to); set
  // from the start on the offscreen platform.
  void SetAnswerMessages(bool Value);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

// The current window system as the Qt one; EInvalidOperation when another is set.
TQtWidgetSet& QtWidgetSet();

}  // namespace vcl
