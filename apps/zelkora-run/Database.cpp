#include "apps/zelkora-run/Database.h"

#include <charconv>

#include "apps/zelkora-run/CommandLine.h"

namespace zel::run {

TRunDatabase::TRunDatabase(std::string Address)
    : FAddress(std::move(Address)), FLink(std::make_unique<vcl::TQuery>(nullptr)) {
  vcl::SetDefaultDatabaseName(FAddress);
  FLink->SetDatabaseName(FAddress);
}

TRunDatabase::~TRunDatabase() { vcl::SetDefaultDatabaseName({}); }

void TRunDatabase::CheckOpens() {
  try {
    FLink->Connection();
  } catch (const vcl::EDatabaseError& E) {
    throw ECannotRun("cannot use the database: " + E.Message());
  }
}

std::vector<std::string> TRunDatabase::Run(const std::string& Sql) {
  CheckOpens();
  auto Statement = FLink->Connection().Prepare(Sql);
  std::vector<std::string> Rows;
  while (Statement->Step()) {
    std::string Row;
    for (int I = 0; I < Statement->ColumnCount(); ++I)
      Row += (I ? "|" : "") + DbValueText(Statement->Column(I));
    Rows.push_back(std::move(Row));
  }
  return Rows;
}

std::string DbValueText(const vcl::TDbValue& Value) {
  switch (Value.Kind()) {
    case vcl::dvNull: return {};
    case vcl::dvInteger: return std::to_string(Value.AsInteger());
    case vcl::dvFloat: {
      char Buffer[64];
      auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, Value.AsFloat());
      return std::string(Buffer, R.ptr);
    }
    case vcl::dvText: return Value.AsText();
    case vcl::dvBoolean: return Value.AsBoolean() ? "True" : "False";
    case vcl::dvBlob: return Value.AsBlob();
  }
  return {};
}

}  // namespace zel::run
