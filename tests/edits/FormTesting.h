// A form on the headless window system for driving the edit controls as a user does: the
// focus moves through the form, key strokes go through the full dispatch (key down,
// character, key up) to the focused control, and one log collects what the user would
// notice (beeps, reported errors) beside what the test's handlers record.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/EditTesting.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace zel::testing {

// The virtual-key code and shift state of the key that types Ch on a US keyboard.
inline void KeyOf(char Ch, vcl::Word& Key, vcl::TShiftState& Shift) {
  Shift = {};
  const unsigned char C = static_cast<unsigned char>(Ch);
  if (C >= 1 && C <= 26 && C != 8 && C != 9 && C != 13) {
    Key = static_cast<vcl::Word>('A' + C - 1);  // Ctrl+A .. Ctrl+Z
    Shift = {vcl::ssCtrl};
  } else if (std::isdigit(C) || std::isupper(C)) {
    Key = C;
    if (std::isupper(C)) Shift = {vcl::ssShift};
  } else if (std::islower(C)) {
    Key = static_cast<vcl::Word>(std::toupper(C));
  } else {
    switch (C) {
      case 8: Key = vcl::VK_BACK; break;
      case 9: Key = vcl::VK_TAB; break;
      case 13: Key = vcl::VK_RETURN; break;
      case 27: Key = vcl::VK_ESCAPE; break;
      case ' ': Key = vcl::VK_SPACE; break;
      case '.': Key = 0xBE; break;  // VK_OEM_PERIOD
      case ',': Key = 0xBC; break;  // VK_OEM_COMMA
      case '-': Key = 0xBD; break;  // VK_OEM_MINUS
      case '+':
        Key = 0xBB;
        Shift = {vcl::ssShift};
        break;  // VK_OEM_PLUS
      case '$':
        Key = '4';
        Shift = {vcl::ssShift};
        break;
      default: Key = 0xBF; break;  // VK_OEM_2 stands in for the rest
    }
  }
}

// Base is the GoogleTest fixture to build on (a database test, for the data-aware edits).
template <class Base = ::testing::Test>
class FormTestOn : public Base {
 public:
  FormTestOn() : Form(std::make_unique<vcl::TForm>(nullptr)), WS(vcl::HeadlessWidgetSet()) {
    Saved = vcl::FormatSettings();
    // Settings like the zh_CN locale's: '.', ',', "¥" in front, the minus after the symbol.
    vcl::FormatSettings() = {'.', ',', "\xC2\xA5", 0, 2, '-', "yyyy-MM-dd"};
    Form->SetName("Form1");
    Form->SetBounds(100, 100, 400, 300);
    WS.ClearLog();
    WS.SetListener([this](const std::string& Line) { Log.push_back(Line); });
    vcl::Application()->SetOnException([this](vcl::TObject*, const std::exception& E) {
      Log.push_back("error: " + vcl::ExceptionClassName(E) + ": " + E.what());
    });
  }
  ~FormTestOn() override {
    Form.reset();
    vcl::Application()->SetOnException({});
    WS.SetListener({});
    vcl::FormatSettings() = Saved;
  }

  // A control on the form, below the ones added before it (and after them in tab order).
  template <class T>
  T* Add(const std::string& Name) {
    auto* C = new T(Form.get());
    C->SetName(Name);
    C->SetParent(Form.get());
    C->SetBounds(8, 8 + 30 * (Form->ControlCount() - 1), 120, 21);
    return C;
  }

  // Handlers that write "enter NAME", "exit NAME" and "change NAME: TEXT" into the log.
  template <class T>
  void Watch(T* Edit) {
    Edit->SetOnEnter([this, Edit](vcl::TObject*) { Log.push_back("enter " + Edit->Name()); });
    Edit->SetOnExit([this, Edit](vcl::TObject*) { Log.push_back("exit " + Edit->Name()); });
    Edit->SetOnChange([this, Edit](vcl::TObject*) {
      Log.push_back("change " + Edit->Name() + ": " + Edit->Text());
    });
  }

  vcl::TWinControl* Focused() const { return vcl::Screen()->ActiveControl(); }

  // One key stroke into the focused control, as its window reports it.
  void Stroke(vcl::Word Key, vcl::TShiftState Shift = {}, char Ch = 0) {
    vcl::TWinControl* Target = Focused();
    ASSERT_NE(Target, nullptr) << "no control has the focus";
    Target->HandleKeyStroke(Key, Shift, Ch);
  }
  // The key that produces Ch, with Ch as its character.
  void TypeChar(char Ch) {
    vcl::Word Key;
    vcl::TShiftState Shift;
    KeyOf(Ch, Key, Shift);
    Stroke(Key, Shift, Ch);
  }
  void Type(const std::string& Text) {
    for (char Ch : Text) TypeChar(Ch);
  }
  void Tab() { Stroke(vcl::VK_TAB, {}, '\t'); }

  std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

  std::unique_ptr<vcl::TForm> Form;
  vcl::THeadlessWidgetSet& WS;
  std::vector<std::string> Log;
  vcl::TFormatSettings Saved;
};

using FormTest = FormTestOn<>;

// Selection in the notation of the edit tests (vcl/EditTesting.h: "1{2.3|4" selects "2.3").
// Sets the text by program, then the selection.
template <class Edit>
void SetState(Edit* E, const std::string& State) {
  const vcl::testing::TEditState S = vcl::testing::ParseState(State);
  E->SetText(S.Text);
  E->SetSelStart(S.Anchor);
  E->SetSelLength(S.Caret - S.Anchor);
}

// The lines of a text form from the one that opens object Name to its end.
inline std::string ObjectBlock(const std::string& FormText, const std::string& Name) {
  const std::size_t Begin = FormText.find("object " + Name + ":");
  if (Begin == std::string::npos) return {};
  const std::size_t LineStart = FormText.rfind('\n', Begin) + 1;
  const std::string Indent = FormText.substr(LineStart, Begin - LineStart);
  const std::size_t End = FormText.find("\n" + Indent + "end\n", Begin);
  return FormText.substr(LineStart, End + Indent.size() + 5 - LineStart);
}

}  // namespace zel::testing
