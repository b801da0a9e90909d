// TUpdateSQL: the statements that write a query's cached updates where the query cannot write
// them itself (a join, a view): ModifySQL, InsertSQL and DeleteSQL, whose :name parameters
// take the record's value of that field and :OLD_name the value it was read with. Each write
// must touch one row (an INSERT at least one); otherwise the record is not applied.
#pragma once

#include <memory>

#include "vcl/Classes.h"
#include "vcl/data/CachedUpdates.h"

namespace vcl {

class TUpdateSQL : public TDataSetUpdateObject {
  VCL_CLASS(TUpdateSQL, TDataSetUpdateObject)

 public:
  explicit TUpdateSQL(TComponent* AOwner);

  TStrings* ModifySQL() const { return FSQL[ukModify].get(); }
  void SetModifySQL(TStrings* Value);
  TStrings* InsertSQL() const { return FSQL[ukInsert].get(); }
  void SetInsertSQL(TStrings* Value);
  TStrings* DeleteSQL() const { return FSQL[ukDelete].get(); }
  void SetDeleteSQL(TStrings* Value);
  TStrings* SQL(TUpdateKind UpdateKind) const { return FSQL[UpdateKind].get(); }

  // Runs the statement of UpdateKind for the record DataSet (a TQuery) is applying, on its
  // connection; EDatabaseError without one, or when the statement is empty.
  void Apply(TUpdateKind UpdateKind) override;

 private:
  std::unique_ptr<TStringList> FSQL[3];
};

}  // namespace vcl
