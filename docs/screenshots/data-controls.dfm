object frmOrder: TForm
  Caption = 'Order'
  Width = 448
  Height = 264
  object lblNumber: TLabel
    Left = 8
    Top = 12
    Caption = 'Order no.'
  end
  object txNumber: TDBText
    Left = 96
    Top = 12
    Width = 60
    Height = 13
    DataField = 'id'
    DataSource = dsOrders
  end
  object lblCustomer: TLabel
    Left = 8
    Top = 40
    Caption = '&Customer'
    FocusControl = cbCustomer
  end
  object cbCustomer: TDBLookupComboBox
    Left = 96
    Top = 36
    Width = 200
    DataField = 'customer_id'
    DataSource = dsOrders
    KeyField = 'id'
    ListField = 'name;city'
    ListSource = dsCustomers
    TabOrder = 0
  end
  object lblStatus: TLabel
    Left = 8
    Top = 68
    Caption = '&Status'
    FocusControl = cbStatus
  end
  object cbStatus: TDBComboBox
    Left = 96
    Top = 64
    Width = 120
    DataField = 'status'
    DataSource = dsOrders
    TabOrder = 1
    Items.Strings = (
      'new'
      'packed'
      'shipped')
  end
  object chkPaid: TDBCheckBox
    Left = 96
    Top = 94
    Width = 120
    Caption = '&Paid'
    DataField = 'paid'
    DataSource = dsOrders
    TabOrder = 2
  end
  object lblNote: TLabel
    Left = 8
    Top = 122
    Caption = '&Note'
    FocusControl = mmNote
  end
  object mmNote: TDBMemo
    Left = 96
    Top = 118
    Width = 336
    Height = 64
    DataField = 'note'
    DataSource = dsOrders
    TabOrder = 3
  end
  object NAV: TDBNavigator
    Left = 8
    Top = 194
    Width = 300
    Height = 25
    DataSource = dsOrders
    TabOrder = 4
  end
  object qOrders: TQuery
    RequestLive = True
    SQL.Strings = (
      'select id, customer_id, status, paid, note from orders order by id')
  end
  object dsOrders: TDataSource
    DataSet = qOrders
  end
  object qCustomers: TQuery
    SQL.Strings = (
      'select id, name, city from customers order by name')
  end
  object dsCustomers: TDataSource
    DataSet = qCustomers
  end
end
