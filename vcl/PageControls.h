// The page control: tabs along its top, one tab sheet per tab, and only the active sheet (with
// the controls on it) shown. A user changes the page by clicking a tab, with the arrow keys on
// the focused tabs, or with Ctrl+Tab / Ctrl+Shift+Tab (and Ctrl+PageDown / Ctrl+PageUp) from
// any control inside; OnChanging may refuse, OnChange follows. A program's change fires neither.
#pragma once

#include <vector>

#include "vcl/Controls.h"

namespace vcl {

class TPageControl;

enum TTabStyle : std::uint8_t { tsTabs, tsButtons, tsFlatButtons };
VCL_ENUM(TTabStyle, tsTabs, tsButtons, tsFlatButtons)
enum TTabPosition : std::uint8_t { tpTop, tpBottom, tpLeft, tpRight };
VCL_ENUM(TTabPosition, tpTop, tpBottom, tpLeft, tpRight)

using TTabChangingEvent = TEvent<TObject*, bool& /*AllowChange*/>;

// One page. Its page control places it over its display area and shows it while it is the
// active page; it is hidden otherwise, and so are the controls on it.
class TTabSheet : public TWinControl {
  VCL_CLASS(TTabSheet, TWinControl)

 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  // Its parent, when that is a page control; setting it moves the sheet there.
  TPageControl* PageControl() const;
  void SetPageControl(TPageControl* Value);
  void SetParent(TWinControl* AParent) override;
  // Position among the page control's pages (-1 without one); setting it moves the page.
  int PageIndex() const;
  void SetPageIndex(int Value);
  // Whether the page has a tab; a page without one can still be made active by the program.
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // Position among the shown tabs; -1 when its tab is hidden.
  int TabIndex() const;
  // Its tab's picture in an image list of the page control. Designers number each new page
  // so; there are no image lists here, so it is kept for the form and shows nothing.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }

  VCL_EVENT(TNotifyEvent, OnShow)
  VCL_EVENT(TNotifyEvent, OnHide)

 protected:
  friend class TPageControl;
  void CreateParams(TCreateParams& Params) override;
  void CMTextChanged() override;

 private:
  bool FTabVisible = true;
  int FImageIndex = 0;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
};

class TPageControl : public TWinControl {
  VCL_CLASS(TPageControl, TWinControl)

 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int Index) const;  // EListError out of range
  // The page shown (nullptr: none). Setting it shows that page and hides the one before; when
  // the focus was on the page left, it moves to the first control of the new page (the page
  // control itself when that page has none), and when leaving the focused control is refused
  // the page stays. A page of another page control is ignored.
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* Value);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Value);
  // The active page's position among the shown tabs (-1: none); setting it shows that page.
  int TabIndex() const { return FActivePage ? FActivePage->TabIndex() : -1; }
  void SetTabIndex(int Value);
  // The page after (or before) CurPage, wrapping round, with a shown tab when CheckTabVisible;
  // nullptr when there is none.
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
  // Changes the page as a user does: OnChanging may refuse, then OnChange.
  void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle Value);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }
  // 0: as high as the font needs, as wide as its caption.
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int Value);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value);

  // ---- Geometry, in client coordinates (the window system draws from it)
  // The height of the tab row.
  int TabRowHeight() const;
  // Where tab TabIndex (among the shown tabs) is drawn, and the page under it for a tab index.
  TRect TabRect(int TabIndex) const;
  TTabSheet* PageOfTab(int TabIndex) const;
  // The tab at a point, -1 where there is none.
  int IndexOfTabAt(int X, int Y) const;
  // The area the pages cover, inside the frame below the tabs.
  TRect DisplayRect() const;

  VCL_EVENT(TNotifyEvent, OnChange)
  VCL_EVENT(TTabChangingEvent, OnChanging)

 protected:
  friend class TTabSheet;
  void CreateParams(TCreateParams& Params) override;
  void AlignControls() override;
  // A click on a tab changes the page as a user does.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp while the focus is on the page
  // control or a control inside; other keys go on to the controls inside.
  bool DialogKey(Word Key, TShiftState Shift) override;
  // A page's accelerator (its tab shown) makes it the active page as a click on its tab does;
  // else the controls of the active page have their own.
  bool DialogChar(char Key) override;
  // The arrow keys on the focused tabs move to the neighbouring tab, without wrapping.
  void DefaultKeyDown(Word Key, TShiftState Shift) override;
  void CMFontChanged() override;
  virtual bool CanChange();  // fires OnChanging
  virtual void Change();     // fires OnChange

 private:
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, int NewIndex);
  // Shows Page in place of the active one; false when the focus could not leave that one.
  bool ShowPage(TTabSheet* Page);
  // Shows Page as a user's choice: OnChanging, the change, OnChange.
  void ChangeByUser(TTabSheet* Page);
  std::vector<TTabSheet*> ShownTabs() const;
  void TabsChanged();

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  TTabStyle FStyle = tsTabs;
  TTabPosition FTabPosition = tpTop;
  bool FMultiLine = false;
  bool FHotTrack = false;
  int FTabHeight = 0;
  int FTabWidth = 0;
  TNotifyEvent FOnChange;
  TTabChangingEvent FOnChanging;
};

}  // namespace vcl
