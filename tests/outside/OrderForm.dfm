object OrderForm: TOrderForm
  Left = 120
  Top = 80
  Width = 360
  Height = 150
  Caption = 'Orders'
  Font.Height = -11
  PixelsPerInch = 96
  TextHeight = 13
  object lblCustomer: TLabel
    Left = 16
    Top = 20
    Caption = 'Customer'
  end
  object edCustomer: TZelStringEdit
    Left = 120
    Top = 16
    Width = 200
    TabOrder = 0
  end
  object lblAmount: TLabel
    Left = 16
    Top = 52
    Caption = 'Amount'
  end
  object edAmount: TZelDigitEdit
    Left = 120
    Top = 48
    Width = 120
    Decimals = 2
    DigitFormat = ZelDigit
    TabOrder = 1
  end
  object lblOrdered: TLabel
    Left = 16
    Top = 84
    Caption = 'Ordered'
  end
  object edOrdered: TTZelDateEdit
    Left = 120
    Top = 80
    Width = 120
    TabOrder = 2
  end
end
