object frmLookup: TForm
  Caption = 'Orders by customer'
  Width = 420
  Height = 220
  object lblCustomer: TLabel
    Left = 8
    Top = 12
    Caption = 'Customer'
  end
  object edCustName: TDBEdit
    Left = 80
    Top = 8
    Width = 160
    DataField = 'CustName'
    DataSource = dsOrders
    TabOrder = 0
  end
  object edQty: TDBEdit
    Left = 256
    Top = 8
    Width = 60
    DataField = 'qty'
    DataSource = dsOrders
    TabOrder = 1
  end
  object GRID: TDBGrid
    Left = 8
    Top = 40
    Width = 404
    Height = 172
    DataSource = dsOrders
    TabOrder = 2
  end
  object qCust: TQuery
    SQL.Strings = (
      'select id, name from cust')
  end
  object qOrders: TQuery
    RequestLive = True
    SQL.Strings = (
      'select id, cust, qty from orders order by id')
    object qOrdersid: TIntegerField
      FieldName = 'id'
      Visible = False
    end
    object qOrderscust: TIntegerField
      DisplayLabel = 'No.'
      FieldName = 'cust'
    end
    object qOrdersCustName: TStringField
      DisplayLabel = 'Customer'
      FieldKind = fkLookup
      FieldName = 'CustName'
      LookupDataSet = qCust
      LookupKeyFields = 'id'
      LookupResultField = 'name'
      KeyFields = 'cust'
      Lookup = True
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
