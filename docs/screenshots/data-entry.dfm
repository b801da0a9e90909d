object frmEntry: TForm
  Caption = 'Orders'
  Width = 520
  Height = 300
  object lblCustomer: TLabel
    Left = 8
    Top = 12
    Caption = 'Customer'
  end
  object edCustomer: TDBEdit
    Left = 80
    Top = 8
    Width = 160
    DataField = 'customer'
    DataSource = dsOrders
    TabOrder = 0
  end
  object lblAmount: TLabel
    Left = 256
    Top = 12
    Caption = 'Amount'
  end
  object edAmount: TZelDigitDBEdit
    Left = 312
    Top = 8
    Width = 120
    TabOrder = 1
    Decimals = 2
    DigitFormat = ZelDigit
    Value = 0.000000000000000000
    DataSource = dsOrders
    DataField = 'amount'
  end
  object NAV: TDBNavigator
    Left = 8
    Top = 40
    Width = 300
    Height = 25
    DataSource = dsOrders
  end
  object GRID: TDBGrid
    Left = 8
    Top = 72
    Width = 504
    Height = 216
    DataSource = dsOrders
    TabOrder = 2
  end
  object qOrders: TZelDataSet
    RequestLive = True
    SQL.Strings = (
      'select id, customer, amount, qty from orders order by id')
    HintMessage = 'This customer has an order already'
    object qOrdersid: TIntegerField
      FieldName = 'id'
      Visible = False
    end
    object qOrderscustomer: TStringField
      DisplayLabel = 'Customer'
      FieldName = 'customer'
      Tag = 2
      Size = 20
    end
    object qOrdersamount: TFloatField
      DisplayLabel = 'Amount'
      FieldName = 'amount'
    end
    object qOrdersqty: TIntegerField
      DisplayLabel = 'Quantity'
      FieldName = 'qty'
    end
  end
  object dsOrders: TDataSource
    DataSet = qOrders
  end
end
