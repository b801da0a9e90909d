object FrmSettings: TFrmSettings
  Left = 300
  Top = 200
  ActiveControl = EdClerk
  Caption = 'Station settings'
  ClientHeight = 337
  ClientWidth = 440
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object PnlHeader: TPanel
    Left = 0
    Top = 0
    Width = 440
    Height = 41
    Align = alTop
    BevelOuter = bvNone
    Color = clWindow
    TabOrder = 0
    DesignSize = (
      440
      41)
    object ImgIcon: TImage
      Left = 8
      Top = 4
      Width = 32
      Height = 32
      Picture.Data = {
        0954506E67496D61676589504E470D0A1A0A0000000D49484452000000200000
        00200806000000737A7AF4000000764944415478DAED97310E002008037DA46F
        F49BBAB9280948018D346172B89B849642A5B60E1D56D050918C177C2BE10D5F
        24FE1688824F09E2019D14784F4033229130305A400C46091C83B5026AF0A900
        0C2C158083B9026660CD4764BA8CDCC0B90B52C0721BBE7317E6597E4F35BBA2
        9C06D5F3015EC038B029C4E0F30000000049454E44AE426082}
      Transparent = True
    end
    object LblTitle: TLabel
      Left = 48
      Top = 6
      Width = 96
      Height = 13
      Caption = 'Station settings'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object LblHint: TLabel
      Left = 48
      Top = 22
      Width = 198
      Height = 13
      Caption = 'They apply to this computer only.'
    end
    object SbTestPrint: TSpeedButton
      Left = 408
      Top = 8
      Width = 25
      Height = 25
      Anchors = [akTop, akRight]
      Flat = True
      Glyph.Data = {
        F6000000424DF600000000000000760000002800000010000000100000000100
        0400000000008000000000000000000000001000000000000000000000000000
        80000080000000808000800000008000800080800000C0C0C000808080000000
        FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDDDDDDDDDDD
        DDDDDD000000000000DDDD0FFFFFFFFFF0DDDD0F00000000F0DDDD0FFFFFFFFF
        F0DDD00000000000000DD07777777777770DD077777777AA770DD07777777777
        770DD07777777777770DDD000000000000DDDDDD0FFFFFF0DDDDDDDD0F0000F0
        DDDDDDDD0FFFFFF0DDDDDDDD00000000DDDDDDDDDDDDDDDDDDDD}
      OnClick = SbTestPrintClick
    end
  end
  object BvlHeader: TBevel
    Left = 0
    Top = 41
    Width = 440
    Height = 2
    Align = alTop
    Shape = bsBottomLine
  end
  object PcSettings: TPageControl
    Left = 8
    Top = 51
    Width = 424
    Height = 217
    ActivePage = TsGeneral
    TabOrder = 1
    OnChange = PcSettingsChange
    object TsGeneral: TTabSheet
      Caption = '&General'
      object LblClerk: TLabel
        Left = 12
        Top = 16
        Width = 60
        Height = 13
        Caption = 'Clerk &name'
        FocusControl = EdClerk
      end
      object LblLanguage: TLabel
        Left = 12
        Top = 44
        Width = 48
        Height = 13
        Caption = '&Language'
        FocusControl = CbLanguage
      end
      object EdClerk: TEdit
        Left = 100
        Top = 12
        Width = 145
        Height = 21
        CharCase = ecUpperCase
        MaxLength = 20
        TabOrder = 0
        Text = 'ANNA'
      end
      object CbLanguage: TComboBox
        Left = 100
        Top = 40
        Width = 145
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        ItemIndex = 0
        TabOrder = 1
        Items.Strings = (
          'English'
          'Deutsch'
          'Fran'#231'ais'
          'Italiano')
      end
      object ChkLastOrder: TCheckBox
        Left = 12
        Top = 76
        Width = 233
        Height = 17
        Caption = 'Open the &last order on start'
        Checked = True
        State = cbChecked
        TabOrder = 2
      end
      object ChkConfirm: TCheckBox
        Left = 12
        Top = 100
        Width = 233
        Height = 17
        AllowGrayed = True
        Caption = 'Confirm &deletes'
        State = cbGrayed
        TabOrder = 3
      end
      object GbAmounts: TGroupBox
        Left = 256
        Top = 8
        Width = 149
        Height = 73
        Caption = 'Amounts'
        TabOrder = 4
        object RbGrouped: TRadioButton
          Left = 12
          Top = 20
          Width = 125
          Height = 17
          Caption = '&Grouped: 1,234.50'
          Checked = True
          TabOrder = 0
          TabStop = True
        end
        object RbPlain: TRadioButton
          Left = 12
          Top = 44
          Width = 125
          Height = 17
          Caption = '&Plain: 1234.50'
          TabOrder = 1
        end
      end
    end
    object TsPrinting: TTabSheet
      Caption = '&Printing'
      ImageIndex = 1
      object LblPrinter: TLabel
        Left = 12
        Top = 12
        Width = 42
        Height = 13
        Caption = 'P&rinter'
        FocusControl = LbPrinters
      end
      object LblFooter: TLabel
        Left = 200
        Top = 76
        Width = 36
        Height = 13
        Caption = '&Footer'
        FocusControl = MmFooter
      end
      object LbPrinters: TListBox
        Left = 12
        Top = 28
        Width = 173
        Height = 145
        ItemHeight = 13
        Items.Strings = (
          'Front desk'
          'Warehouse'
          'Office (colour)'
          'PDF file')
        PopupMenu = PrinterMenu
        TabOrder = 0
        OnDblClick = SbTestPrintClick
      end
      object RgPaper: TRadioGroup
        Left = 200
        Top = 12
        Width = 205
        Height = 53
        Caption = 'P&aper'
        Columns = 3
        ItemIndex = 0
        Items.Strings = (
          'A4'
          'Letter'
          'Legal')
        TabOrder = 1
      end
      object MmFooter: TMemo
        Left = 200
        Top = 92
        Width = 205
        Height = 81
        Lines.Strings = (
          'Thank you for your order.'
          'Goods remain ours until paid.')
        ScrollBars = ssVertical
        TabOrder = 2
        WantTabs = True
      end
    end
  end
  object BtnOk: TBitBtn
    Left = 196
    Top = 276
    Width = 75
    Height = 25
    Kind = bkOK
    TabOrder = 2
  end
  object BtnCancel: TBitBtn
    Left = 276
    Top = 276
    Width = 75
    Height = 25
    Kind = bkCancel
    TabOrder = 3
  end
  object BtnApply: TBitBtn
    Left = 356
    Top = 276
    Width = 75
    Height = 25
    Caption = '&Apply'
    Enabled = False
    Glyph.Data = {
      36030000424D3603000000000000360000002800000010000000100000000100
      1800000000000003000000000000000000000000000000000000008080008080
      0080800080800080800080800080800080800080800080800080800080800080
      8000808000808000808000808000808000808000808000808000808000808000
      8080008080008080008080008080008080008080008080008080008080008080
      0080800080800080800080800080800080800080800080800080800080800080
      8000808000808000808000808000808000808000808000808000C00000C00000
      C000008080008080008080008080008080008080008080008080008080008080
      00808000808000C00000800000800000800000C0000080800080800080800080
      8000808000808000808000808000808000808000C00000800000800000800000
      8000008000008080008080008080008080008080008080008080008080008080
      00C00000800000800000800000C0000080000080000080000080800080800080
      8000808000808000808000808000808000C00000800000800000C00000808000
      C00000800000800000C000008080008080008080008080008080008080008080
      00C00000C00000C00000808000808000808000C00000800000800000C0000080
      8000808000808000808000808000808000808000808000808000808000808000
      808000808000800000800000800000C000008080008080008080008080008080
      0080800080800080800080800080800080800080800080800080000080000080
      0000C00000808000808000808000808000808000808000808000808000808000
      808000808000808000C00000800000800000C000008080008080008080008080
      00808000808000808000808000808000808000808000808000808000C00000C0
      0000C00000808000808000808000808000808000808000808000808000808000
      8080008080008080008080008080008080008080008080008080008080008080
      0080800080800080800080800080800080800080800080800080800080800080
      8000808000808000808000808000808000808000808000808000808000808000
      8080008080008080008080008080008080008080008080008080}
    TabOrder = 4
    OnClick = BtnApplyClick
  end
  object StbSettings: TStatusBar
    Left = 0
    Top = 318
    Width = 440
    Height = 19
    Panels = <
      item
        Text = 'Station 4'
        Width = 120
      end
      item
        Alignment = taRightJustify
        Text = 'Saved'
      end>
  end
  object TmrClock: TTimer
    Interval = 500
    OnTimer = TmrClockTimer
    Left = 8
    Top = 276
  end
  object MainMenu: TMainMenu
    Left = 40
    Top = 276
    object File1: TMenuItem
      Caption = '&File'
      object SaveSettings1: TMenuItem
        Caption = '&Save settings'
        ShortCut = 16467
        OnClick = BtnApplyClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Close1: TMenuItem
        Caption = '&Close'
        ShortCut = 32883
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object ShowHints1: TMenuItem
        AutoCheck = True
        Caption = 'Show &hints'
        ShortCut = 112
      end
    end
  end
  object PrinterMenu: TPopupMenu
    Left = 72
    Top = 276
    object Default1: TMenuItem
      AutoCheck = True
      Caption = 'Use as &default'
      ShortCut = 16452
    end
  end
end
