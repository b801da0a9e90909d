object frmShipping: TForm
  Left = 100
  Top = 100
  Width = 360
  Height = 160
  Caption = 'Shipping'
  object edNote: TZelStringEdit
    Left = 8
    Top = 8
    Width = 200
    TabOrder = 0
  end
  object edShipped: TZelDBDateEdit
    Left = 8
    Top = 40
    Width = 121
    Height = 21
    TabOrder = 1
    IsAllowNull = True
    DataSource = dsShipments
    DataField = 'shipped'
  end
  object qShipments: TQuery
    DatabaseName = 'default'
    RequestLive = True
    SQL.Strings = (
      'select id, shipped from shipments order by id')
    Left = 300
    Top = 8
  end
  object dsShipments: TDataSource
    DataSet = qShipments
    Left = 300
    Top = 40
  end
end
