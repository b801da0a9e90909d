object FrmOrder: TFrmOrder
  Left = 240
  Top = 150
  Width = 560
  Height = 320
  Caption = 'Order'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  Menu = MainMenu
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  PixelsPerInch = 96
  TextHeight = 13
  object LblNumber: TLabel
    Left = 8
    Top = 48
    Width = 54
    Height = 13
    Caption = 'Order no.'
  end
  object TxNumber: TDBText
    Left = 96
    Top = 48
    Width = 65
    Height = 13
    DataField = 'id'
    DataSource = DsOrders
  end
  object LblCustomer: TLabel
    Left = 8
    Top = 72
    Width = 48
    Height = 13
    Caption = '&Customer'
    FocusControl = CbCustomer
  end
  object LblReference: TLabel
    Left = 8
    Top = 100
    Width = 54
    Height = 13
    Caption = '&Reference'
    FocusControl = EdReference
  end
  object LblCarrier: TLabel
    Left = 8
    Top = 128
    Width = 42
    Height = 13
    Caption = 'Ca&rrier'
    FocusControl = CbCarrier
  end
  object LblAmount: TLabel
    Left = 8
    Top = 156
    Width = 36
    Height = 13
    Caption = '&Amount'
    FocusControl = EdAmount
  end
  object LblDue: TLabel
    Left = 8
    Top = 184
    Width = 18
    Height = 13
    Caption = '&Due'
    FocusControl = EdDue
  end
  object LblNote: TLabel
    Left = 336
    Top = 48
    Width = 24
    Height = 13
    Caption = '&Note'
    FocusControl = MmNote
  end
  object PnlTools: TPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 34
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    DesignSize = (
      552
      34)
    object SbNew: TSpeedButton
      Left = 4
      Top = 4
      Width = 25
      Height = 25
      Flat = True
      Glyph.Data = {
        F6000000424DF600000000000000760000002800000010000000100000000100
        0400000000008000000000000000000000001000000000000000000000000000
        80000080000000808000800000008000800080800000C0C0C000808080000000
        FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDDDDDDDDDDD
        DDDDDDD000000000000DDDD0FFFFFFFFFF0DDDD0FFFFFFFFFF0DDDD0FFFFFFFF
        FF0DDDD0FFFFFFFFFF0DDDD0FFFFFFFFFF0DDDD0FFFFFFFFFF0DDDD0FFFFFFFF
        FF0DDDD0FFFFFFFFFF0DDDD0FFFFFFFFFF0DDDD0FFFFFFF0000DDDD0FFFFFFF0
        F0DDDDD0FFFFFFF00DDDDDD000000000DDDDDDDDDDDDDDDDDDDD}
      OnClick = SbNewClick
    end
    object SbSave: TSpeedButton
      Left = 30
      Top = 4
      Width = 25
      Height = 25
      Flat = True
      Glyph.Data = {
        F6000000424DF600000000000000760000002800000010000000100000000100
        0400000000008000000000000000000000001000000000000000000000000000
        80000080000000808000800000008000800080800000C0C0C000808080000000
        FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDDDDDDDDDDD
        DDDDDDDDDDDDDDDDDDDDD00000000000000DD04407777770440DD04407700770
        440DD04407700770440DD04407777770440DD04400000000440DD04444444444
        440DD04440000004440DD0440FFFFFF0440DD0440FFFFFF0440DD0440FFFFFF0
        440DD0440FFFFFF0440DD00000000000000DDDDDDDDDDDDDDDDD}
      OnClick = SbSaveClick
    end
    object ImgLogo: TImage
      Left = 524
      Top = 1
      Width = 32
      Height = 32
      Anchors = [akTop, akRight]
      Picture.Data = {
        0954506E67496D61676589504E470D0A1A0A0000000D49484452000000200000
        00200806000000737A7AF4000000764944415478DAED97310E002008037DA46F
        F49BBAB9280948018D346172B89B849642A5B60E1D56D050918C177C2BE10D5F
        24FE1688824F09E2019D14784F4033229130305A400C46091C83B5026AF0A900
        0C2C158083B9026660CD4764BA8CDCC0B90B52C0721BBE7317E6597E4F35BBA2
        9C06D5F3015EC038B029C4E0F30000000049454E44AE426082}
      Transparent = True
      ExplicitLeft = 508
    end
    object NavOrders: TDBNavigator
      Left = 64
      Top = 5
      Width = 240
      Height = 24
      DataSource = DsOrders
      TabOrder = 0
      VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbPost, nbCancel]
    end
  end
  object BvlTools: TBevel
    Left = 0
    Top = 34
    Width = 560
    Height = 2
    Align = alTop
    Shape = bsTopLine
  end
  object CbCustomer: TDBLookupComboBox
    Left = 96
    Top = 68
    Width = 220
    Height = 21
    DataField = 'customer_id'
    DataSource = DsOrders
    KeyField = 'id'
    ListField = 'name'
    ListSource = DsCustomers
    TabOrder = 1
  end
  object EdReference: TDBEdit
    Left = 96
    Top = 96
    Width = 121
    Height = 21
    CharCase = ecUpperCase
    DataField = 'reference'
    DataSource = DsOrders
    MaxLength = 12
    TabOrder = 2
    ExplicitWidth = 113
  end
  object CbCarrier: TDBComboBox
    Left = 96
    Top = 124
    Width = 121
    Height = 21
    Style = csDropDownList
    DataField = 'carrier'
    DataSource = DsOrders
    ItemHeight = 13
    TabOrder = 3
    Items.Strings = (
      'Courier'
      'Pick-up'
      'Post')
  end
  object EdAmount: TZelDigitDBEdit
    Left = 96
    Top = 152
    Width = 121
    Height = 21
    Text = '0.00'
    Decimals = 2
    DigitFormat = ZelDigit
    TabOrder = 4
    Value = 0.000000000000000000
    DataSource = DsOrders
    DataField = 'amount'
  end
  object EdDue: TZelDBDateEdit
    Left = 96
    Top = 180
    Width = 121
    Height = 21
    TabOrder = 5
    Text = '    -  -  '
    IsAllowNull = True
    DataSource = DsOrders
    DataField = 'due'
  end
  object ChkPaid: TDBCheckBox
    Left = 96
    Top = 210
    Width = 97
    Height = 17
    Caption = '&Paid'
    DataField = 'paid'
    DataSource = DsOrders
    TabOrder = 6
  end
  object MmNote: TDBMemo
    Left = 336
    Top = 64
    Width = 208
    Height = 187
    Anchors = [akLeft, akTop, akRight, akBottom]
    DataField = 'note'
    DataSource = DsOrders
    PopupMenu = NoteMenu
    ScrollBars = ssVertical
    TabOrder = 7
  end
  object PnlButtons: TPanel
    Left = 0
    Top = 259
    Width = 560
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 8
    DesignSize = (
      552
      41)
    object BtnSave: TButton
      Left = 396
      Top = 8
      Width = 75
      Height = 25
      Anchors = [akRight, akBottom]
      Caption = '&Save'
      Default = True
      TabOrder = 0
      OnClick = SbSaveClick
    end
    object BtnClose: TButton
      Left = 477
      Top = 8
      Width = 75
      Height = 25
      Anchors = [akRight, akBottom]
      Cancel = True
      Caption = 'Close'
      TabOrder = 1
      OnClick = Close1Click
    end
  end
  object QOrders: TQuery
    RequestLive = True
    SQL.Strings = (
      'select id, customer_id, reference, carrier, amount, due, paid,'
      '  note from orders order by id')
    Left = 320
    Top = 240
    object QOrdersid: TIntegerField
      FieldName = 'id'
    end
    object QOrderscustomer_id: TIntegerField
      FieldName = 'customer_id'
    end
    object QOrdersreference: TStringField
      FieldName = 'reference'
      Size = 12
    end
    object QOrderscarrier: TStringField
      FieldName = 'carrier'
      Size = 10
    end
    object QOrdersamount: TFloatField
      FieldName = 'amount'
    end
    object QOrdersdue: TDateField
      FieldName = 'due'
    end
    object QOrderspaid: TBooleanField
      FieldName = 'paid'
    end
    object QOrdersnote: TStringField
      FieldName = 'note'
      Size = 200
    end
  end
  object DsOrders: TDataSource
    DataSet = QOrders
    Left = 352
    Top = 240
  end
  object QCustomers: TQuery
    SQL.Strings = (
      'select id, name from customers order by name')
    Left = 384
    Top = 240
  end
  object DsCustomers: TDataSource
    DataSet = QCustomers
    Left = 416
    Top = 240
  end
  object MainMenu: TMainMenu
    Left = 448
    Top = 240
    object Order1: TMenuItem
      Caption = '&Order'
      object New1: TMenuItem
        Caption = '&New'
        ShortCut = 16462
        OnClick = SbNewClick
      end
      object Save1: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = SbSaveClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Close1: TMenuItem
        Caption = '&Close'
        OnClick = Close1Click
      end
    end
    object View1: TMenuItem
      Caption = '&View'
      object Toolbar1: TMenuItem
        AutoCheck = True
        Caption = '&Toolbar'
        Checked = True
        ShortCut = 120
      end
      object OnTop1: TMenuItem
        AutoCheck = True
        Caption = 'Stay on &top'
        ShortCut = 24660
      end
    end
  end
  object NoteMenu: TPopupMenu
    Left = 480
    Top = 240
    object WordWrap1: TMenuItem
      AutoCheck = True
      Caption = '&Word wrap'
      Checked = True
      ShortCut = 16471
    end
  end
end
