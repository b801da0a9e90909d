object FrmTiny: TFrmTiny
  ClientHeight = 120
  ClientWidth = 200
  OnCreate = FormCreate
  object Pages: TPageControl
    Left = 0
    Top = 0
    Width = 200
    Height = 101
    ActivePage = Sheet
    TabOrder = 0
    object Sheet: TTabSheet
      Caption = '&One'
      ImageIndex = 1
    end
  end
  object Bar: TStatusBar
    Left = 0
    Top = 101
    Width = 200
    Height = 19
    Panels = <>
    SimplePanel = True
  end
end
