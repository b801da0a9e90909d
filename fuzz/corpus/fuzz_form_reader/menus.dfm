object FrmOrders: TFrmOrders
  Left = 0
  Top = 0
  Width = 320
  Height = 160
  Caption = 'Orders'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  PixelsPerInch = 96
  TextHeight = 13
  object EdCustomer: TEdit
    Left = 8
    Top = 8
    Width = 180
    Height = 21
    PopupMenu = EditMenu
    TabOrder = 0
  end
  object EdNote: TEdit
    Left = 8
    Top = 40
    Width = 180
    Height = 21
    TabOrder = 1
  end
  object MainMenu1: TMainMenu
    Left = 240
    Top = 8
    object File1: TMenuItem
      Caption = '&File'
      object Save1: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = Save1Click
      end
      object SaveAs1: TMenuItem
        Caption = 'Save &as...'
        Enabled = False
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
      object Totals1: TMenuItem
        AutoCheck = True
        Caption = '&Totals'
        ShortCut = 16468
      end
      object Sort1: TMenuItem
        Caption = 'S&ort'
        object ByName1: TMenuItem
          AutoCheck = True
          Caption = 'By &name'
          Checked = True
          RadioItem = True
        end
        object ByDate1: TMenuItem
          AutoCheck = True
          Caption = 'By &date'
          RadioItem = True
        end
      end
    end
  end
  object EditMenu: TPopupMenu
    Left = 272
    Top = 8
    object Urgent1: TMenuItem
      AutoCheck = True
      Caption = '&Urgent'
      ShortCut = 16469
    end
  end
end
