# The return desk's forms and dialogs.

# The patron of the last return: summary, picture, balances and the cash buttons.
dialog 5073 ReturnUserInfo 0 0 400 110 font "Tahoma" 8 child
  tabstrip 7240 "" 0 0 400 110
  html 7389 "" 4 18 250 88
  picture 7249 "" 258 18 40 48 border
  bitmapbutton 7473 "" 258 70 14 14
  static 98 "" 299 18 1 88 sunken
  button 7020 "NewCash" 302 18 46 14 tabstop
  button 7032 "PayCash" 352 18 44 14 tabstop
  button 7104 "ReviewCash" 302 34 46 14 tabstop
  button 7105 "Print" 352 34 44 14 tabstop
  static 6033 "SumOwe" 302 54 50 8
  edit 6631 "" 352 52 44 12 readonly
  static 6414 "TransferedSum" 302 68 50 8
  edit 6484 "" 352 66 44 12 readonly
  static 6415 "FineSum" 302 82 50 8
  edit 6485 "" 352 80 44 12 readonly
  static 6073 "SumPay" 302 96 50 8
  edit 6657 "" 352 94 44 12 tabstop
end

# The returns of the session: the server's display of the last one.
dialog 5074 ReturnSession 0 0 400 60 font "Tahoma" 8 child
  html 7390 "" 4 18 322 38
  button 6965 "Clear" 332 18 64 14 tabstop
  button 6995 "DateOverride" 332 35 64 14 tabstop
end

# The return log of this workstation.
dialog 5075 ReturnHistory 0 0 400 200 font "Tahoma" 8 child
  tabstrip 7444 "" 0 0 400 200
  listbox 7243 "" 4 18 334 178 border vscroll notify ownerdrawvariable hasstrings extendedsel tabstop
  defbutton 7244 "Print" 346 18 50 14 tabstop
  button 7475 "PrintUser" 346 35 50 14 tabstop
  button 7476 "Item" 346 52 50 14 tabstop
  button 7477 "User" 346 69 50 14 tabstop
  button 7245 "Clear" 346 86 50 14 tabstop
end

# The holds that wait for a returned item.
dialog 5033 RetHoldList 0 0 360 220 caption "Holds" font "Tahoma" 8 sysmenu thickframe
  listbox 6579 "" 7 7 286 50 border vscroll notify ownerdrawvariable hasstrings
  listbox 6621 "" 7 63 286 150 border vscroll notify ownerdrawvariable hasstrings
  defbutton 7005 "Print" 303 7 50 14
  button 7016 "Update" 303 24 50 14
  button 6973 "Delete" 303 41 50 14
  button 6992 "Expand" 303 58 50 14
  button 2 "Close" 303 182 50 14
  button 9 "Help" 303 199 50 14
  static 98 "" 298 7 1 206 sunken
end

# An item sent to another sub-library outside a return.
dialog 5136 ManualTransfer 0 0 260 64 caption "Manual Transfer" font "Tahoma" 8 sysmenu
  static 7201 "Pickup" 7 9 60 8
  edit 7202 "" 70 7 60 12 uppercase tabstop
  static 7199 "Barcode" 7 27 60 8
  edit 7200 "" 70 25 120 12 autohscroll tabstop
  defbutton 1 "OK" 203 7 50 14
  button 2 "Cancel" 203 24 50 14
  button 9 "Help" 203 41 50 14
  static 98 "" 199 7 1 50 sunken
end
