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
end
