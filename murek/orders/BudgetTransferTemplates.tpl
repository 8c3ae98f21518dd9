# The budget transfer of the administration tab.

# Two budgets with their balances, the amount and the arrows between them.
dialog 5035 BudgetTransfer 0 0 442 200 font "Tahoma" 8 child
  tabstrip 6889 "" 2 2 438 196
  group 6710 "FromGroup" 8 18 186 176
  edit 6669 "" 14 30 158 12 uppercase autohscroll tabstop
  bitmapbutton 6468 "" 174 30 14 12 tabstop
  html 6874 "" 14 46 174 144
  static 6872 "Amount" 200 40 40 8
  control "Custom" 6752 "" 200 52 40 12 tabstop
  bitmapbutton 6738 "ToRight" 200 70 40 14 tabstop
  bitmapbutton 6739 "ToLeft" 200 88 40 14 tabstop
  static 6873 "Note" 200 110 40 8
  edit 6058 "" 200 122 40 40 multiline autovscroll tabstop
  group 6711 "ToGroup" 246 18 186 176
  edit 6083 "" 252 30 158 12 uppercase autohscroll tabstop
  bitmapbutton 6623 "" 412 30 14 12 tabstop
  html 6875 "" 252 46 174 144
end
