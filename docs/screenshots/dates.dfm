object frmDates: TForm
  Left = 100
  Top = 100
  Width = 320
  Height = 230
  Caption = 'Order dates'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object lblOrdered: TLabel
    Left = 16
    Top = 20
    Caption = 'Ordered'
  end
  object edOrdered: TZelDateEdit
    Left = 120
    Top = 16
    Width = 121
    Height = 21
    TabOrder = 0
  end
  object lblDue: TLabel
    Left = 16
    Top = 52
    Caption = 'Due'
  end
  object edDue: TZelDateEdit
    Left = 120
    Top = 48
    Width = 121
    Height = 21
    TabOrder = 1
  end
  object lblShipped: TLabel
    Left = 16
    Top = 196
    Caption = 'Shipped (may be empty)'
  end
  object edShipped: TZelDateEdit
    Left = 160
    Top = 192
    Width = 121
    Height = 21
    TabOrder = 2
  end
end
