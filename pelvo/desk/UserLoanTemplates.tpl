# The patron's loans page and its dialogs.

# The loans list: the loans and their buttons on the first screen, the patron's loan
# summary on the second.
dialog 5063 UserLoan 0 0 430 150 font "Tahoma" 8 child
  tabstrip 7009 "" 2 2 426 146
  listbox 6538 "" 8 20 344 104 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 7070 "Renew" 360 20 62 14 tabstop
  button 7068 "RenewAll" 360 36 62 14 tabstop
  button 7060 "Delete" 360 52 62 14 tabstop
  button 7062 "Item" 360 68 62 14 tabstop
  button 7057 "ChangeDate" 360 84 62 14 tabstop
  button 7066 "Note" 360 100 62 14 tabstop
  button 7064 "Lost" 360 116 62 14 tabstop
  button 7058 "ClaimReturn" 360 132 62 14 tabstop
  button 7497 "PelvoLog" 296 130 56 14 tabstop
  static 6873 "SortType" 8 132 50 10
  combo 6864 "" 60 130 120 120 dropdownlist vscroll tabstop
  html 7008 "" 8 20 414 124
end

# The loan below the list: its detail text, and the renewal messages of the last pass.
dialog 5064 UserLoanExpand 0 0 430 110 font "Tahoma" 8 child
  tabstrip 7231 "" 2 2 426 106
  html 7379 "" 8 20 414 84
  listbox 6547 "" 8 20 414 84 tabstop vscroll notify ownerdrawvariable hasstrings
end

# Is the patron at the desk (the renewal list printout).
dialog 5009 BorPresentDlg 0 0 200 60 caption "Patron present" font "Tahoma" 8 sysmenu
  check 7129 "Present" 10 12 120 10 tabstop
  defbutton 1 "Continue" 143 7 50 14 tabstop
  button 2 "Cancel" 143 24 50 14 tabstop
  button 9 "Help" 143 41 50 14 tabstop
end

# The due dates of many loans at once.
dialog 5045 ChangeDueDatesDlg 0 0 280 130 caption "Change due dates" font "Tahoma" 8 sysmenu
  static 6410 "Sublib" 8 10 60 10
  edit 6717 "" 72 8 50 12 tabstop
  static 6398 "ItemStatus" 8 26 60 10
  edit 6698 "" 72 24 30 12 tabstop
  static 6387 "FromDate" 8 44 60 10
  edit 6477 "" 72 42 70 12 tabstop
  edit 6675 "" 146 42 30 12 tabstop
  static 6162 "ToDate" 8 60 60 10
  edit 6737 "" 72 58 70 12 tabstop
  edit 6756 "" 146 58 30 12 tabstop
  static 6367 "ChangeDate" 8 76 60 10
  edit 6583 "" 72 74 70 12 tabstop
  edit 6625 "" 146 74 30 12 tabstop
  static 6497 "" 8 96 200 26
  defbutton 7007 "OK" 222 8 50 14 tabstop
  button 2 "Cancel" 222 25 50 14 tabstop
  button 9 "Help" 222 42 50 14 tabstop
end

# The renewal of one loan by its item barcode: the loan, then its patron.
dialog 5090 UtilLoanRenewDlg 0 0 330 200 caption "Renew loan" font "Tahoma" 8 sysmenu
  static 6590 "Item" 8 24 60 10
  edit 7133 "" 72 22 100 12 readonly
  static 6591 "BarcodeItem" 8 38 60 10
  edit 7131 "" 72 36 100 12 readonly
  static 6592 "Status" 180 24 44 10
  edit 6855 "" 226 22 30 12 readonly
  static 6593 "Sublib" 180 38 44 10
  edit 6867 "" 226 36 40 12 readonly
  static 6594 "LoanDate" 8 54 60 10
  edit 6804 "" 72 52 60 12 readonly
  edit 6818 "" 136 52 30 12 readonly
  static 6595 "DueDate" 8 68 60 10
  edit 6739 "" 72 66 60 12 readonly
  edit 6758 "" 136 66 30 12 readonly
  static 6596 "RenewDate" 8 84 60 10
  edit 6830 "" 72 82 70 12 tabstop
  edit 6843 "" 146 82 30 12 tabstop
  listbox 6951 "" 8 100 256 70 vscroll notify ownerdrawvariable hasstrings
  static 6597 "ID" 8 24 60 10
  edit 6774 "" 72 22 80 12 readonly
  edit 6793 "" 160 22 100 12 readonly
  static 6598 "Name" 8 40 60 10
  edit 6585 "" 72 38 190 12 readonly
  edit 6626 "" 72 52 190 12 readonly
  edit 6653 "" 72 66 190 12 readonly
  edit 6676 "" 72 80 190 12 readonly
  edit 6699 "" 72 94 190 12 readonly
  static 6599 "Telno" 8 110 60 10
  edit 6877 "" 72 108 100 12 readonly
  static 6093 "" 8 176 256 20
  defbutton 6976 "OK" 272 22 50 14 tabstop
  button 2 "Cancel" 272 39 50 14 tabstop
  button 9 "Help" 272 56 50 14 tabstop
end
