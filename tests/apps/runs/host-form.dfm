object FrmCalc: TFrmCalc
  Left = 0
  Top = 0
  Width = 240
  Height = 120
  Caption = 'Calculator'
  OnCreate = FormCreate
  object EdA: TEdit
    Left = 8
    Top = 8
    Width = 100
    Height = 21
    TabOrder = 0
    OnChange = EdAChange
  end
  object BtnCalc: TButton
    Left = 8
    Top = 40
    Width = 75
    Height = 25
    Caption = '&Calc'
    TabOrder = 1
    OnClick = BtnCalcClick
  end
end
