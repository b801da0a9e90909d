// The rules a list of items shares between the list box and the combo box: which item a
// navigation key moves to, and which one typing picks. Plain functions of the items and the
// current index, with no window.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

namespace vcl {

// The item Up, Down, Home, End, PageUp or PageDown (Key) moves to from Current (-1: none)
// among Count items, PageSize items to a page; it stops at the ends. nullopt for another key;
// for an empty list the key is one of them and the answer is -1.
std::optional<int> NavigateItems(Word Key, int Current, int Count, int PageSize);

// The first item from Start on, wrapping round, that begins with Prefix regardless of ASCII
// case; -1 when none does (or the prefix is empty).
int FindItemPrefix(const TStrings& Items, const std::string& Prefix, int Start);

// Typing to select: the characters typed in quick succession make one prefix, looked for
// from the current item on; a character that extends it to nothing starts a prefix of its
// own, looked for after the current item, so typing one letter again and again steps
// through the items that begin with it. A pause, or any other key, starts afresh.
class TIncrementalSearch {
 public:
  using TClock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds Pause{1000};

  // The item Ch (UTF-8, one character) picks from Current, or -1 when none begins with it.
  int Type(const TStrings& Items, const std::string& Ch, int Current,
           TClock::time_point Now = TClock::now());
  void Reset() { FPrefix.clear(); }

 private:
  std::string FPrefix;
  TClock::time_point FLast;
};

}  // namespace vcl
