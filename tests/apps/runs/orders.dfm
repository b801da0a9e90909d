object frmOrders: TForm
  Caption = 'Orders'
  object edNote: TZelStringEdit
    Left = 80
    Top = 8
    Width = 200
    TabOrder = 0
  end
  object qOrders: TQuery
    DatabaseName = 'default'
    RequestLive = True
    SQL.Strings = (
      'select id, order_no, amount, shipped, ordered'
      'from orders'
      'order by id')
    Left = 300
    Top = 8
    object qOrdersid: TIntegerField
      FieldName = 'id'
    end
    object qOrdersorder_no: TStringField
      FieldName = 'order_no'
      Size = 20
    end
    object qOrdersamount: TFloatField
      FieldName = 'amount'
    end
    object qOrdersshipped: TBooleanField
      FieldName = 'shipped'
    end
    object qOrdersordered: TDateField
      FieldName = 'ordered'
    end
  end
  object dsOrders: TDataSource
    DataSet = qOrders
    Left = 340
    Top = 8
  end
end
