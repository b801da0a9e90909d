#include "vcl/data/RecordStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vcl {
namespace {

// Every kind of value comes back as it went in, of the same type, written as a variant or
// through its typed setter, and a text reads in place.
TEST(RecordStoreTest, CellsGiveBackEachKindOfValue) {
  const std::string WithNul("a\0b", 3);
  const Variant Cases[] = {
      Variant(),
      Variant(0),
      Variant(std::numeric_limits<std::int64_t>::min()),
      Variant(std::numeric_limits<std::int64_t>::max()),
      Variant(-0.5),
      Variant(1e300),
      Variant(true),
      Variant(false),
      Variant::FromDateTime(45356.75),
      Variant::FromDateTime(-1.25),
      Variant(""),
      Variant(WithNul),
      Variant(std::string(100000, 'x')),
  };
  TRecordStore Store(2, 0);
  for (const Variant& Value : Cases) {
    TRecordStore::TRowWriter Row = Store.Append();
    Row.Set(0, Value);
    const TVariantView View = Value.View();
    switch (View.Type) {
      case varNull: Row.SetNull(1); break;
      case varInteger: Row.SetInteger(1, View.Integer); break;
      case varDouble: Row.SetFloat(1, View.Number); break;
      case varString: Row.SetText(1, View.Text); break;
      case varBoolean: Row.SetBoolean(1, View.Integer != 0); break;
      case varDate: Row.SetDateTime(1, View.Number); break;
    }
  }
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Store.Value(I, 0), Cases[I]);
    EXPECT_EQ(Store.Value(I, 1), Cases[I]);
    if (Cases[I].VarType() == varString) {
      EXPECT_EQ(Store.View(I, 0).Text, Cases[I].AsString());
    }
  }
}

// Texts written over again and again leave the other rows' texts as they were, also once
// the space the old ones took is given back, and a row can take its text from another one's.
TEST(RecordStoreTest, TextsSurviveRewritesAndCopiesWithinTheBlock) {
  TRecordStore Store(2, 0);
  for (int I = 0; I < 100; ++I) {
    TRecordStore::TRowWriter Row = Store.Append();
    Row.SetInteger(0, I);
    Row.SetText(1, "row " + std::to_string(I) + std::string(50, '.'));
  }
  for (int Round = 0; Round < 200; ++Round)
    Store.Assign(7,
                 {Variant(Round), Variant(std::string(500, static_cast<char>('a' + Round % 26)))});
  Store.Erase(3);
  for (int Copy = 0; Copy < 50; ++Copy) Store.Append().SetText(1, Store.View(Copy, 1).Text);

  EXPECT_EQ(Store.Value(6, 1), Variant(std::string(500, static_cast<char>('a' + 199 % 26))));
  for (std::size_t I = 0; I < 99; ++I) {
    if (I == 6) continue;
    const int Was = static_cast<int>(I < 3 ? I : I + 1);
    ASSERT_EQ(Store.Value(I, 1).AsString(), "row " + std::to_string(Was) + std::string(50, '.'))
        << I;
  }
  for (std::size_t Copy = 0; Copy < 50; ++Copy)
    ASSERT_EQ(Store.Value(99 + Copy, 1), Store.Value(Copy, 1)) << Copy;
}

// A deleted row's place is used again: it starts as nulls, calculated values too, with an
// id of its own; the other rows are found by theirs wherever they moved.
TEST(RecordStoreTest, ErasedRowsComeBackEmptyWithNewIds) {
  TRecordStore Store(1, 1);
  Store.Insert(0, {Variant("first"), Variant(1)});
  Store.Insert(1, {Variant("second"), Variant(2)});
  Store.SetCalculated(0, true);
  const std::uint64_t Second = Store.Id(1);
  Store.CalculatedValues(0)[0] = Variant("worked out");
  Store.Erase(0);
  Store.Append();

  ASSERT_EQ(Store.Count(), 2u);
  EXPECT_EQ(Store.Find(Second, 5), 0u);
  EXPECT_NE(Store.Id(1), Second);
  EXPECT_EQ(Store.Values(1), (std::vector<Variant>{Variant(), Variant()}));
  EXPECT_FALSE(Store.Calculated(1));
  EXPECT_EQ(Store.Values(0), (std::vector<Variant>{Variant("second"), Variant(2)}));
  EXPECT_EQ(Store.Find(12345, 0), std::nullopt);
}

}  // namespace
}  // namespace vcl
