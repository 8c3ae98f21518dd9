# The patron's cash account: the transaction list, its detail, the subtotals and the
# payment confirmation.

# The transactions under four status tabs, the account's sums and its operations.
dialog 5092 UserCash 0 0 500 178 font "Tahoma" 8 child
  tabstrip 7213 "" 2 2 496 174
  listbox 7214 "" 8 20 272 146 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  static 7219 "TotalSum" 288 22 66 8
  edit 7222 "" 356 20 66 12 readonly right
  static 7216 "FineSum" 288 38 66 8
  edit 7231 "" 356 36 66 12 readonly right
  static 7215 "TransferedSum" 288 54 66 8
  edit 7223 "" 356 52 66 12 readonly right
  static 7221 "SelectedSum" 288 70 66 8
  edit 7224 "" 356 68 66 12 readonly right
  static 7217 "PaySum" 288 90 66 8
  edit 7218 "" 356 88 66 12 tabstop right
  defbutton 7225 "PaySum" 428 20 64 14 tabstop
  button 7226 "PaySelected" 428 36 64 14 tabstop
  button 7227 "Waive" 428 52 64 14 tabstop
  button 7471 "PartialWaive" 428 68 64 14 tabstop
  button 7230 "New" 428 84 64 14 tabstop
  button 7501 "CashNote" 428 100 64 14 tabstop
  button 7228 "Print" 428 116 64 14 tabstop
  button 7229 "SubTotal" 428 132 64 14 tabstop
  button 7498 "PelvoLog" 428 148 64 14 tabstop
  static 6514 "SortType" 288 110 66 8
  combo 6513 "" 288 120 134 120 dropdownlist vscroll tabstop
end

# The selected transaction's detail.
dialog 5011 UserCashExpand 0 0 500 110 font "Tahoma" 8 child
  tabstrip 7399 "" 2 2 430 106
  html 7378 "" 8 20 418 84
  button 6002 "Print" 438 20 56 14 tabstop
end

# The patron's subtotals.
dialog 5013 CashSubTotal 0 0 330 170 caption "Subtotals" font "Tahoma" 8 sysmenu
  listbox 7139 "" 8 8 250 120 tabstop vscroll notify ownerdrawvariable hasstrings
  static 98 "" 264 8 1 154 sunken
  static 7140 "TotalSum" 8 138 80 8
  edit 7142 "" 92 136 80 12 readonly right
  static 7141 "TransferedSum" 8 154 80 8
  edit 7143 "" 92 152 80 12 readonly right
  defbutton 2 "Close" 268 8 56 14 tabstop
  button 9 "Help" 268 25 56 14 tabstop
end

# The confirmation of a payment: mode, identifier and, where the caller allows, the sum.
dialog 5114 PayCash 0 0 310 104 caption "Payment" font "Tahoma" 8 sysmenu
  static 7489 "InfoMessage" 8 8 230 24
  static 6489 "Mode" 8 40 82 8
  edit 7478 "" 92 38 40 12 uppercase tabstop
  static 7332 "PaymentIdentifier" 8 56 82 8
  edit 7331 "" 92 54 146 12 autohscroll tabstop
  static 7480 "Sum" 8 72 82 8
  edit 6493 "" 92 70 70 12 tabstop right
  static 98 "" 244 8 1 88 sunken
  defbutton 1 "Ok" 248 8 56 14 tabstop
  button 2 "Cancel" 248 25 56 14 tabstop
  button 9 "Help" 248 42 56 14 tabstop
end

# A new cash transaction: the item, the server's list for it, type, sign, sum and texts.
dialog 5012 CashForm 0 0 400 236 caption "New transaction" font "Tahoma" 8 sysmenu
  static 6121 "Item" 8 10 70 8
  edit 6478 "" 80 8 120 12 autohscroll tabstop
  bitmapbutton 7103 "" 204 7 16 14 tabstop
  listbox 6503 "" 8 26 324 50 vscroll notify ownerdrawvariable hasstrings
  static 6072 "Doc" 8 84 70 8
  edit 6630 "" 80 82 60 12 readonly
  edit 6680 "" 144 82 40 12 readonly
  static 6203 "Type" 8 100 70 8
  edit 6776 "" 80 98 40 12 uppercase tabstop
  group 6070 "Cash" 200 94 132 28
  radio 7097 "Debit" 208 106 56 10 tabstop
  radio 7094 "Credit" 268 106 56 10
  static 6175 "Sum" 8 116 70 8
  edit 6741 "" 80 114 70 12 tabstop right
  static 6141 "Key" 8 132 70 8
  edit 6703 "" 80 130 252 12 autohscroll tabstop
  static 6097 "Description" 8 148 70 8
  edit 6592 "" 80 146 252 12 autohscroll tabstop
  static 6159 "SubLibrary" 8 164 70 8
  edit 6722 "" 80 162 50 12 uppercase tabstop
  static 6188 "Target" 8 180 70 8
  edit 6760 "" 80 178 120 12 autohscroll tabstop
  static 6334 "" 8 200 324 24 center
  static 98 "" 338 8 1 220 sunken
  defbutton 1 "Ok" 342 8 52 14 tabstop
  button 2 "Cancel" 342 25 52 14 tabstop
  button 9 "Help" 342 42 52 14 tabstop
end
