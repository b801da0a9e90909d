object FrmCustomer: TFrmCustomer
  Left = 200
  Top = 120
  Width = 440
  Height = 300
  Caption = 'Customer'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object LblCountry: TLabel
    Left = 8
    Top = 12
    Width = 42
    Height = 13
    Caption = '&Country'
    FocusControl = CbCountry
  end
  object LblCity: TLabel
    Left = 8
    Top = 44
    Width = 24
    Height = 13
    Caption = 'C&ity'
    FocusControl = CbCity
  end
  object CbCountry: TComboBox
    Left = 64
    Top = 8
    Width = 145
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    ItemIndex = 0
    Sorted = True
    TabOrder = 0
    OnChange = CbCountryChange
    Items.Strings = (
      'Austria'
      'Germany'
      'Sweden'
      'Switzerland')
  end
  object CbCity: TComboBox
    Left = 64
    Top = 40
    Width = 145
    Height = 21
    DropDownCount = 5
    ItemHeight = 13
    MaxLength = 40
    TabOrder = 1
    OnSelect = CbCitySelect
    Items.Strings = (
      'Basel'
      'Bern'
      'Chur'
      'Zug')
    ExplicitWidth = 137
  end
  object MmNotes: TMemo
    Left = 8
    Top = 72
    Width = 201
    Height = 89
    Lines.Strings = (
      'Delivers on Mondays.'
      'Ring twice.')
    ScrollBars = ssVertical
    TabOrder = 2
  end
  object LbContacts: TListBox
    Left = 224
    Top = 8
    Width = 193
    Height = 153
    ItemHeight = 13
    Items.Strings = (
      'Anna Keller'
      'Bruno Meier'
      'Carla Rossi'
      'Daniel Weber'
      'Eva Frei')
    MultiSelect = True
    TabOrder = 3
    OnDblClick = LbContactsDblClick
  end
  object RgTerms: TRadioGroup
    Left = 8
    Top = 168
    Width = 409
    Height = 57
    Caption = 'Payment &terms'
    Columns = 3
    ItemIndex = 1
    Items.Strings = (
      'Cash'
      '30 days'
      '60 days'
      'Prepaid'
      'On account')
    TabOrder = 4
    OnClick = RgTermsClick
  end
  object BtnOk: TButton
    Left = 342
    Top = 236
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 5
    OnClick = BtnOkClick
  end
end
