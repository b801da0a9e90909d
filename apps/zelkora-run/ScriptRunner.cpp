#include "apps/zelkora-run/ScriptRunner.h"

#include "apps/zelkora-run/CommandLine.h"
#include "apps/zelkora-run/Members.h"
#include "apps/zelkora-run/Parts.h"
#include "vcl/DBGrid.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/TypInfo.h"
#include "vcl/widgetset/WidgetSet.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace zel::run {

int TScriptRunner::Run(const std::vector<TScriptCommand>& Commands) {
  for (const TScriptCommand& C : Commands) {
    try {
      if (!Execute(C)) return kExitExpectFailed;
    } catch (const EScriptError& E) {
      FLog.ScriptError(E.Line(), E.Message());
      return kExitScriptError;
    }
  }
  return kExitOk;
}

template <class F>
void TScriptRunner::AsApplication(F&& Work) {
  try {
    Work();
  } catch (const EScriptError&) {
    throw;
  } catch (const ECannotRun&) {
    throw;
  } catch (const vcl::EDatabaseError& E) {
    // A query that could not reach the database ends the run; any other database error is
    // the form's to report, and the run goes on.
    FDatabase.CheckOpens();
    vcl::Application()->HandleException(E);
  } catch (const std::exception& E) {
    vcl::Application()->HandleException(E);
  }
}

namespace {

// The innermost visible control of Parent at its client point P, with P made a client point
// of that control.
vcl::TControl& ControlAt(vcl::TControl& Parent, vcl::TPoint& P) {
  auto* Win = dynamic_cast<vcl::TWinControl*>(&Parent);
  if (!Win) return Parent;
  for (int I = Win->ControlCount() - 1; I >= 0; --I) {
    vcl::TControl* Child = Win->Controls(I);
    if (!Child->Visible()) continue;
    const vcl::TPoint Inner = Child->ScreenToClient(Parent.ClientToScreen(P));
    if (Inner.X >= 0 && Inner.Y >= 0 && Inner.X < Child->Width() && Inner.Y < Child->Height()) {
      P = Inner;
      return ControlAt(*Child, P);
    }
  }
  return Parent;
}

}  // namespace

// NAME.PART...: the form's component NAME (or the form), then a part of it for each further
// name.
vcl::TComponent& TScriptRunner::Component(const TScriptCommand& C) const {
  const std::size_t Dot = C.Name.find('.');
  const std::string First = C.Name.substr(0, Dot);
  vcl::TComponent* Found = vcl::SameText(First, FForm.Name()) ? &FForm : FForm.FindComponent(First);
  if (!Found) throw EScriptError(C.Line, "the form has no component " + First);
  for (std::size_t From = Dot; From != std::string::npos;) {
    const std::size_t Next = C.Name.find('.', From + 1);
    const std::string Part = C.Name.substr(From + 1, Next - From - 1);
    vcl::TComponent* Inner = FindPart(*Found, Part);
    if (!Inner) throw EScriptError(C.Line, C.Name.substr(0, From) + " has no part " + Part);
    Found = Inner;
    From = Next;
  }
  return *Found;
}

// NAME.PART....PROP: the leading names of the member path that are parts of NAME lead to
// the component whose member the rest names.
vcl::TComponent& TScriptRunner::MemberOwner(const TScriptCommand& C, std::string& Path) const {
  vcl::TComponent* Owner = &Component(C);
  Path = C.Member;
  for (std::size_t Dot; (Dot = Path.find('.')) != std::string::npos;) {
    vcl::TComponent* Part = FindPart(*Owner, Path.substr(0, Dot));
    if (!Part) break;
    Owner = Part;
    Path.erase(0, Dot + 1);
  }
  return *Owner;
}

template <class T>
T& TScriptRunner::ComponentAs(const TScriptCommand& C, const char* What) const {
  vcl::TComponent& Found = Component(C);
  if (auto* Typed = dynamic_cast<T*>(&Found)) return *Typed;
  throw EScriptError(C.Line, C.Name + " is a " + Found.ClassName() + ", not " + What);
}

void TScriptRunner::Stroke(const TKeyStroke& S) {
  // Keys go where the user's keys would: the focused control of the active form, or the
  // form itself when no control has the focus.
  vcl::TWinControl* Target = vcl::Screen()->ActiveControl();
  if (!Target) Target = vcl::Screen()->ActiveForm();
  if (!Target) Target = &FForm;
  Target->HandleKeyStroke(S.Key, S.Shift, S.Char);
  vcl::Application()->ProcessMessages();
}

void TScriptRunner::InputText(const std::string& Text) {
  // The input method writes into the focused edit's window at the selection, and the edit
  // hears of it as a change its window made: a new text, then the caret after the insert.
  auto* Edit = dynamic_cast<vcl::TCustomEdit*>(vcl::Screen()->ActiveControl());
  if (!Edit || Edit->ReadOnly() || Edit->PasswordChar() != 0) return;
  const std::string Old = Edit->Text();
  const int Start = Edit->SelStart();
  const std::size_t From = vcl::Utf8Offset(Old, Start);
  const std::size_t To = vcl::Utf8Offset(Old, Start + Edit->SelLength());
  Edit->HandleTextChangedByPeer(Old.substr(0, From) + Text + Old.substr(To));
  Edit->HandleSelectionChangedByPeer(Start + 1, 0);
}

namespace {

// The sub-item of Level that the front of Path names, by its caption (without accelerators,
// in any case; a caption may hold dots, so the longest that matches wins) or its name. Used
// is how much of Path it took.
vcl::TMenuItem* MenuItemAt(const vcl::TMenuItem& Level, const std::string& Path,
                           std::size_t& Used) {
  for (std::size_t End = Path.size(); End != std::string::npos && End > 0;
       End = Path.rfind('.', End - 1)) {
    const std::string Part = Path.substr(0, End);
    vcl::TMenuItem* Found = Level.Find(Part);
    for (int I = 0; I < Level.Count() && !Found; ++I)
      if (Level.Items(I)->Visible() && vcl::SameText(Level.Items(I)->Name(), Part))
        Found = Level.Items(I);
    if (Found) {
      Used = End;
      return Found;
    }
  }
  return nullptr;
}

}  // namespace

// [MENU.]ITEM.ITEM...: a pop-up menu named first pops up at the cursor; otherwise the path
// starts on the active form's menu bar.
void TScriptRunner::ChooseMenu(const TScriptCommand& C) {
  std::string Rest = C.Text;
  vcl::TMenu* Menu = nullptr;
  if (const std::size_t Dot = Rest.find('.'); Dot != std::string::npos) {
    Menu = dynamic_cast<vcl::TMenu*>(FForm.FindComponent(Rest.substr(0, Dot)));
    if (Menu) Rest.erase(0, Dot + 1);
  }
  if (!Menu) {
    vcl::TCustomForm* Active = vcl::Screen()->ActiveForm();
    Menu = (Active ? Active : &FForm)->Menu();
  }
  if (!Menu)
    throw EScriptError(C.Line, "the form has no menu bar for " + C.Text +
                                   " (a pop-up menu is named first: menu PopupMenu1.Copy)");
  std::vector<vcl::TMenuItem*> Path;
  const vcl::TMenuItem* Level = Menu->Items();
  while (!Rest.empty()) {
    if (!Path.empty() && Level->Count() == 0)
      throw EScriptError(C.Line, vcl::StripHotkey(Level->Caption()) + " has no submenu");
    std::size_t Used = 0;
    vcl::TMenuItem* Found = MenuItemAt(*Level, Rest, Used);
    if (!Found || Found->IsLine())
      throw EScriptError(C.Line,
                         "no menu item " + Rest + " in " +
                             (Path.empty() ? Menu->Name() : vcl::StripHotkey(Level->Caption())));
    Path.push_back(Found);
    Rest.erase(0, Used);
    if (!Rest.empty()) Rest.erase(0, 1);  // the dot
    Level = Found;
  }
  if (Path.empty() || Path.back()->Count() > 0)
    throw EScriptError(C.Line, "menu names an item to click, not a submenu: menu File.Save");
  AsApplication([&] {
    if (auto* Popup = dynamic_cast<vcl::TPopupMenu*>(Menu)) {
      const vcl::TPoint At = vcl::GetCursorPos();
      Popup->Popup(At.X, At.Y);
      if (!Popup->IsOpen()) return;
    }
    for (std::size_t I = 0; I + 1 < Path.size(); ++I) {
      Menu->HandleOpenedByPeer(*Path[I]);
      // A disabled submenu does not open, and what is in it cannot be reached.
      if (!Menu->IsOpen() || Menu->OpenItems().back() != Path[I]) return Menu->CloseMenu();
    }
    Menu->HandleItemClickByPeer(*Path.back());
    Menu->CloseMenu();
  });
  vcl::Application()->ProcessMessages();
}

bool TScriptRunner::Execute(const TScriptCommand& C) {
  // Mistakes in naming a member become script errors; errors of the form's own code (a
  // writer, a reader, a dataset) go to the application's handler.
  auto MemberOf = [&](const TScriptCommand& Target) {
    std::string Path;
    vcl::TComponent& Comp = MemberOwner(Target, Path);
    try {
      return FindMember(Comp, Path, FForm);
    } catch (const EMemberError& E) {
      throw EScriptError(C.Line, E.Message());
    }
  };

  switch (C.Kind) {
    case ckFocus: {
      auto& Control = ComponentAs<vcl::TWinControl>(C, "a control that takes the focus");
      vcl::TCustomForm* Form = vcl::GetParentForm(&Control);
      if (!Form) throw EScriptError(C.Line, C.Name + " is on no form");
      AsApplication([&] {
        // What a click does for the focus: activate the form, then ask it for the move.
        if (Form->Visible() && !Form->Active()) Form->SetFocus();
        if (Control.CanFocus()) Form->SetFocusedControl(&Control);
      });
      break;
    }
    case ckType:
      for (const TTypedChar& Ch : TypedChars(C.Text)) {
        if (Ch.Text.empty())
          Stroke(Ch.Stroke);
        else
          InputText(Ch.Text);
      }
      break;
    case ckKey: Stroke(C.Stroke); break;
    case ckSelect: {
      auto& Edit = ComponentAs<vcl::TCustomEdit>(C, "an edit");
      AsApplication([&] {
        Edit.SetSelStart(C.Start);
        Edit.SetSelLength(C.Length);
      });
      break;
    }
    case ckClick:
    case ckDblClick: {
      auto& Named = ComponentAs<vcl::TControl>(C, "a control");
      vcl::TPoint P =
          C.Point ? *C.Point : vcl::Point(Named.ClientWidth() / 2, Named.ClientHeight() / 2);
      if (C.Row) P = ComponentAs<vcl::TCustomDBGrid>(C, "a grid").ShownRowPoint(*C.Row);
      vcl::SetCursorPos(Named.ClientToScreen(P));
      // The click lands on whatever control lies at the point (a form's calendar).
      const vcl::TPoint At = P;
      ControlAt(Named, P).HandleMouseClick(P.X, P.Y);
      vcl::Application()->ProcessMessages();
      if (C.Kind == ckDblClick) {
        // The second press goes to what lies there now: the first click may have changed it.
        P = At;
        ControlAt(ComponentAs<vcl::TControl>(C, "a control"), P).HandleMouseDoubleClick(P.X, P.Y);
        vcl::Application()->ProcessMessages();
      }
      break;
    }
    case ckCursor: vcl::SetCursorPos(*C.Point); break;
    case ckScreen: {
      auto* Headless = dynamic_cast<vcl::THeadlessWidgetSet*>(&vcl::WidgetSet());
      if (!Headless)
        throw EScriptError(C.Line,
                           "the screen size can be set on the in-memory window system only");
      Headless->SetScreenSize(C.Point->X, C.Point->Y);
      break;
    }
    case ckRecreate: {
      auto& Control = ComponentAs<vcl::TWinControl>(C, "a control with a window");
      AsApplication([&] { Control.RecreateWnd(); });
      vcl::Application()->ProcessMessages();
      break;
    }
    case ckSet: {
      auto Member = MemberOf(C);
      try {
        Member->Write(C.Text);
      } catch (const EMemberError& E) {
        throw EScriptError(C.Line, E.Message());
      } catch (const std::exception& E) {
        vcl::Application()->HandleException(E);
      }
      break;
    }
    case ckPrint: {
      auto Member = MemberOf(C);
      AsApplication([&] { FLog.Value(C.Name + "." + C.Member, Member->Read()); });
      break;
    }
    case ckExpect: {
      auto Member = MemberOf(C);
      std::string Failure;
      try {
        if (!Member->Holds(C.Text)) Failure = " = " + Member->Read();
      } catch (const EMemberError& E) {
        throw EScriptError(C.Line, E.Message());
      } catch (const std::exception& E) {
        Failure = " cannot be read (" + vcl::ExceptionClassName(E) + ": " + E.what() + ")";
      }
      if (Failure.empty()) break;
      FLog.ExpectFailed(C.Line, C.Name + "." + C.Member + Failure + ", expected " + C.Text);
      return false;
    }
    case ckCall: {
      auto& DataSet = ComponentAs<vcl::TDataSet>(C, "a dataset");
      AsApplication([&] {
        switch (C.Method) {
          case mdOpen: DataSet.Open(); break;
          case mdClose: DataSet.Close(); break;
          case mdFirst: DataSet.First(); break;
          case mdPrior: DataSet.Prior(); break;
          case mdNext: DataSet.Next(); break;
          case mdLast: DataSet.Last(); break;
          case mdInsert: DataSet.Insert(); break;
          case mdAppend: DataSet.Append(); break;
          case mdEdit: DataSet.Edit(); break;
          case mdPost: DataSet.Post(); break;
          case mdCancel: DataSet.Cancel(); break;
          case mdDelete: DataSet.Delete(); break;
          case mdRefresh: DataSet.Refresh(); break;
        }
      });
      break;
    }
    case ckSql:
      AsApplication([&] {
        for (const std::string& Row : FDatabase.Run(C.Text)) FLog.Line(Row);
      });
      break;
    case ckAnswer: vcl::WidgetSet().SetUnattendedAnswer(C.Answer); break;
    case ckMenu: ChooseMenu(C); break;
    case ckWait:
      vcl::WidgetSet().Wait(static_cast<unsigned>(C.Milliseconds));
      vcl::Application()->ProcessMessages();
      break;
    case ckScreenshot: try { vcl::WidgetSet().Screenshot(FForm, C.Text);
      } catch (const std::exception& E) {
        throw EScriptError(C.Line, "cannot save a screenshot to " + C.Text + ": " + E.what());
      }
      break;
  }
  return true;
}

}  // namespace zel::run
