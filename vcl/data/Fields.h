// Field objects: one column of a dataset's current record, seen through the conversions of
// its kind (string, integer, large integer, float, Boolean, date, date-time), and TFields,
// a dataset's list of them. Persistent fields are declared in a form and bound to their
// column by FieldName when the dataset opens; dynamic ones are made by the dataset itself.
// A persistent field may also hold a value the dataset works out for each record instead of
// reading it (FieldKind): calculated by the application's OnCalcFields, or looked up in
// another dataset by key. Such values are never written to the database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/data/Variant.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

class TDataSet;

// Where a field's value comes from: a column of the records, the dataset's OnCalcFields, or
// the LookupResultField of the LookupDataSet record whose LookupKeyFields hold the values of
// this dataset's KeyFields.
enum TFieldKind : std::uint8_t { fkData, fkCalculated, fkLookup };
VCL_ENUM(TFieldKind, fkData, fkCalculated, fkLookup)

// What a dataset knows about one column of its records.
struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;           // declared length of a string column; 0 when not declared
  bool Required = false;  // declared NOT NULL
  bool ReadOnly =
      false;            // the dataset cannot write this column (an expression, a read-only result)
  bool Hidden = false;  // the dataset's own (a live query's row id): no field shows it
};

class TField : public TComponent {
  VCL_CLASS(TField, TComponent)

 public:
  explicit TField(TComponent* AOwner);
  // Leaves the dataset, which closes first when it is open (its links must not keep a
  // destroyed field).
  ~TField() override;

  virtual TFieldType DataType() const = 0;

  TDataSet* DataSet() const { return FDataSet; }
  // EDatabaseError while either dataset is open.
  void SetDataSet(TDataSet* Value);
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);  // EDatabaseError while the dataset is open
  // The field's column in the dataset's records, from 1; 0 while the dataset is closed.
  int FieldNo() const { return FSlot + 1; }
  int Index() const;  // position among the dataset's fields; -1 without a dataset

  // The value in the current record, in this kind's type; null for an empty field or a
  // closed dataset. Writing needs the dataset in edit or insert state and CanModify;
  // otherwise EDatabaseError. A value of another type is converted (EConvertError).
  Variant Value() const;
  void SetValue(const Variant& Value);
  bool IsNull() const;
  void Clear() { SetValue(Variant()); }

  // The typed readers give 0, false or the empty text for an empty field. AsString of a
  // number is FloatToStr or decimal digits, of a date ISO text ("2024-03-05"); writing it
  // parses the text by the same rules (the locale's short date is accepted for dates too),
  // and the empty text empties every field but a string field.
  std::string AsString() const;
  void SetAsString(const std::string& Value);
  Integer AsInteger() const;  // EConvertError beyond 32 bits
  void SetAsInteger(Integer Value) { SetValue(Variant(Value)); }
  std::int64_t AsLargeInt() const;
  void SetAsLargeInt(std::int64_t Value) { SetValue(Variant(Value)); }
  double AsFloat() const;
  void SetAsFloat(double Value) { SetValue(Variant(Value)); }
  bool AsBoolean() const;
  void SetAsBoolean(bool Value) { SetValue(Variant(Value)); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime Value) { SetValue(Variant::FromDateTime(Value)); }

  // The text for editing (empty for an empty field); Text is the same text.
  std::string EditText() const { return AsString(); }
  void SetEditText(const std::string& Value) { SetAsString(Value); }
  std::string Text() const { return EditText(); }
  void SetText(const std::string& Value) { SetAsString(Value); }
  // The text for showing: dates in the locale's short date form, the rest as AsString.
  std::string DisplayText() const;
  // The same for the dataset's row Row (see TDataSet::RowCount), without moving the cursor.
  std::string DisplayTextAt(int Row) const;

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Required() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }
  int Size() const { return FSize; }
  void SetSize(int Value);
  // DisplayLabel falls back to FieldName; only a label of its own is streamed.
  std::string DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const std::string& Value) { FDisplayLabel = Value; }
  std::string DisplayName() const { return DisplayLabel(); }
  // Characters the field is shown in; the kind's own width until one is set.
  int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(); }
  void SetDisplayWidth(int Value) { FDisplayWidth = Value; }

  // EDatabaseError while the dataset is open. Calculated and Lookup are the same setting as
  // the older forms store it (Calculated = True), and as they are written back.
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Value);
  bool Calculated() const { return FFieldKind == fkCalculated; }
  bool Lookup() const { return FFieldKind == fkLookup; }
  // A lookup field: LookupResultField of the LookupDataSet record whose LookupKeyFields
  // ("a;b") hold the values of this dataset's KeyFields; null when there is no such record
  // or the lookup dataset is closed. Writing it sets KeyFields from the record whose result
  // is the value written (EDatabaseError when none is), and null clears them.
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* Value);
  const std::string& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const std::string& Value) { FLookupKeyFields = Value; }
  const std::string& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const std::string& Value) { FLookupResultField = Value; }
  const std::string& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const std::string& Value) { FKeyFields = Value; }

  // Whether a value can be written now or once the dataset edits: not ReadOnly, bound to
  // a column of an open dataset that can write it. A calculated field is written only by
  // OnCalcFields; a lookup field can be written when its key fields can.
  bool CanModify() const;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

 protected:
  void DefineProperties(TFiler& Filer) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Value in this kind's type (Value is not null); EConvertError when it has no such form.
  virtual Variant Convert(const Variant& Value) const = 0;
  // The value a text stands for; the empty text is null for every kind but strings.
  virtual Variant Parse(const std::string& Text) const = 0;
  // The text of a value of this kind's type.
  virtual std::string Format(const Variant& Value) const { return Value.AsString(); }
  virtual std::string FormatDisplay(const Variant& Value) const { return Format(Value); }
  virtual int DefaultDisplayWidth() const { return 10; }
  // "Field 'amount'", for messages.
  std::string Described() const { return "Field '" + DisplayName() + "'"; }

 private:
  friend class TDataSet;
  friend class TFields;
  TVariantView StoredView() const;  // valid until the record changes
  Variant Stored() const;

  TDataSet* FDataSet = nullptr;
  std::string FFieldName;
  std::string FDisplayLabel;
  int FSlot = -1;  // column in the dataset's records while bound
  int FSize = 0;
  int FDisplayWidth = 0;
  bool FReadOnly = false;
  bool FRequired = false;
  bool FVisible = true;
  TAlignment FAlignment;  // taLeftJustify unless a numeric field
  bool FDynamic = false;  // made by the dataset on open, destroyed on close
  TFieldKind FFieldKind = fkData;
  TDataSet* FLookupDataSet = nullptr;
  std::string FLookupKeyFields;
  std::string FLookupResultField;
  std::string FKeyFields;
};

class TStringField : public TField {
  VCL_CLASS(TStringField, TField)

 public:
  explicit TStringField(TComponent* AOwner);
  TFieldType DataType() const override { return ftString; }

 protected:
  Variant Convert(const Variant& Value) const override;
  Variant Parse(const std::string& Text) const override { return Variant(Text); }
  int DefaultDisplayWidth() const override { return Size() > 0 ? Size() : 20; }
};

// Numbers are right-justified.
class TNumericField : public TField {
  VCL_CLASS(TNumericField, TField)

 public:
  explicit TNumericField(TComponent* AOwner);
};

class TIntegerField : public TNumericField {
  VCL_CLASS(TIntegerField, TNumericField)

 public:
  using TNumericField::TNumericField;
  TFieldType DataType() const override { return ftInteger; }

 protected:
  Variant Convert(const Variant& Value) const override;
  Variant Parse(const std::string& Text) const override;
  int DefaultDisplayWidth() const override { return 11; }
};

class TLargeintField : public TNumericField {
  VCL_CLASS(TLargeintField, TNumericField)

 public:
  using TNumericField::TNumericField;
  TFieldType DataType() const override { return ftLargeint; }

 protected:
  Variant Convert(const Variant& Value) const override { return Variant(Value.AsInteger()); }
  Variant Parse(const std::string& Text) const override;
  int DefaultDisplayWidth() const override { return 15; }
};

class TFloatField : public TNumericField {
  VCL_CLASS(TFloatField, TNumericField)

 public:
  using TNumericField::TNumericField;
  TFieldType DataType() const override { return ftFloat; }

 protected:
  Variant Convert(const Variant& Value) const override { return Variant(Value.AsFloat()); }
  Variant Parse(const std::string& Text) const override;
};

class TBooleanField : public TField {
  VCL_CLASS(TBooleanField, TField)

 public:
  using TField::TField;
  TFieldType DataType() const override { return ftBoolean; }

 protected:
  Variant Convert(const Variant& Value) const override { return Variant(Value.AsBoolean()); }
  Variant Parse(const std::string& Text) const override;
  int DefaultDisplayWidth() const override { return 5; }
};

class TDateTimeField : public TField {
  VCL_CLASS(TDateTimeField, TField)

 public:
  using TField::TField;
  TFieldType DataType() const override { return ftDateTime; }

 protected:
  Variant Convert(const Variant& Value) const override;
  Variant Parse(const std::string& Text) const override;
  std::string Format(const Variant& Value) const override;
  std::string FormatDisplay(const Variant& Value) const override;
  int DefaultDisplayWidth() const override { return 19; }
};

// A date-time field whose values have no time of day.
class TDateField : public TDateTimeField {
  VCL_CLASS(TDateField, TDateTimeField)

 public:
  using TDateTimeField::TDateTimeField;
  TFieldType DataType() const override { return ftDate; }

 protected:
  Variant Convert(const Variant& Value) const override;
  std::string Format(const Variant& Value) const override;
  std::string FormatDisplay(const Variant& Value) const override;
  int DefaultDisplayWidth() const override { return 10; }
};

// A dataset's fields in their order. It does not own them: a dataset frees the fields it
// made itself, and the owner of persistent fields (their form) frees those.
class TFields {
 public:
  explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  TFields(const TFields&) = delete;
  TFields& operator=(const TFields&) = delete;

  TDataSet* DataSet() const { return FDataSet; }
  int Count() const { return static_cast<int>(FList.size()); }
  TField* Fields(int Index) const;  // EDatabaseError out of range
  TField* operator[](int Index) const { return Fields(Index); }
  int IndexOf(const TField* Field) const;  // -1 when not in the list
  // The field of that name (ASCII case ignored), or nullptr.
  TField* FindField(const std::string& FieldName) const;
  // EDatabaseError "Field 'x' not found" when there is none.
  TField* FieldByName(const std::string& FieldName) const;

  std::vector<TField*>::const_iterator begin() const { return FList.begin(); }
  std::vector<TField*>::const_iterator end() const { return FList.end(); }

 private:
  friend class TField;
  friend class TDataSet;

  TDataSet* FDataSet;
  std::vector<TField*> FList;
};

// The field names of a list such as KeyFields ("a; b"), blanks around them trimmed.
std::vector<std::string> SplitFieldNames(const std::string& Names);

// The field class that shows values of a column kind: strings for kinds without one.
const TClassInfo& FieldClassOf(TFieldType DataType);

}  // namespace vcl
