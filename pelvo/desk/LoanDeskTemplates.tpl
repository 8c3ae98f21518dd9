# The loan desk's forms and dialogs.

# The loan session: the loans of this session on the first screen, the blocks of a
# loan or of the patron with their override buttons on the second.
dialog 5099 LoanSession 0 0 420 130 font "Tahoma" 8 child
  tabstrip 7247 "" 2 2 416 126
  listbox 6469 "" 8 20 340 102 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 7043 "PrintSession" 356 20 58 14 tabstop
  button 7003 "ChangeDate" 356 38 58 14 tabstop
  button 7029 "Note" 356 56 58 14 tabstop
  listbox 6490 "" 8 20 340 102 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7038 "OverrideLoan" 356 20 58 14 tabstop
  button 6966 "CancelLoan" 356 38 58 14 tabstop
  button 7041 "OverrideUser" 356 20 58 14 tabstop
end

# The patron panel above the loan session: the server's text widens with the pane;
# the picture, its buttons and the cash group keep to the right edge.
dialog 5056 LoanUserInfo 0 0 420 140 font "Tahoma" 8 child
  tabstrip 7196 "" 2 2 416 136
  html 7387 "" 8 20 196 112
  picture 7248 "" 210 20 60 72 border
  button 7116 "Print" 210 98 60 14 tabstop
  bitmapbutton 7472 "" 210 116 20 16 tabstop
  group 98 "" 276 18 138 72
  static 6325 "SumOwe" 282 28 62 10
  edit 6681 "" 348 27 60 12 readonly right
  static 6330 "FineSum" 282 40 62 10
  edit 6705 "" 348 39 60 12 readonly right
  static 6329 "TransferedSum" 282 52 62 10
  edit 6704 "" 348 51 60 12 readonly right
  static 6336 "SumPay" 282 66 62 10
  edit 6942 "" 348 64 60 12 tabstop right autohscroll
  button 7051 "PayCash" 276 96 66 14 tabstop
  button 7054 "NewCash" 348 96 66 14 tabstop
  button 7110 "ReviewCash" 276 114 66 14 tabstop
  defbutton 6989 "CancelUser" 348 114 66 14 tabstop
end

# A new due date and hour for the selected loans.
dialog 5030 LoanExtendDlg 0 0 200 76 caption "Due date" font "Tahoma" 8 sysmenu
  static 6360 "Date" 7 9 40 10
  edit 6575 "" 50 7 70 12 tabstop
  static 6383 "Hour" 7 27 40 10
  control "timepicker" 6614 "" 50 25 44 12 tabstop
  static 6087 "" 7 48 130 20
  defbutton 6968 "OK" 143 7 50 14 tabstop
  button 2 "Cancel" 143 24 50 14 tabstop
  button 9 "Help" 143 41 50 14 tabstop
end

# The loan desk options.
dialog 5029 LoanOptionsDlg 0 0 260 170 caption "Loan options" font "Tahoma" 8 sysmenu
  check 6353 "Note" 10 10 180 10 tabstop
  check 6376 "OnHold" 10 24 180 10 tabstop
  check 6103 "Requested" 10 38 180 10 tabstop
  check 6106 "Verification" 10 52 180 10 tabstop
  check 6393 "ProcessStatus" 10 66 180 10 tabstop
  check 6043 "OverrideAsDefault" 10 80 180 10 tabstop
  check 6395 "AutoReturnLetter" 10 94 180 10 tabstop
  group 6548 "PrintFrame" 7 110 186 52
  radio 6003 "None" 14 122 170 10 tabstop group
  radio 6011 "Single" 14 134 170 10
  radio 6004 "Session" 14 146 170 10
  defbutton 7035 "OK" 203 7 50 14 tabstop
  button 2 "Cancel" 203 24 50 14 tabstop
  button 9 "Help" 203 41 50 14 tabstop
end

# The return desk options.
dialog 5034 ReturnOptionsDlg 0 0 260 184 caption "Return options" font "Tahoma" 8 sysmenu
  check 6187 "Receipt" 10 10 180 10 tabstop
  check 6220 "TransferReceipt" 10 24 180 10 tabstop
  check 6405 "Photos" 10 38 180 10 tabstop
  check 6354 "HoldList" 10 52 180 10 tabstop
  check 6379 "LoanMsg" 10 66 180 10 tabstop
  check 6394 "Note" 10 80 180 10 tabstop
  check 6395 "LoanNote" 10 94 180 10 tabstop
  check 6108 "ProcessStatus" 10 108 180 10 tabstop
  group 6549 "LateReturnFrame" 7 124 186 52
  radio 7093 "None" 14 136 170 10 tabstop group
  radio 7099 "Single" 14 148 170 10
  radio 7096 "Session" 14 160 170 10
  defbutton 1 "OK" 203 7 50 14 tabstop
  button 2 "Cancel" 203 24 50 14 tabstop
  button 9 "Help" 203 41 50 14 tabstop
end

# The loans of this workstation (loan.log).
dialog 5072 LoanHistory 0 0 420 150 font "Tahoma" 8 child
  tabstrip 7397 "" 2 2 416 146
  listbox 7239 "" 8 20 340 122 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 7237 "Print" 356 20 58 14 tabstop
  button 7475 "PrintUser" 356 38 58 14 tabstop
  button 7476 "Item" 356 56 58 14 tabstop
  button 7477 "User" 356 74 58 14 tabstop
  button 7238 "Clear" 356 98 58 14 tabstop
end

# The loan of the current item.
dialog 5101 ItemLoan 0 0 420 150 font "Tahoma" 8 child
  html 7381 "" 4 4 336 142
  button 7273 "Bor" 346 4 70 14 tabstop
  button 7274 "Renew" 346 22 70 14 tabstop
  button 7490 "PelvoLog" 346 40 70 14 tabstop
end

# The due-date table of a sub-library.
dialog 5104 LoanDatesList 0 0 420 150 font "Tahoma" 8 child
  tabstrip 7309 "" 2 2 416 146
  static 7319 "SubLib" 8 22 50 10
  edit 7320 "" 60 20 50 12 tabstop uppercase autohscroll
  defbutton 7404 "Refresh" 116 19 58 14 tabstop
  listbox 7310 "" 8 38 404 104 tabstop vscroll notify ownerdrawvariable hasstrings
end

# One entry of the due-date table.
dialog 5103 LoanDatesInfo 0 0 420 96 font "Tahoma" 8 child
  tabstrip 7296 "" 2 2 416 92
  static 7297 "CopyStatus" 8 22 70 10
  edit 7303 "" 82 20 30 12 readonly
  static 7298 "BorrowerStatus" 8 38 70 10
  edit 7304 "" 82 36 30 12 readonly
  static 7299 "DueDate" 130 22 96 10
  edit 7305 "" 230 20 70 12 tabstop
  static 7300 "DueHour" 130 38 96 10
  control "timepicker" 7306 "" 230 36 44 12 tabstop
  static 7301 "ReqDueDate" 130 54 96 10
  edit 7307 "" 230 52 70 12 tabstop
  static 7302 "ReqDueHour" 130 70 96 10
  control "timepicker" 7308 "" 230 68 44 12 tabstop
  button 7295 "Update" 356 20 58 14 tabstop
end
