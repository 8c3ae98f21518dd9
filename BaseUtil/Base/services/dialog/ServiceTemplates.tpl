# The service dialog: only its button column; the rows come from the definition file.
dialog 3039 ServiceDialog 0 0 108 174 caption "Service Dialog" font "MS Sans Serif" 8 sysmenu thickframe
  defbutton 1 "OK" 44 7 58 14
  button 6575 "ViewHistory" 44 24 58 14
  button 2 "Cancel" 44 41 58 14
  button 9 "Help" 44 58 58 14
  check 6558 "AddToHistory" 44 75 58 10
  check 6559 "OnLine" 44 88 58 10
  check 6894 "PrintAdm" 44 101 58 10
  static 98 "" 40 7 1 160 sunken
end

# The services history: earlier submissions, newest first.
dialog 3040 SrvHistoryDlg 0 0 360 180 caption "Services History" font "Tahoma" 8 sysmenu thickframe
  listbox 6572 "" 7 7 290 166 border vscroll hscroll notify ownerdrawfixed hasstrings
  defbutton 1 "OK" 303 7 50 14
  button 6574 "Delete" 303 24 50 14
  button 2 "Cancel" 303 142 50 14
  button 9 "Help" 303 159 50 14
end
