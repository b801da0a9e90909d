object frmNested: TFuzzForm
  Caption = 'it''s '#$263A' '#55357#56832
  object pnlOuter: TFuzzContainer
    Left = 4
    object pnlInner: TFuzzContainer
      object edValue: TFuzzEdit
        Value = 1.5E-20
        Decimals = $0A
        DataSource = srcLater
        OnClick = ButtonClick
        OnKeyDown = FormKeyDown
      end
    end
  end
  object srcLater: TFuzzSource
    DataSet = qData
    Left = -3
  end
  object qData: TFuzzDataSet
    SQL.Strings = ()
    object qDataid: TFuzzField
      FieldName = 'id'
    end
  end
end
