// How a detail dataset follows its master: a data link on the master's data source that has
// the detail settle before the master moves or posts, and tells it when the master's current
// record changed as a whole (once per scroll, post, cancel or insert), when the master opened
// and when it closed; and the master's field a parameter of the detail takes its value from.
#pragma once

#include <functional>
#include <string>

#include "vcl/data/DataLink.h"

namespace vcl {

class TMasterDataLink : public TDataLink {
 public:
  explicit TMasterDataLink(TDataSet& Detail) : FDetail(Detail) {}

  // The master's field of that name (case ignored) while it is open; nullptr otherwise.
  TField* MasterField(const std::string& Name) const;
  // Posts (or cancels) the open detail's record being edited; EDatabaseError while it has
  // cached changes pending, which reading it again would forget.
  void SettleDetail();

  std::function<void()> OnMasterChange;
  std::function<void()> OnMasterOpen;
  std::function<void()> OnMasterClose;

 protected:
  void ActiveChanged() override;
  // A detail record being edited is posted (or cancelled) before the master moves on; while
  // the detail has cached changes pending, whatever settles the master (a move, Edit, Post)
  // is refused, as reading the detail again would forget them.
  void CheckBrowseMode() override;
  // A scroll, a post, a cancel, an insert, a delete; not the start of an edit (the record
  // stays the same) nor a field typed into (the master's record is not written yet).
  void DataSetChanged() override;

 private:
  TDataSet& FDetail;
};

}  // namespace vcl
