#include "vcl/ItemSearch.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;

TEST(ItemSearch, NavigationKeysStopAtTheEnds) {
  struct {
    Word Key;
    int Current, Count;
    std::optional<int> Target;
  } Cases[] = {
      {VK_DOWN, -1, 5, 0},       {VK_DOWN, 2, 5, 3},
      {VK_DOWN, 4, 5, 4},        {VK_UP, -1, 5, 0},
      {VK_UP, 0, 5, 0},          {VK_UP, 3, 5, 2},
      {VK_HOME, 3, 5, 0},        {VK_END, 0, 5, 4},
      {VK_NEXT, -1, 5, 2},       {VK_NEXT, 1, 5, 3},
      {VK_NEXT, 3, 5, 4},        {VK_PRIOR, 4, 5, 2},
      {VK_PRIOR, 1, 5, 0},       {VK_DOWN, -1, 0, -1},
      {VK_END, -1, 0, -1},       {VK_LEFT, 1, 5, std::nullopt},
      {'A', 1, 5, std::nullopt},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(NavigateItems(C.Key, C.Current, C.Count, 3), C.Target)
        << C.Key << " from " << C.Current << " of " << C.Count;
}

// What each typed character picks: a prefix grows while it matches, one letter again steps
// to the next item that begins with it, a pause or a character no item has starts afresh.
TEST(ItemSearch, TypingPicksByPrefixRegardlessOfCase) {
  TStringList Items{"Apple", "Banana", "blueberry", "Cherry", "\xc3\x84pfel"};
  struct {
    const char* Name;
    std::vector<std::string> Typed;
    int Start;
    std::vector<int> Picked;
    bool Pause = false;
  } Cases[] = {
      {"one letter", {"b"}, -1, {1}},
      {"after the current item", {"b"}, 1, {2}},
      {"a growing prefix", {"b", "l", "u"}, -1, {1, 2, 2}},
      {"the same letter steps", {"b", "b", "b", "b"}, -1, {1, 2, 1, 2}},
      {"upper case", {"C", "H"}, 0, {3, 3}},
      {"nothing begins with it", {"x"}, 2, {-1}},
      {"a dead end starts afresh", {"c", "x", "a"}, -1, {3, -1, 0}},
      {"a pause starts afresh", {"b", "l"}, -1, {1, -1}, true},
      {"beyond ASCII", {"\xc3\x84"}, -1, {4}},
  };
  for (const auto& C : Cases) {
    TIncrementalSearch Search;
    auto Now = TIncrementalSearch::TClock::now();
    int Current = C.Start;
    for (std::size_t I = 0; I < C.Typed.size(); ++I) {
      if (C.Pause) Now += TIncrementalSearch::Pause * 2;
      int Found = Search.Type(Items, C.Typed[I], Current, Now);
      EXPECT_EQ(Found, C.Picked[I]) << C.Name << ", character " << I;
      if (Found >= 0) Current = Found;
    }
  }
}

}  // namespace
