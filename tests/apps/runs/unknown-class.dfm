object frmBroken: TForm
  object edName: TZelFancyEdit
  end
end
