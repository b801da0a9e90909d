object FrmPayment: TFrmPayment
  Left = 200
  Top = 120
  Width = 320
  Height = 240
  Caption = 'Payment'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object LblAmount: TLabel
    Left = 8
    Top = 12
    Width = 36
    Height = 13
    Caption = '&Amount'
    FocusControl = EdAmount
  end
  object EdAmount: TEdit
    Left = 80
    Top = 8
    Width = 121
    Height = 21
    TabOrder = 0
    OnChange = EdAmountChange
    ExplicitWidth = 113
  end
  object GrpMethod: TGroupBox
    Left = 8
    Top = 40
    Width = 185
    Height = 105
    Caption = 'Pay by'
    TabOrder = 1
    object RbCash: TRadioButton
      Left = 12
      Top = 20
      Width = 113
      Height = 17
      Caption = '&Cash'
      Checked = True
      TabOrder = 0
      TabStop = True
      OnClick = MethodClick
    end
    object RbCard: TRadioButton
      Left = 12
      Top = 44
      Width = 113
      Height = 17
      Caption = 'C&ard'
      TabOrder = 1
      OnClick = MethodClick
    end
  end
  object CbReceipt: TCheckBox
    Left = 8
    Top = 152
    Width = 97
    Height = 17
    Caption = 'Print a &receipt'
    TabOrder = 2
  end
  object BtnOk: TButton
    Left = 8
    Top = 180
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 3
    OnClick = BtnOkClick
  end
  object BtnCheck: TSpeedButton
    Left = 100
    Top = 180
    Width = 23
    Height = 22
    Glyph.Data = {
      F6000000424DF600000000000000760000002800000010000000100000000100
      0400000000008000000000000000000000001000000000000000000000008000
      00000080000080800000000080008000800000808000C0C0C00080808000FF00
      000000FF0000FFFF00000000FF00FF00FF0000FFFF00FFFFFF00777777777777
      7777777777777777777777777777777777777777777077777777777777070777
      7777777770777077777777770777770777777770777777707777777777777777
      0777777777777777707777777777777777077777777777777777777777777777
      7777777777777777777777777777777777777777777777777777}
  end
end
