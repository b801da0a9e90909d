object frmOrders: TForm
  Caption = 'Orders'
  object qOrders: TZelDataSet
    RequestLive = True
    SQL.Strings = (
      'select id, order_no from orders order by id')
    HintMessage = 'This order number is taken'
    object qOrdersid: TIntegerField
      FieldName = 'id'
    end
    object qOrdersorder_no: TStringField
      FieldName = 'order_no'
      Tag = 2
    end
  end
end
