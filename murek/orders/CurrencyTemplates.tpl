# The currencies of the administration tab: the list for a date and the currency form.

# The currencies with the ratio valid at a date.
dialog 5024 Currency 0 0 442 150 font "Tahoma" 8 child
  tabstrip 6718 "" 2 2 356 146
  static 6014 "Date" 8 22 30 8
  edit 6150 "" 40 20 70 12 tabstop
  button 6903 "Go" 114 19 40 14 tabstop
  static 6453 "CurrencyTitle" 160 22 190 8
  listbox 6449 "" 8 38 344 104 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6234 "AddRatio" 364 4 74 14 tabstop
  button 6178 "DeleteRatio" 364 20 74 14 tabstop
  button 6109 "AddCurrency" 364 44 74 14 tabstop
  button 6173 "DeleteCurrency" 364 60 74 14 tabstop
end

# One currency: its ratio, and the currency itself.
dialog 5028 CurrencyExpand 0 0 430 110 font "Tahoma" 8 child
  tabstrip 6839 "" 2 2 356 106
  static 6971 "CurrencyNameR" 8 22 60 8
  edit 6061 "" 70 20 30 12 uppercase tabstop
  static 6972 "CurrencyTextR" 8 36 60 8
  edit 6194 "" 70 34 200 12 autohscroll tabstop
  static 6973 "RatioNoUnitsR" 8 50 60 8
  edit 6180 "" 70 48 40 12 tabstop
  static 6974 "CurrencyDateR" 8 64 60 8
  edit 6149 "" 70 62 70 12 tabstop
  static 6975 "CurrencyRatioR" 8 78 60 8
  control "Custom" 6110 "" 70 76 90 12 tabstop
  static 6976 "CurrencyNameC" 8 22 60 8
  edit 6062 "" 70 20 30 12 uppercase tabstop
  static 6977 "CurrencyTextC" 8 36 60 8
  edit 6195 "" 70 34 200 12 autohscroll tabstop
  static 6978 "RatioNoUnitsC" 8 50 60 8
  edit 6105 "" 70 48 40 12 tabstop
  button 6450 "ModifyR" 366 4 60 14 tabstop
  button 6451 "ModifyC" 366 20 60 14 tabstop
  button 2 "Cancel" 366 36 60 14 tabstop
end
