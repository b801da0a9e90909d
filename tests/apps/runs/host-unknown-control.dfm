object FrmCalc: TFrmCalc
  object EdA: TFancyEdit
  end
end
