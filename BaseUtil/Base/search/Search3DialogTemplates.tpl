# The item's circulation summary and, on its second screen, the item's circulation
# history between two dates.
dialog 4036 ItemPelvoSummaryList 0 0 345 145 font "MS Sans Serif" 8 child
  tabstrip 6858 "" 5 5 335 135
  html 6860 "" 10 25 325 110
  static 6853 "HistoryFromDate" 10 25 60 12
  edit 6854 "" 75 25 65 12 readonly tabstop
  static 6856 "HistoryToDate" 145 25 60 12
  edit 6855 "" 210 25 65 12 readonly tabstop
  defbutton 6857 "UpdateList" 285 25 50 14 tabstop
  html 6859 "" 10 42 325 93
end

# The process status and depository of scanned items; modeless, one at a time.
dialog 4058 ItemProcessStatusDlg 27 27 235 74 caption "Process status" font "Tahoma" 8 sysmenu
  static 6310 "ProcessStatus" 5 7 60 10
  edit 6306 "" 70 5 77 12 autohscroll tabstop
  static 6312 "DepositoryID" 5 20 60 10
  edit 6583 "" 69 19 77 12 autohscroll tabstop
  check 6397 "CheckRequest" 5 40 75 12 tabstop
  static 6601 "Barcode" 5 55 60 11
  edit 6590 "" 70 54 77 12 autohscroll tabstop
  defbutton 1 "Ok" 180 3 50 14 tabstop
  button 2 "Cancel" 180 39 50 14 tabstop
  button 9 "Help" 180 55 50 14 tabstop
  static 98 "" 175 0 2 74 sunken
end

# Up to 100 barcodes whose labels the server prepares for printing.
dialog 4059 ItemLabelDlg 55 45 199 146 caption "Item labels" font "Tahoma" 8 sysmenu
  listbox 6395 "" 5 5 130 105 border vscroll notify ownerdrawvariable hasstrings tabstop
  static 6341 "Title" 5 117 130 12
  edit 6402 "" 5 131 130 12 autohscroll tabstop
  defbutton 1 "Ok" 145 5 50 14 tabstop
  button 6462 "Clear" 145 21 50 14 tabstop
  button 6464 "Delete" 145 37 50 14 tabstop
  button 6461 "Add" 145 53 50 14 tabstop
  button 2 "Cancel" 145 114 50 14 tabstop
  button 9 "Help" 145 130 50 14 tabstop
  static 98 "" 140 0 2 146 sunken
end

# The corrected text of up to 100 headings, previewed before it is applied.
dialog 3121 CorrectHeadingDlg 64 21 384 214 caption "Correct heading" font "Tahoma" 8 sysmenu thickframe
  edit 6865 "" 5 5 312 12 autohscroll tabstop
  control "Custom" 6866 "" 5 5 312 14 tabstop
  listbox 6862 "" 5 30 155 183 border vscroll notify ownerdrawvariable hasstrings tabstop
  listbox 6863 "" 163 30 155 183 border vscroll notify ownerdrawvariable hasstrings tabstop
  defbutton 1 "Correct" 329 5 50 14 tabstop
  button 6864 "Accept" 329 20 50 14 tabstop
  button 2 "Cancel" 329 183 50 14 tabstop
  button 9 "Help" 329 199 50 14 tabstop
  static 98 "" 324 0 2 213 sunken
end

# The display form of one heading: the old values beside the new display form and the
# normalized form and key the server derives from it.
dialog 3122 CorrectDisplayDlg 64 21 420 90 caption "Correct display form" font "Tahoma" 8 sysmenu
  static 6870 "Old" 70 12 140 10
  static 6871 "New" 215 12 140 10
  static 6867 "Display" 5 25 60 10
  edit 6874 "" 70 25 140 12 readonly autohscroll tabstop
  control "Custom" 6892 "" 70 25 140 14 tabstop
  edit 6875 "" 215 25 140 12 autohscroll tabstop
  control "Custom" 6895 "" 215 25 140 14 tabstop
  static 6868 "Normalized" 5 40 60 10
  edit 6876 "" 70 40 140 12 readonly autohscroll tabstop
  control "Custom" 6893 "" 70 40 140 14 tabstop
  edit 6877 "" 215 40 140 12 readonly autohscroll tabstop
  control "Custom" 6896 "" 215 40 140 14 tabstop
  static 6869 "Key" 5 55 60 10
  edit 6878 "" 70 55 140 12 readonly autohscroll tabstop
  control "Custom" 6894 "" 70 55 140 14 tabstop
  edit 6879 "" 215 55 140 12 readonly autohscroll tabstop
  control "Custom" 6897 "" 215 55 140 14 tabstop
  static 6872 "Message" 5 73 244 12 hidden
  defbutton 6866 "Update" 367 5 50 14 tabstop
  button 6873 "Correct" 367 20 50 14 tabstop
  button 2 "Cancel" 367 58 50 14 tabstop
  button 9 "Help" 367 73 50 14 tabstop
  static 98 "" 362 0 2 87 sunken
end
