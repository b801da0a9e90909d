// Unit ZelMekADODataSet: TZelDataSet, a query that keeps the fields the application marks
// with Tag 2 free of duplicates while the user enters data. After each post it looks for
// another record with the same key; on a duplicate it shows HintMessage and holds the
// record in the edit state, refusing inserts, cursor moves and an unchanged post until the
// record has been modified and posted without a duplicate.
#pragma once

#include <cstdint>
#include <string>

#include "dataset/KeyIndex.h"
#include "vcl/data/DBTables.h"

namespace zel {

class TZelDataSet : public vcl::TQuery {
  VCL_CLASS(TZelDataSet, vcl::TQuery)

 public:
  // Nothing needs releasing on destruction: every duplicate check lets go of its bookmark
  // before it ends.
  explicit TZelDataSet(vcl::TComponent* AOwner);

  // The text shown when a post duplicates another record's key, and while that record stays
  // unchanged, on every refused cursor move and after-scroll notification. May be empty.
  const std::string& HintMessage() const { return FHintMessage; }
  void SetHintMessage(const std::string& Value) { FHintMessage = Value; }

  // The record last posted duplicates another record's key and has not been modified since.
  bool DuplicatePending() const { return FDuplicatePending; }

  // A field whose Tag is this is part of the key.
  static constexpr int KeyFieldTag = 2;

 protected:
  // Each runs the component's handler from its slot before or after the base's notification
  // (the application's event); the scroll notifications run the slot instead of it.
  void DoAfterEdit() override;
  void DoAfterPost() override;
  void DoAfterScroll() override;
  void DoBeforeEdit() override;
  void DoBeforeInsert() override;
  void DoBeforePost() override;
  void DoBeforeScroll() override;

  // The handlers the constructor puts into the slots, each bound to this component; they act
  // on DataSet through its public operations.
  void ZelBeforePost(vcl::TDataSet* DataSet);
  void ZelAfterPost(vcl::TDataSet* DataSet);  // the duplicate check
  // The end of the check, the cursor anywhere: back to the posted record, held there in edit
  // when Duplicate.
  void ReportCheck(vcl::TDataSet* DataSet, bool Duplicate);
  void ZelBeforeEdit(vcl::TDataSet* DataSet);
  void ZelBeforeInsert(vcl::TDataSet* DataSet);
  void ZelAfterEdit(vcl::TDataSet* DataSet);
  void ZelBeforeScroll(vcl::TDataSet* DataSet);
  void ZelAfterScroll(vcl::TDataSet* DataSet);

  std::string FHintMessage;
  // Slots: an empty one is skipped.
  vcl::TDataSetNotifyEvent FAfterPostHandler;
  vcl::TDataSetNotifyEvent FBeforePostHandler;
  vcl::TDataSetNotifyEvent FBeforeEditHandler;
  vcl::TDataSetNotifyEvent FBeforeInsertHandler;
  vcl::TDataSetNotifyEvent FAfterEditHandler;
  vcl::TDataSetNotifyEvent FBeforeScrollHandler;
  vcl::TDataSetNotifyEvent FAfterScrollHandler;
  // Fixed when the latest duplicate check began.
  std::int32_t FFieldCount = 0;
  std::int32_t FKeyFieldCount = 0;
  bool FDuplicatePending = false;
  // The posted record's position, held during one duplicate check only.
  vcl::TBookmark FBookmark;
  // Where the check finds the records that hold a key, when it can read them in place.
  TKeyIndex FKeyIndex;
};

}  // namespace zel

namespace zel::ZelMekADODataSet {

// Puts TZelDataSet on the palette page "Zelkora".
void Register();

}  // namespace zel::ZelMekADODataSet
