object frmBroken: TForm
  Caption = 'Broken'
  object edName: TZelStringEdit
    Text = 'never closed
