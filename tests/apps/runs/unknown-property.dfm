object frmBroken: TForm
  Caption = 'Broken'
  object edAmount: TZelDigitEdit
    Decimals = 2
    Precision = 4
  end
end
