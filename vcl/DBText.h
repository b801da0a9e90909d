// The data-aware label: shows one field of a dataset as its display text. It never takes the
// focus and never writes the field.
#pragma once

#include <memory>
#include <string>

#include "vcl/StdLabels.h"
#include "vcl/data/DataLink.h"

namespace vcl {

class TDBText : public TCustomLabel {
  VCL_CLASS(TDBText, TCustomLabel)

 public:
  explicit TDBText(TComponent* AOwner);
  ~TDBText() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  // The bound field, nil while there is none (no source, an unknown name, a closed dataset).
  TField* Field() const { return FDataLink->Field(); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void DataChange(TObject* Sender);

  std::unique_ptr<TFieldDataLink> FDataLink;
};

}  // namespace vcl
