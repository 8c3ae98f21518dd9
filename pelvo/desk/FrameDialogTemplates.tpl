# The circulation frame's own dialogs.

# Offline circulation: transactions on the first screen, the server's answers on the second.
dialog 5031 OfflinePelvoDlg 0 0 330 190 caption "Offline circulation" font "Tahoma" 8 sysmenu
  static 6123 "Library" 10 28 60 10
  combo 6487 "" 74 26 120 80 dropdownlist vscroll tabstop
  static 6076 "Borrower" 10 46 60 10
  edit 6558 "" 74 44 180 12 tabstop autohscroll
  static 6101 "Item" 10 64 60 10
  edit 6600 "" 74 62 180 12 tabstop autohscroll
  group 6550 "Mode" 10 82 120 40
  radio 6356 "Loan" 18 94 100 10 tabstop group
  radio 6380 "Return" 18 106 100 10
  defbutton 6999 "Ok" 266 26 58 14 tabstop
  button 7011 "Send" 266 44 58 14 tabstop
  button 6953 "Clear" 266 62 58 14 tabstop
  button 6143 "Import" 266 80 58 14 tabstop
  listbox 7192 "" 10 26 250 156 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7190 "Clear" 266 26 58 14 tabstop
  button 7191 "Print" 266 44 58 14 tabstop
  button 2 "Cancel" 266 150 58 14 tabstop
  button 9 "Help" 266 168 58 14 tabstop
  group 98 "" 262 20 1 166
end

# Fast circulation: a patron and an item (loan) or an item (return).
dialog 5018 FastPelvoDlg 0 0 290 100 caption "Fast circulation" font "Tahoma" 8 sysmenu
  group 6551 "Mode" 7 6 206 26
  radio 6355 "Loan" 14 17 80 10 tabstop group
  radio 6381 "Return" 100 17 80 10
  static 6075 "Borrower" 7 44 50 10
  edit 6557 "" 60 42 153 12 tabstop autohscroll
  static 6102 "Item" 7 62 50 10
  edit 6599 "" 60 60 153 12 tabstop autohscroll
  defbutton 6998 "Loan" 224 8 58 14 tabstop
  button 2 "Cancel" 224 26 58 14 tabstop
  button 9 "Help" 224 44 58 14 tabstop
end

# The new due date of a patron's interlibrary loan.
dialog 5142 NorrelRenewDlg 0 0 230 70 caption "Renew" font "Tahoma" 8 sysmenu
  static 6360 "DueDate" 7 9 66 10
  edit 6575 "" 76 7 70 12 tabstop
  static 6087 "" 7 30 130 30
  defbutton 6968 "OK" 170 7 52 14 tabstop
  button 2 "Cancel" 170 24 52 14 tabstop
  button 9 "Help" 170 41 52 14 tabstop
end

# The patron's reading-room items.
dialog 5102 UserReadRoom 0 0 420 150 font "Tahoma" 8 child
  tabstrip 7405 "" 2 2 416 146
  static 7289 "SubLib" 8 22 60 10
  edit 7288 "" 70 20 50 12 tabstop
  static 7296 "Jump" 150 22 40 10
  edit 7297 "" 192 20 100 12 tabstop autohscroll
  button 7291 "Go" 296 19 40 14 tabstop
  listbox 7290 "" 8 38 340 104 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 7298 "ToShelf" 356 38 58 14 tabstop
  button 7292 "ToRR" 356 56 58 14 tabstop
  button 7293 "Item" 356 74 58 14 tabstop
  button 7294 "Print" 356 92 58 14 tabstop
  button 7295 "Reroute" 356 110 58 14 tabstop
end

# A patron's short loans.
dialog 5037 ShortLoanDlg 0 0 380 200 caption "Short loans" font "Tahoma" 8 sysmenu
  static 6074 "ID" 7 9 48 10
  edit 6555 "" 58 7 150 12 tabstop autohscroll
  check 6467 "Current" 220 8 80 10 tabstop
  listbox 6352 "" 7 26 300 166 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6988 "Clear" 314 26 58 14 tabstop
  button 7022 "Print" 314 44 58 14 tabstop
  button 7014 "Note" 314 62 58 14 tabstop
  button 7028 "User" 314 80 58 14 tabstop
  button 6996 "Item" 314 98 58 14 tabstop
  button 2 "Cancel" 314 160 58 14 tabstop
  button 9 "Help" 314 178 58 14 tabstop
end

# A short-loan request: a free slot of the item for a patron.
dialog 5107 ShortLoanRequestDlg 0 0 340 180 caption "Short loan request" font "Tahoma" 8 sysmenu
  static 7392 "ID" 7 9 48 10
  edit 7393 "" 58 7 110 12 tabstop autohscroll
  bitmapbutton 7394 "" 172 6 16 14 tabstop
  edit 7383 "" 58 24 202 12 readonly autohscroll
  listbox 7396 "" 7 42 260 130 tabstop vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "OK" 274 7 58 14 tabstop
  button 2 "Cancel" 274 24 58 14 tabstop
  button 9 "Help" 274 41 58 14 tabstop
end
