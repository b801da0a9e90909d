object frmBroken: TForm
  Caption = 'Broken'
  object edCode: TMaskEdit
    EditMask = '999;2;_'
  end
end
