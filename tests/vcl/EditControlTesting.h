// A shown form with two edits of one class, for the tests of the edit controls: keys go
// through the full dispatch of the focused control, OnChange of the first edit is counted and
// errors reaching the application are collected as "CLASS: MESSAGE".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace edittest {

// Key words: Backspace Delete Insert Left Right Up Down Home End Enter Escape Tab, a letter
// (C-Z), with the prefixes S- (Shift) and C- (Ctrl) in that order; "'x" types x; Tab-char
// is a lone #9 character. Ctrl with a letter sends its control character (C-C: #3).
inline void Stroke(vcl::TWinControl& Target, const std::string& Word) {
  using namespace vcl;
  if (Word.size() == 2 && Word[0] == '\'') {
    char C = Word[1];
    bool Letter = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
    vcl::Word Key = Letter ? static_cast<vcl::Word>(C & ~0x20) : C >= '0' && C <= '9' ? C : 0;
    TShiftState Shift;
    if (C >= 'A' && C <= 'Z') Shift.Include(ssShift);
    return Target.HandleKeyStroke(Key, Shift, C);
  }
  if (Word == "Tab-char") return Target.HandleKeyStroke(0, {}, '\t');
  std::string Name = Word;
  TShiftState Shift;
  while (Name.size() > 2 && Name[1] == '-') {
    Shift.Include(Name[0] == 'S' ? ssShift : ssCtrl);
    Name = Name.substr(2);
  }
  struct Named {
    const char* Name;
    vcl::Word Key;
    char Char;
  };
  static const Named Keys[] = {
      {"Backspace", VK_BACK, '\b'}, {"Delete", VK_DELETE, 0},      {"Insert", VK_INSERT, 0},
      {"Left", VK_LEFT, 0},         {"Right", VK_RIGHT, 0},        {"Up", VK_UP, 0},
      {"Down", VK_DOWN, 0},         {"Home", VK_HOME, 0},          {"End", VK_END, 0},
      {"Enter", VK_RETURN, '\r'},   {"Escape", VK_ESCAPE, '\x1b'}, {"Tab", VK_TAB, '\t'},
  };
  for (const Named& K : Keys)
    if (Name == K.Name) return Target.HandleKeyStroke(K.Key, Shift, K.Char);
  if (Name.size() == 1 && Name[0] >= 'A' && Name[0] <= 'Z' && Shift.Contains(ssCtrl))
    return Target.HandleKeyStroke(static_cast<vcl::Word>(Name[0]), Shift,
                                  static_cast<char>(Name[0] & 0x1F));
  ADD_FAILURE() << "unknown key " << Word;
}

template <class TEditClass>
class EditForm {
 public:
  EditForm() {
    vcl::SetWidgetSet(nullptr);
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetName("Form");
    Edit = Add("Edit");
    Second = Add("Second");
    Second->SetTop(30);
    Edit->SetOnChange([this](vcl::TObject*) { ++Changes; });
    vcl::Application()->SetOnException([this](vcl::TObject*, const std::exception& E) {
      Errors.push_back(vcl::ExceptionClassName(E) + ": " + E.what());
    });
    Form->Show();
    Changes = 0;
  }
  ~EditForm() {
    vcl::Application()->SetOnException({});
    Form.reset();
    vcl::SetWidgetSet(nullptr);
  }

  TEditClass* Add(const std::string& Name) {
    auto* E = new TEditClass(Form.get());
    E->SetName(Name);
    E->SetParent(Form.get());
    return E;
  }
  // Strokes, blank-separated, each to the control that has the focus at the time.
  void Keys(const std::string& Words) {
    std::istringstream In(Words);
    for (std::string Word; In >> Word;) {
      vcl::TWinControl* Target = Form->ActiveControl();
      ASSERT_TRUE(Target) << "nothing has the focus for " << Word;
      Stroke(*Target, Word);
    }
  }
  vcl::THeadlessPeer* Window() const { return vcl::HeadlessPeer(*Edit); }

  std::unique_ptr<vcl::TForm> Form;
  TEditClass* Edit = nullptr;
  TEditClass* Second = nullptr;
  int Changes = 0;
  std::vector<std::string> Errors;
};

}  // namespace edittest
