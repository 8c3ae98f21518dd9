# How an order's amount is spread over budgets, and an invoice line's budget lines.

# The budget lines with their sums, the budget to add and the sum or share for it.
dialog 5049 OrderBudget 0 0 442 168 font "Tahoma" 8 child
  tabstrip 6721 "" 2 2 366 164
  listbox 6148 "" 8 20 354 80 tabstop vscroll notify ownerdrawvariable hasstrings
  static 6278 "AddCode" 8 106 60 8
  edit 6482 "" 70 104 120 12 uppercase autohscroll tabstop
  bitmapbutton 6380 "" 192 104 14 12 tabstop
  static 6280 "ModifySum" 8 120 60 8
  control "Custom" 6255 "" 70 118 60 12 tabstop
  static 6209 "ModifySumPer" 140 120 40 8
  edit 6118 "" 182 118 24 12 tabstop number
  static 6164 "EstimatedSum" 214 106 70 8
  edit 6177 "" 286 104 60 12 readonly
  static 6187 "LocalSum" 214 120 70 8
  edit 6190 "" 286 118 60 12 readonly
  static 6169 "CoveredSum" 214 134 70 8
  edit 6181 "" 286 132 60 12 readonly
  static 6197 "Currency" 214 148 70 8
  edit 6202 "" 286 146 24 12 readonly
  defbutton 1 "Ok" 374 4 64 14
  button 6233 "Modify" 374 20 64 14 tabstop
  button 6237 "Delete" 374 36 64 14 tabstop
  button 6243 "Balance" 374 52 64 14 tabstop
  button 6248 "Create" 374 68 64 14 tabstop
  button 2 "Cancel" 374 84 64 14 tabstop
end
