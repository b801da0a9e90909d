object OrdersForm: TOrdersForm
  Left = 120
  Top = 80
  Width = 660
  Height = 520
  Caption = 'Orders'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
  object lblFrom: TLabel
    Left = 8
    Top = 12
    Caption = 'Orders from'
  end
  object edFrom: TTZelDateEdit
    Left = 88
    Top = 8
    Width = 90
    TabOrder = 0
  end
  object lblNoteFilter: TLabel
    Left = 192
    Top = 12
    Caption = 'Note contains'
  end
  object edNoteFilter: TZelStringEdit
    Left = 280
    Top = 8
    Width = 150
    TabOrder = 1
  end
  object btnFilter: TButton
    Left = 440
    Top = 6
    Width = 75
    Height = 25
    Caption = 'Filter'
    TabOrder = 2
    OnClick = btnFilterClick
  end
  object lblOrderNo: TLabel
    Left = 8
    Top = 48
    Caption = 'Order no.'
  end
  object edOrderNo: TDBEdit
    Left = 88
    Top = 44
    Width = 90
    DataField = 'order_no'
    DataSource = dsOrders
    TabOrder = 3
  end
  object lblCustomer: TLabel
    Left = 192
    Top = 48
    Caption = 'Customer'
  end
  object edCustomer: TDBEdit
    Left = 280
    Top = 44
    Width = 150
    DataField = 'customer'
    DataSource = dsOrders
    TabOrder = 4
  end
  object lblOrdered: TLabel
    Left = 440
    Top = 48
    Caption = 'Ordered'
  end
  object edOrdered: TZelDBDateEdit
    Left = 500
    Top = 44
    Width = 110
    TabOrder = 5
    DataSource = dsOrders
    DataField = 'ordered'
  end
  object lblAmount: TLabel
    Left = 8
    Top = 80
    Caption = 'Amount'
  end
  object edAmount: TZelDigitDBEdit
    Left = 88
    Top = 76
    Width = 90
    TabOrder = 6
    Decimals = 2
    DigitFormat = ZelRMB
    Value = 0.000000000000000000
    DataSource = dsOrders
    DataField = 'amount'
  end
  object lblQty: TLabel
    Left = 192
    Top = 80
    Caption = 'Quantity'
  end
  object edQty: TZelDigitDBEdit
    Left = 280
    Top = 76
    Width = 60
    TabOrder = 7
    Decimals = 0
    DigitFormat = ZelCommon
    Value = 0.000000000000000000
    DataSource = dsOrders
    DataField = 'qty'
  end
  object lblTotal: TLabel
    Left = 440
    Top = 80
    Caption = 'Total'
  end
  object lblNote: TLabel
    Left = 8
    Top = 112
    Caption = 'Note'
  end
  object edNote: TDBEdit
    Left = 88
    Top = 108
    Width = 342
    DataField = 'note'
    DataSource = dsOrders
    TabOrder = 8
  end
  object btnShip: TButton
    Left = 440
    Top = 106
    Width = 90
    Height = 25
    Caption = 'Ship...'
    TabOrder = 9
    OnClick = btnShipClick
  end
  object NAV: TDBNavigator
    Left = 8
    Top = 140
    Width = 300
    Height = 25
    DataSource = dsOrders
  end
  object GRID: TDBGrid
    Left = 8
    Top = 172
    Width = 636
    Height = 280
    DataSource = dsOrders
    TabOrder = 10
  end
  object lblStatus: TLabel
    Left = 8
    Top = 462
    Caption = ''
  end
  object pnlShip: TPanel
    Left = 300
    Top = 200
    Width = 260
    Height = 96
    Caption = ''
    Visible = False
    object lblShipDate: TLabel
      Left = 12
      Top = 16
      Caption = 'Ship on'
    end
    object edShipDate: TZelDateEdit
      Left = 80
      Top = 12
      Width = 110
      TabOrder = 0
    end
    object btnShipOK: TButton
      Left = 80
      Top = 56
      Width = 75
      Height = 25
      Caption = 'OK'
      TabOrder = 1
      OnClick = btnShipOKClick
    end
    object btnShipCancel: TButton
      Left = 164
      Top = 56
      Width = 75
      Height = 25
      Caption = 'Cancel'
      TabOrder = 2
      OnClick = btnShipCancelClick
    end
  end
  object qOrders: TZelDataSet
    DatabaseName = 'default'
    RequestLive = True
    SQL.Strings = (
      'select id, order_no, customer, ordered, amount, qty, note, shipped'
      'from orders'
      'where ordered >= :since and lower(note) like :note'
      'order by ordered, id')
    HintMessage = 'This order number is already taken by another order'
    AfterPost = qOrdersAfterPost
    OnNewRecord = qOrdersNewRecord
    object qOrdersid: TIntegerField
      FieldName = 'id'
      Visible = False
    end
    object qOrdersorder_no: TStringField
      DisplayLabel = 'Order no.'
      FieldName = 'order_no'
      Tag = 2
      Size = 12
    end
    object qOrderscustomer: TStringField
      DisplayLabel = 'Customer'
      DisplayWidth = 16
      FieldName = 'customer'
      Size = 40
    end
    object qOrdersordered: TDateField
      DisplayLabel = 'Ordered'
      FieldName = 'ordered'
    end
    object qOrdersamount: TFloatField
      DisplayLabel = 'Amount'
      FieldName = 'amount'
    end
    object qOrdersqty: TIntegerField
      DisplayLabel = 'Quantity'
      FieldName = 'qty'
    end
    object qOrdersnote: TStringField
      DisplayLabel = 'Note'
      DisplayWidth = 18
      FieldName = 'note'
      Size = 80
    end
    object qOrdersshipped: TDateField
      DisplayLabel = 'Shipped'
      FieldName = 'shipped'
    end
  end
  object dsOrders: TDataSource
    DataSet = qOrders
    OnDataChange = dsOrdersDataChange
    OnStateChange = dsOrdersStateChange
  end
end
