#include "vcl/data/UpdateSQL.h"

#include "vcl/data/DBTables.h"
#include "vcl/data/Params.h"

namespace vcl {

VCL_REGISTER_CLASS(TUpdateSQL, [](auto& C) {
  C.PublishInherited();
  C.Property("DeleteSQL", &TUpdateSQL::DeleteSQL, &TUpdateSQL::SetDeleteSQL);
  C.Property("InsertSQL", &TUpdateSQL::InsertSQL, &TUpdateSQL::SetInsertSQL);
  C.Property("ModifySQL", &TUpdateSQL::ModifySQL, &TUpdateSQL::SetModifySQL);
})

namespace {

void AssignLines(TStringList& Into, TStrings* Value) {
  if (Value && Value != &Into) Into.Assign(*Value);
}

}  // namespace

TUpdateSQL::TUpdateSQL(TComponent* AOwner) : TDataSetUpdateObject(AOwner) {
  for (auto& Lines : FSQL) Lines = std::make_unique<TStringList>();
}

void TUpdateSQL::SetModifySQL(TStrings* Value) { AssignLines(*FSQL[ukModify], Value); }
void TUpdateSQL::SetInsertSQL(TStrings* Value) { AssignLines(*FSQL[ukInsert], Value); }
void TUpdateSQL::SetDeleteSQL(TStrings* Value) { AssignLines(*FSQL[ukDelete], Value); }

void TUpdateSQL::Apply(TUpdateKind UpdateKind) {
  static const char* const Names[] = {"ModifySQL", "InsertSQL", "DeleteSQL"};
  const std::string Who = Name().empty() ? "TUpdateSQL" : Name();
  auto* Query = dynamic_cast<TQuery*>(DataSet());
  const TApplyingRecord* Record = Query ? Query->ApplyingRecord() : nullptr;
  if (!Record) throw EDatabaseError(Who + ": Apply runs while a query applies its cached updates");
  const std::string Sql = FSQL[UpdateKind]->Text();
  if (Trim(Sql).empty())
    throw EDatabaseError(Who + ": " + Names[UpdateKind] +
                         " is empty, so the record cannot be written");
  const std::vector<TFieldDef>& Defs = Query->FieldDefs();
  TDbStatement& Statement = Query->Connection().CachedStatement(Sql);
  try {
    for (int I = 0; I < Statement.ParamCount(); ++I) {
      std::string Field = Statement.ParamName(I);
      const bool Old = Field.size() > 4 && SameText(Field.substr(0, 4), "OLD_");
      if (Old) Field.erase(0, 4);
      std::size_t Slot = 0;
      while (Slot < Defs.size() && !SameText(Defs[Slot].Name, Field)) ++Slot;
      if (Slot == Defs.size())
        throw EDatabaseError(Who + ": the parameter :" + Statement.ParamName(I) +
                             " names no field of " + Query->Name());
      const std::vector<Variant>& Values = Old ? *Record->Old : *Record->New;
      Statement.Bind(I, ToDbValue(Values[Slot], Defs[Slot].DataType));
    }
    while (Statement.Step()) {
    }
  } catch (const EDatabaseError&) {
    Query->Connection().ForgetStatement(Sql);
    throw;
  }
  const std::int64_t Rows = Statement.RowsAffected();
  Statement.Reset();
  if (Rows == 0 && UpdateKind != ukInsert) throw EDatabaseError("Record changed by another user");
  if (Rows == 0 || (Rows > 1 && UpdateKind != ukInsert))
    throw EDatabaseError(Who + ": " + Names[UpdateKind] + " changed " + std::to_string(Rows) +
                         " rows instead of the record's one");
}

}  // namespace vcl
