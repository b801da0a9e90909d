object lblAlone: TLabel
  Caption = 'A label is not a form'
end
