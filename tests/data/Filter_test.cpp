#include "vcl/data/Filter.h"

#include <gtest/gtest.h>

#include <map>

#include "vcl/drivers/Driver.h"

namespace vcl {
namespace {

// One record: code 'Apple', qty 3, price 2.5, due 2024-03-05, note null, done True.
Variant ValueOf(const std::string& Name) {
  static const std::map<std::string, Variant> Record = {
      {"code", Variant("Apple")}, {"qty", Variant(3)},
      {"price", Variant(2.5)},    {"due", Variant::FromDateTime(EncodeDate(2024, 3, 5))},
      {"note", Variant()},        {"done", Variant(true)},
      {"Order No", Variant(7)}};
  const auto Found = Record.find(Name);
  if (Found == Record.end()) throw EDatabaseError("Field '" + Name + "' not found");
  return Found->second;
}

TEST(Filter, ExpressionsAgainstOneRecord) {
  const struct {
    const char* Text;
    bool Matches;
    TFilterOptions Options = {};
  } Cases[] = {
      {"qty = 3", true},
      {"qty <> 3", false},
      {"qty > 2 AND qty < 4", true},
      {"qty >= 4 OR price <= 2.5", true},
      {"NOT (qty = 3)", false},
      {"not qty = 3 or code = 'Apple'", true},
      {"qty = 2 OR qty = 3 AND code = 'Pear'", false},  // AND binds closer than OR
      {"(qty = 2 OR qty = 3) AND code = 'Apple'", true},
      {"code = 'Apple'", true},
      {"code = 'apple'", false},
      {"code = 'apple'", true, {foCaseInsensitive}},
      {"code = 'App*'", true},
      {"code <> 'App*'", false},
      {"code = 'app*'", true, {foCaseInsensitive}},
      {"code = 'App*'", false, {foNoPartialCompare}},
      {"code > 'Ant' AND code < 'B'", true},
      {"note IS NULL", true},
      {"note IS NOT NULL", false},
      {"code is not null", true},
      {"note = NULL", true},
      {"note = 'x'", false},  // a comparison with a null is false
      {"note <> 'x'", false},
      {"due = '2024-03-05'", true},
      {"due < '2024-03-06'", true},
      {"done = TRUE", true},
      {"done = False", false},
      {"[Order No] = 7", true},
      {"qty = price", false},
      {"price = 2.5", true},
      {"code = 'it''s'", false},
      {"qty = -3", false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(TFilterExpression(C.Text, C.Options).Matches(ValueOf), C.Matches);
  }
}

// A check constraint fails only when false: a null leaves a comparison unknown, NOT keeps it
// unknown, and AND and OR decide only where the other side does. A filter, on the same
// record, passes only what is true.
TEST(Filter, ConstraintsHoldUnlessFalse) {
  const struct {
    const char* Text;
    bool Holds;
    bool Matches;
  } Cases[] = {
      {"qty > 0", true, true},
      {"qty > 5", false, false},
      {"note = 'x'", true, false},
      {"NOT (note = 'x')", true, true},
      {"note = 'x' AND qty > 5", false, false},
      {"note = 'x' AND qty > 0", true, false},
      {"note = 'x' OR qty > 5", true, false},
      {"note = 'x' OR qty > 0", true, true},
      {"NOT (note = 'x' OR qty > 5)", true, true},
      {"note IS NOT NULL", false, false},
      {"note IS NULL OR note <> ''", true, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TFilterExpression Expression(C.Text, {});
    EXPECT_EQ(Expression.Holds(ValueOf), C.Holds);
    EXPECT_EQ(Expression.Matches(ValueOf), C.Matches);
  }
}

TEST(Filter, TextThatIsNoFilterIsRefused) {
  for (const char* Text : {"qty =", "qty 3", "(qty = 3", "qty = 3)", "code = 'open", "qty ! 3",
                           "AND qty = 3", "qty IS 3", "[open = 1"}) {
    SCOPED_TRACE(Text);
    try {
      TFilterExpression(Text, {});
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& E) {
      EXPECT_NE(E.Message().find("Filter '"), std::string::npos) << E.Message();
    }
  }
  EXPECT_THROW(TFilterExpression("missing = 1", {}).Matches(ValueOf), EDatabaseError);
}

}  // namespace
}  // namespace vcl
