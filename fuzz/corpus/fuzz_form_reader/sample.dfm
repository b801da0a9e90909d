object frmOrders: TFuzzForm
  Left = 200
  Top = 120
  Width = 480
  Height = 260
  Caption = 'Orders'
  Color = fclBtnFace
  Font.Color = fclWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OnKeyDown = FormKeyDown
  object lblAmount: TFuzzContainer
    Left = 8
    Top = 12
    Width = 60
    Height = 13
    Caption = 'Amount (Caf'#233' '#39'A'#39')'
  end
  object edAmount: TFuzzEdit
    Left = 80
    Top = 8
    Width = 121
    Height = 21
    Anchors = [fakLeft, fakTop, fakRight]
    Decimals = 2
    DigitFormat = ZfRMB
    TabOrder = 0
    Value = 1234.5
    DataSource = dsOrders
    DataField = 'amount'
  end
  object edNote: TFuzzEdit
    Left = 80
    Top = 40
    Width = 300
    Height = 21
    TabOrder = 1
    Text = 
      'A long text is written in pieces joined by a plus sign at the e' +
      'nd of each line'
    StrTag = 'note'
  end
  object qOrders: TFuzzDataSet
    DatabaseName = 'default'
    RequestLive = True
    SQL.Strings = (
      'select id, order_no, amount, order_date'
      'from orders'
      'order by id')
    HintMessage = 'This order number is taken'
    Left = 400
    Top = 8
    object qOrdersid: TFuzzField
      FieldName = 'id'
    end
    object qOrdersorder_no: TFuzzField
      DisplayLabel = 'Order No.'
      FieldName = 'order_no'
      Tag = 2
      Size = 20
    end
    object qOrdersamount: TFuzzField
      FieldName = 'amount'
    end
    object qOrdersorder_date: TFuzzField
      FieldName = 'order_date'
    end
  end
  object dsOrders: TFuzzSource
    DataSet = qOrders
    Left = 432
    Top = 8
  end
end
