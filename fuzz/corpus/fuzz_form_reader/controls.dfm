object frmSample: TForm
  Left = 120
  Top = 80
  Width = 460
  Height = 330
  Caption = 'Zelkora sample'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 96
  TextHeight = 13
  object lblName: TLabel
    Left = 16
    Top = 20
    Caption = 'Customer'
  end
  object edName: TZelStringEdit
    Left = 200
    Top = 16
    Width = 220
    TabOrder = 0
    StrTag = 'customer'
  end
  object lblAmount: TLabel
    Left = 16
    Top = 52
    Caption = 'Amount (grouped, 2 decimals)'
  end
  object edAmount: TZelDigitEdit
    Left = 200
    Top = 48
    Width = 140
    Decimals = 2
    DigitFormat = ZelDigit
    TabOrder = 1
    Value = 1234.5
  end
  object lblQuantity: TLabel
    Left = 16
    Top = 84
    Caption = 'Quantity (plain, no decimals)'
  end
  object edQuantity: TZelDigitEdit
    Left = 200
    Top = 80
    Width = 140
    Decimals = 0
    DigitFormat = ZelCommon
    TabOrder = 2
    Value = 12
  end
  object lblPrice: TLabel
    Left = 16
    Top = 116
    Caption = 'Price (US dollars)'
  end
  object edPrice: TZelDigitEdit
    Left = 200
    Top = 112
    Width = 140
    Decimals = 2
    DigitFormat = ZelUSD
    TabOrder = 3
    Value = -1234.5
  end
  object lblRate: TLabel
    Left = 16
    Top = 148
    Caption = 'Rate (local currency, 3 decimals)'
  end
  object edRate: TZelDigitEdit
    Left = 200
    Top = 144
    Width = 140
    Decimals = 3
    DigitFormat = ZelRMB
    TabOrder = 4
    Value = 6.5
  end
  object lblOrdered: TLabel
    Left = 16
    Top = 180
    Caption = 'Ordered (year-month-day)'
  end
  object edOrdered: TTZelDateEdit
    Left = 200
    Top = 176
    Width = 100
    DateOrder = ZelYMD
    DateSeparator = ZelHyphen
    Value = 45415
    TabOrder = 5
  end
  object lblShipped: TLabel
    Left = 16
    Top = 212
    Caption = 'Shipped (day.month.year)'
  end
  object edShipped: TTZelDateEdit
    Left = 200
    Top = 208
    Width = 100
    Alignment = taCenter
    DateOrder = ZelDMY
    DateSeparator = ZelDot
    Value = 45351
    TabOrder = 6
  end
  object lblPaid: TLabel
    Left = 16
    Top = 244
    Caption = 'Paid (month-day-year, empty)'
  end
  object edPaid: TTZelDateEdit
    Left = 200
    Top = 240
    Width = 100
    Alignment = taRightJustify
    DateOrder = ZelMDY
    DateSeparator = ZelHyphen
    Value = 0
    TabOrder = 7
  end
end
