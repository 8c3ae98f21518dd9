# The print files of a library: workstation files above, server files below.
dialog 4086 JobMgrFileList 0 0 450 292 font "Tahoma" 8 child
  tabstrip 6085 "Tab1" 0 0 450 292
  static 6739 "Library" 10 22 40 10
  combo 7186 "" 52 20 120 120 dropdownlist vscroll tabstop
  static 6033 "PID" 180 22 200 10
  button 6741 "Clear" 390 19 52 14 tabstop
  listbox 6728 "" 10 40 372 96 border tabstop vscroll notify ownerdrawvariable hasstrings
  button 6734 "Delete" 390 40 52 14 tabstop
  button 6735 "Rename" 390 57 52 14 tabstop
  button 6733 "Print" 390 74 52 14 tabstop
  button 6732 "Refresh" 390 91 52 14 tabstop
  bitmapbutton 6730 "Copy" 10 140 40 16 tabstop
  listbox 6729 "" 10 160 372 92 border tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  static 6847 "Config" 10 260 60 10
  combo 6846 "" 72 258 90 100 dropdownlist vscroll tabstop
  static 7206 "MailSetup" 172 260 40 10
  combo 6848 "" 214 258 90 100 dropdownlist vscroll tabstop
  static 6737 "PrintSetup" 10 276 60 10
  combo 7184 "" 72 274 50 100 dropdownlist vscroll tabstop
  static 6736 "SortOptions" 250 276 50 10
  combo 6731 "" 302 274 140 100 dropdownlist vscroll tabstop
end

# Names the workstation copy of a server print file.
dialog 4020 JobMgrRmtLclDialog 0 0 260 64 caption "Copy" font "Tahoma" 8 sysmenu thickframe
  static 6740 "Remote" 7 9 50 10
  edit 6738 "" 60 7 138 12 readonly autohscroll
  static 6830 "Local" 7 27 50 10
  edit 7185 "" 60 25 138 12 tabstop autohscroll
  defbutton 6654 "OK" 204 7 50 14 tabstop
  button 2 "Close" 204 26 50 14 tabstop
  button 9 "Help" 204 43 50 14 tabstop
end

# Renames a workstation print file.
dialog 4030 JobMgrRenameFile 0 0 260 70 caption "Rename" font "Tahoma" 8 sysmenu
  static 6822 "Library" 7 9 50 10
  edit 6821 "" 60 7 50 12 readonly
  static 6820 "From" 7 27 50 10
  edit 6824 "" 60 25 138 12 readonly autohscroll
  static 6823 "To" 7 45 50 10
  edit 6825 "" 60 43 138 12 tabstop autohscroll
  defbutton 6826 "Ok" 204 7 50 14 tabstop
  button 2 "Cancel" 204 24 50 14 tabstop
  button 9 "Help" 204 41 50 14 tabstop
end

# Copies files between a server folder (left) and a workstation folder (right).
dialog 4141 JobMgrFTP 0 0 540 320 font "Tahoma" 8 child
  tabstrip 7241 "Tab1" 0 0 540 320
  group 7247 "RemoteFiles" 10 25 235 285
  static 6739 "Library" 18 40 46 10
  combo 7186 "" 66 38 120 120 dropdownlist vscroll tabstop
  static 6740 "Directory" 18 56 46 10
  combo 7187 "" 66 54 120 120 dropdownlist vscroll tabstop
  listbox 7242 "" 20 115 215 130 border tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  static 7250 "SortOptions" 18 253 50 10
  combo 7251 "" 70 251 120 100 dropdownlist vscroll tabstop
  button 7253 "Refresh" 92 270 60 14 tabstop
  group 7248 "LocalFiles" 295 25 235 285
  static 6741 "ChooseDir" 303 40 80 10
  edit 6157 "" 303 54 170 12 tabstop autohscroll
  button 6158 "Browse" 478 53 45 14 tabstop
  listbox 7243 "" 305 115 215 130 border tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  static 7249 "SortOptions" 303 253 50 10
  combo 7252 "" 355 251 120 100 dropdownlist vscroll tabstop
  button 7254 "RefreshLocal" 377 270 60 14 tabstop
  bitmapbutton 6738 "Get" 256 150 22 16 tabstop
  bitmapbutton 6742 "Send" 256 186 22 16 tabstop
end
