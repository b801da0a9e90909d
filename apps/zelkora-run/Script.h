// The runner's script language: one command a line, read into commands before anything
// runs, so that a misspelt line stops the run before it has touched the form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/zelkora-run/KeyNames.h"
#include "vcl/SysUtils.h"
#include "vcl/Types.h"

namespace zel::run {

// A mistake in the script (a line it cannot read, a component or property it names that
// the form does not have): the run stops with "script error: LINE: message".
class EScriptError : public vcl::Exception {
 public:
  EScriptError(int Line, const std::string& Message) : vcl::Exception(Message), FLine(Line) {}
  const char* ClassName() const noexcept override { return "EScriptError"; }
  int Line() const { return FLine; }

 private:
  int FLine;
};

enum TCommandKind : std::uint8_t {
  ckFocus,
  ckType,
  ckKey,
  ckSelect,
  ckClick,
  ckDblClick,
  ckSet,
  ckCall,
  ckPrint,
  ckExpect,
  ckSql,
  ckScreenshot,
  ckCursor,
  ckScreen,
  ckRecreate,
  ckAnswer,
  ckMenu,
  ckWait
};

// The dataset methods `call` runs.
enum TDataSetMethod : std::uint8_t {
  mdOpen,
  mdClose,
  mdFirst,
  mdPrior,
  mdNext,
  mdLast,
  mdInsert,
  mdAppend,
  mdEdit,
  mdPost,
  mdCancel,
  mdDelete,
  mdRefresh
};

struct TScriptCommand {
  int Line = 0;  // from 1
  TCommandKind Kind = ckFocus;
  std::string Name;                // the component: NAME (with its parts: NAME.Popup.Calendar),
                                   // or NAME of NAME.PROP / NAME.METHOD
  std::string Member;              // PROP of NAME.PROP: a dotted path through parts and
                                   // sub-objects
  std::string Text;                // type: the characters; set, expect: VALUE; sql: the statement;
                                   // screenshot: the file; menu: the path
  TKeyStroke Stroke;               // key
  TDataSetMethod Method = mdOpen;  // call
  int Start = 0;                   // select
  int Length = 0;
  std::optional<vcl::TPoint> Point;  // click, dblclick: a client point; cursor: a screen point;
                                     // screen: the width and height
  std::optional<int> Row;            // click on a grid's shown row, from 1
  bool Answer = true;                // answer
  int Milliseconds = 0;              // wait
};

// Every command of Text; EScriptError for the first line it cannot read. Blank lines and
// lines whose first character after blanks is '#' are skipped; a CR before the line break
// is dropped.
std::vector<TScriptCommand> ParseScript(const std::string& Text);

const char* MethodName(TDataSetMethod Method);

}  // namespace zel::run
