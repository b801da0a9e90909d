object frmDates: TForm
  Left = 100
  Top = 100
  Width = 400
  Height = 240
  Caption = 'Dates'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object edNote: TZelStringEdit
    Left = 8
    Top = 8
    Width = 200
    TabOrder = 0
  end
  object Due: TZelDateEdit
    Left = 8
    Top = 40
    Width = 121
    Height = 21
    TabOrder = 1
    DateStr = '2024-03-05'
    IsAllowNull = True
  end
  object Shipped: TZelDateEdit
    Left = 8
    Top = 72
    Width = 121
    Height = 21
    TabOrder = 2
    DateStr = '2020-06-15'
    IsAllowNull = False
  end
end
