object frmItems: TFuzzForm
  object edList: TFuzzEdit
    Items = <
      item
        Caption = 'first'
        Control = edOther
      end
      item
        Width = 80
        Items = <
          item
            Caption = 'inner'
          end>
      end>
    Glyph.Data = {
      D6000000424DD60000000000000076000000280000000C0000000C0000000100
      0400}
    Glyph.DesignSize = (
      185
      41)
  end
  object edOther: TFuzzEdit
    Items = <>
  end
end
