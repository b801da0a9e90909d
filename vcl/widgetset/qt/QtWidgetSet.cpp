#include "vcl/widgetset/qt/QtWidgetSet.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/widgetset/qt/QtButtonPeers.h"
#include "vcl/widgetset/qt/QtCalendarPeer.h"
#include "vcl/widgetset/qt/QtCheckPeers.h"
#include "vcl/widgetset/qt/QtConvert.h"
#include "vcl/widgetset/qt/QtEditPeer.h"
#include "vcl/widgetset/qt/QtFormPeer.h"
#include "vcl/widgetset/qt/QtGridPeer.h"
#include "vcl/widgetset/qt/QtImagePeers.h"
#include "vcl/widgetset/qt/QtListPeers.h"
#include "vcl/widgetset/qt/QtMemoPeer.h"
#include "vcl/widgetset/qt/QtMenuPeer.h"
#include "vcl/widgetset/qt/QtPageControlPeer.h"
#include "vcl/widgetset/qt/QtPaintedPeers.h"

namespace vcl {

bool QtDisplayAvailable() {
  for (const char* Name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* Value = std::getenv(Name);
    if (Value && *Value) return true;
  }
  return false;
}

namespace {

// The calendar measurements of one font.
struct TCalendarMetrics {
  TSize MinSize;
  int TitleHeight = 0;
  int TodayHeight = 0;
};

using TFontKey = std::tuple<std::string, int, std::uint8_t, int>;

TFontKey KeyOf(const TFont& Font) {
  std::uint8_t Style = 0;
  for (TFontStyle S : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    if (Font.Style().Contains(S)) Style |= std::uint8_t(1u << S);
  return {Font.Name(), Font.Height(), Style, Font.Pitch()};
}

QtMessageHandler PreviousHandler = nullptr;

// Qt's notes that the platform lacks a feature (the offscreen one cannot raise a window or
// grab the keyboard) or that it picked a runtime folder itself are nothing a user of the
// forms can act on; everything else goes where it went before.
void QuietHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Type == QtWarningMsg &&
      (Message.startsWith(QLatin1String("This plugin does not support")) ||
       Message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
    return;
  if (PreviousHandler) PreviousHandler(Type, Context, Message);
}

// Qt's application object must go before the program leaves main; a program that leaves the
// Qt window system current until it exits would have it destroyed among the static objects,
// after parts of Qt it needs. It is left to the operating system instead, still referenced
// so that leak checkers do not count it.
TWidgetSet* volatile LeftAtExit = nullptr;

void EndAtExit() {
  if (dynamic_cast<TQtWidgetSet*>(&WidgetSet())) LeftAtExit = SetWidgetSet(nullptr).release();
}

// Programs that choose their window system at run time (Application()->Initialize()) find
// this one once the library is loaded.
const bool ClassRegistered = (RegisterWidgetSetClass({"qt", QtDisplayAvailable,
                                                      []() -> std::unique_ptr<TWidgetSet> {
                                                        return std::make_unique<TQtWidgetSet>();
                                                      }}),
                              true);

}  // namespace

struct TQtWidgetSet::TImpl {
  // Qt keeps references to the arguments for the application's lifetime.
  int Argc = 1;
  char Arg0[8] = "zelkora";
  char* Argv[2] = {Arg0, nullptr};
  std::unique_ptr<QApplication> App;  // when this window system started Qt
  std::function<void(const std::string&)> Listener;
  bool AnswerMessages = false;
  bool TerminateAsked = false;
  int MenuBarHeight = 0;  // measured once
  mutable std::map<TFontKey, TCalendarMetrics> Calendars;
  std::map<std::uint64_t, std::unique_ptr<QTimer>> Timers;
  std::uint64_t LastTimer = 0;
  // Texts measured before: every edit of a form asks its font's line height as it is read,
  // and shaping the same text again each time would be most of reading the form.
  mutable std::map<std::pair<TFontKey, std::string>, TSize> Extents;

  void Tell(const std::string& Line) const {
    if (Listener) Listener(Line);
  }
  const TCalendarMetrics& Calendar(const TFont& Font) const;
  void ShowBox(int Icon, const std::string& Text);  // a QMessageBox::Icon
};

const TCalendarMetrics& TQtWidgetSet::TImpl::Calendar(const TFont& Font) const {
  auto [It, Inserted] = Calendars.try_emplace(KeyOf(Font));
  if (Inserted) {
    QWidget View;
    View.setFont(ToQFont(Font));
    MakeCalendarView(&View);
    View.ensurePolished();
    QSize Min = View.minimumSizeHint();
    It->second.MinSize = TSize{Min.width(), Min.height()};
    It->second.TitleHeight = TitleBandOf(&View)->sizeHint().height();
    It->second.TodayHeight = TodayLineOf(&View)->sizeHint().height();
  }
  return It->second;
}

TQtWidgetSet::TQtWidgetSet() : F(std::make_unique<TImpl>()) {
  QCoreApplication* Running = QCoreApplication::instance();
  if (!Running && !QtDisplayAvailable())
    throw EInvalidOperation(
        "Qt has no display to open windows on: set DISPLAY, or QT_QPA_PLATFORM=offscreen for "
        "windows without one");
  if (Running && !qobject_cast<QApplication*>(Running))
    throw EInvalidOperation("The program started Qt without widgets; windows need a QApplication");
  if (!Running) {
    PreviousHandler = qInstallMessageHandler(QuietHandler);
    F->App = std::make_unique<QApplication>(F->Argc, F->Argv);
    // Registered after the current window system's holder exists, so that it runs first.
    (void)WidgetSet();
    static const bool Registered = std::atexit(EndAtExit) == 0;
    (void)Registered;
  }
  // The class library closes its windows and ends the loop itself (closing the main form).
  QApplication::setQuitOnLastWindowClosed(false);
  // Nobody can see, let alone answer, a message box without a screen.
  F->AnswerMessages = QGuiApplication::platformName() == QLatin1String("offscreen");
}

TQtWidgetSet::~TQtWidgetSet() {
  F->Timers.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (F->App) {
    F->App.reset();
    qInstallMessageHandler(PreviousHandler);
  }
}

std::unique_ptr<TWindowPeer> TQtWidgetSet::CreatePeer(TControl& Control,
                                                      const TCreateParams& Params) {
  const std::string& Class = Params.WindowClass;
  if (Class == "FORM") return std::make_unique<TQtFormPeer>(Control, Params);
  if (Class == "EDIT") return std::make_unique<TQtEditPeer>(Control, Params);
  if (Class == "BUTTON") return std::make_unique<TQtButtonPeer>(Control, Params);
  if (Class == "BITBTN") return std::make_unique<TQtBitBtnPeer>(Control, Params);
  if (Class == "PAGECONTROL") return std::make_unique<TQtPageControlPeer>(Control, Params);
  if (Class == "STATUSBAR") return std::make_unique<TQtStatusBarPeer>(Control, Params);
  if (Class == "IMAGE") return std::make_unique<TQtImagePeer>(Control, Params);
  if (Class == "BEVEL") return std::make_unique<TQtBevelPeer>(Control, Params);
  if (Class == "CHECKBOX") return std::make_unique<TQtCheckBoxPeer>(Control, Params);
  if (Class == "RADIOBUTTON") return std::make_unique<TQtRadioButtonPeer>(Control, Params);
  if (Class == "COMBOBOX") return std::make_unique<TQtComboBoxPeer>(Control, Params);
  if (Class == "LISTBOX") return std::make_unique<TQtListBoxPeer>(Control, Params);
  if (Class == "MEMO") return std::make_unique<TQtMemoPeer>(Control, Params);
  if (Class == "GROUPBOX") return std::make_unique<TQtGroupBoxPeer>(Control, Params);
  if (Class == "SPEEDBUTTON") return std::make_unique<TQtSpeedButtonPeer>(Control, Params);
  if (Class == "STATIC") return std::make_unique<TQtLabelPeer>(Control, Params);
  if (Class == "PANEL") return std::make_unique<TQtPanelPeer>(Control, Params);
  if (Class == "MONTHCAL") return std::make_unique<TQtCalendarPeer>(Control, Params);
  if (Class == "DBGRID") return std::make_unique<TQtGridPeer>(Control, Params);
  // A plain container ("CONTROL") and any class without a look of its own.
  return std::make_unique<TQtPeer>(Control, Params,
                                   new TPeerWidget<QWidget>(TQtPeer::ParentWidget(Control)));
}

std::unique_ptr<TMenuPeer> TQtWidgetSet::CreateMenuBarPeer(TMainMenu& Menu, TCustomForm& Form) {
  auto* FormPeer = dynamic_cast<TQtPeer*>(Form.Peer());
  if (!FormPeer || !FormPeer->Widget())
    throw EInvalidOperation("Form " + Form.Name() + " has no window for its menu bar");
  return std::make_unique<TQtMenuPeer>(Menu, FormPeer->Widget());
}

std::unique_ptr<TMenuPeer> TQtWidgetSet::CreatePopupMenuPeer(TPopupMenu& Menu) {
  return std::make_unique<TQtMenuPeer>(Menu, nullptr);
}

int TQtWidgetSet::MenuBarHeight() const {
  if (F->MenuBarHeight == 0) {
    QMenuBar Bar;
    Bar.setNativeMenuBar(false);
    Bar.addAction(QStringLiteral("&File"));
    F->MenuBarHeight = Bar.sizeHint().height();
  }
  return F->MenuBarHeight;
}

void TQtWidgetSet::Beep() {
  QApplication::beep();
  F->Tell("beep");
}

void TQtWidgetSet::ShowMessage(const std::string& Text) { F->ShowBox(QMessageBox::NoIcon, Text); }

void TQtWidgetSet::ShowErrorMessage(const std::string& Text) {
  F->ShowBox(QMessageBox::Critical, Text);
}

void TQtWidgetSet::TImpl::ShowBox(int Icon, const std::string& Text) {
  Tell("message: " + Text);
  QMessageBox Box(static_cast<QMessageBox::Icon>(Icon), ToQString(Application()->Title()),
                  ToQString(Text), QMessageBox::Ok, QApplication::activeWindow());
  if (AnswerMessages) QTimer::singleShot(0, &Box, &QMessageBox::accept);
  TQtDispatch Scope;  // windows dropped while the box is up wait for the outer event's end
  Box.exec();
}

bool TQtWidgetSet::Confirm(const std::string& Text) {
  QMessageBox Box(QMessageBox::Question, ToQString(Application()->Title()), ToQString(Text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  Box.setDefaultButton(QMessageBox::Yes);
  bool Answer = false;
  if (F->AnswerMessages) {
    Answer = UnattendedAnswer();
    QTimer::singleShot(0, &Box,
                       [&Box, Answer] { Box.done(Answer ? QMessageBox::Yes : QMessageBox::No); });
  }
  TQtDispatch Scope;
  Answer = Box.exec() == QMessageBox::Yes;
  F->Tell("confirm: " + Text + (Answer ? ": yes" : ": no"));
  return Answer;
}

int TQtWidgetSet::ScreenWidth() const {
  QScreen* Screen = QGuiApplication::primaryScreen();
  return Screen ? Screen->geometry().width() : 0;
}

int TQtWidgetSet::ScreenHeight() const {
  QScreen* Screen = QGuiApplication::primaryScreen();
  return Screen ? Screen->geometry().height() : 0;
}

int TQtWidgetSet::ScreenPixelsPerInch() const {
  QScreen* Screen = QGuiApplication::primaryScreen();
  return Screen ? static_cast<int>(std::lround(Screen->logicalDotsPerInch()))
                : TWidgetSet::ScreenPixelsPerInch();
}

TPoint TQtWidgetSet::GetCursorPos() const {
  QPoint P = TQtPeer::ClickPosition().value_or(QCursor::pos());
  return Point(P.x(), P.y());
}

void TQtWidgetSet::SetCursorPos(const TPoint& P) { QCursor::setPos(P.X, P.Y); }

std::string TQtWidgetSet::ClipboardText() const {
  return FromQString(QGuiApplication::clipboard()->text());
}

void TQtWidgetSet::SetClipboardText(const std::string& Text) {
  QGuiApplication::clipboard()->setText(ToQString(Text));
}

void TQtWidgetSet::ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TQtWidgetSet::Run() {
  if (!F->TerminateAsked) QApplication::exec();
  F->TerminateAsked = false;
}

void TQtWidgetSet::Terminate() {
  F->TerminateAsked = true;
  QCoreApplication::quit();
}

void TQtWidgetSet::Screenshot(TCustomForm& Form, const std::string& FileName) {
  auto* Peer = dynamic_cast<TQtPeer*>(Form.Peer());
  QWidget* Window = Peer ? Peer->Widget() : nullptr;
  if (!Window || !Window->isVisible())
    throw EInvalidOperation("Cannot take a picture of " + Form.Name() + ": the form is not shown");
  ProcessEvents();  // lay out and polish what changed since the last event
  // The pop-ups open over the form (a drop-down's calendar, an open menu) are in the picture
  // where they lie, and the picture grows to hold them whole.
  QRect Area = Window->geometry();
  std::vector<QWidget*> Above;
  for (int I = 0; I < Screen()->FormCount(); ++I) {
    TCustomForm* Other = Screen()->Forms(I);
    auto* OtherPeer = dynamic_cast<TQtPeer*>(Other->Peer());
    QWidget* W = OtherPeer ? OtherPeer->Widget() : nullptr;
    if (Other == &Form || Other->BorderStyle() != bsNone || !W || !W->isVisible() ||
        !W->geometry().intersects(Window->geometry()))
      continue;
    Above.push_back(W);
    Area |= W->geometry();
  }
  for (QWidget* W : QApplication::topLevelWidgets()) {
    if (!qobject_cast<QMenu*>(W) || !W->isVisible() ||
        !W->geometry().intersects(Window->geometry()))
      continue;
    Above.push_back(W);
    Area |= W->geometry();
  }
  QPixmap Picture(Area.size());
  Picture.fill(Qt::transparent);
  QPainter Painter(&Picture);
  Painter.drawPixmap(Window->geometry().topLeft() - Area.topLeft(), Window->grab());
  for (QWidget* W : Above) Painter.drawPixmap(W->geometry().topLeft() - Area.topLeft(), W->grab());
  Painter.end();
  if (!Picture.save(ToQString(FileName), "PNG"))
    throw EConvertError("Could not write the picture of " + Form.Name() + " to " + FileName +
                        ": check that the folder exists and can be written");
}

std::optional<TBmpImage> TQtWidgetSet::DecodeImage(std::string_view Data) const {
  QImage Read;
  if (Data.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      !Read.loadFromData(reinterpret_cast<const uchar*>(Data.data()),
                         static_cast<int>(Data.size())))
    return TWidgetSet::DecodeImage(Data);
  QImage Rgb = Read.convertToFormat(QImage::Format_ARGB32);
  TBmpImage Image;
  Image.Width = Rgb.width();
  Image.Height = Rgb.height();
  Image.BitCount = Read.depth();
  Image.Pixels.reserve(static_cast<size_t>(Image.Width) * static_cast<size_t>(Image.Height));
  for (int Y = 0; Y < Image.Height; ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Rgb.constScanLine(Y));
    for (int X = 0; X < Image.Width; ++X) {
      // Transparent pixels blended onto white, as the common PNG reader does.
      QRgb P = Line[X];
      int A = qAlpha(P);
      auto Blend = [A](int C) {
        return static_cast<std::uint32_t>((C * A + 255 * (255 - A)) / 255);
      };
      Image.Pixels.push_back(Blend(qRed(P)) | (Blend(qGreen(P)) << 8) | (Blend(qBlue(P)) << 16));
    }
  }
  return Image;
}

TSize TQtWidgetSet::TextExtent(const TFont& Font, const std::string& Text) const {
  auto Key = std::make_pair(KeyOf(Font), Text);
  if (auto It = F->Extents.find(Key); It != F->Extents.end()) return It->second;
  QFontMetrics Metrics(ToQFont(Font));
  const TSize Size{Metrics.horizontalAdvance(ToQString(Text)), Metrics.height()};
  // Long-running programs measure many captions once each; the remembered ones stay few.
  constexpr size_t MaxExtents = 4096;
  if (F->Extents.size() >= MaxExtents) F->Extents.clear();
  F->Extents.emplace(std::move(Key), Size);
  return Size;
}

TSize TQtWidgetSet::MonthCalendarMinSize(const TFont& Font) const {
  return F->Calendar(Font).MinSize;
}
int TQtWidgetSet::MonthCalendarTitleHeight(const TFont& Font) const {
  return F->Calendar(Font).TitleHeight;
}
int TQtWidgetSet::MonthCalendarTodayHeight(const TFont& Font) const {
  return F->Calendar(Font).TodayHeight;
}

std::uint64_t TQtWidgetSet::SetTimer(unsigned Interval, std::function<void()> Fire) {
  auto Timer = std::make_unique<QTimer>();
  Timer->setInterval(static_cast<int>(std::clamp(Interval, 1u, unsigned{INT32_MAX})));
  Timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(Timer.get(), &QTimer::timeout, [Fire = std::move(Fire)] {
    TQtDispatch Scope;
    Fire();
  });
  Timer->start();
  F->Timers[++F->LastTimer] = std::move(Timer);
  return F->LastTimer;
}

void TQtWidgetSet::KillTimer(std::uint64_t Id) {
  auto It = F->Timers.find(Id);
  if (It == F->Timers.end()) return;
  // Killed from its own handler, the timer is still inside its signal.
  It->second->stop();
  It->second.release()->deleteLater();
  F->Timers.erase(It);
}

void TQtWidgetSet::Wait(unsigned Milliseconds) {
  QEventLoop Loop;
  QTimer::singleShot(std::chrono::milliseconds(Milliseconds), &Loop, &QEventLoop::quit);
  Loop.exec();
  ProcessEvents();
}

void TQtWidgetSet::SetListener(std::function<void(const std::string&)> Listener) {
  F->Listener = std::move(Listener);
}

void TQtWidgetSet::SetAnswerMessages(bool Value) { F->AnswerMessages = Value; }

TQtWidgetSet& QtWidgetSet() {
  if (auto* Set = dynamic_cast<TQtWidgetSet*>(&WidgetSet())) return *Set;
  throw EInvalidOperation("The current window system is not the Qt one");
}

}  // namespace vcl
