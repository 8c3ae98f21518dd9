# The windows built on the multi-column list: the document displays and the
# transaction log.
dialog 3029 ShowDocFull 0 0 300 200 caption "Document" font "Tahoma" 8 sysmenu thickframe
  listbox 6200 "" 7 7 286 160 border vscroll notify ownerdrawvariable hasstrings
  button 6230 "Previous" 7 176 50 14
  button 6238 "Next" 62 176 50 14
  defbutton 6255 "Select" 117 176 50 14
  button 2 "Cancel" 188 176 50 14
  button 9 "Help" 243 176 50 14
  static 98 "" 290 192 8 8
end
dialog 3083 ShowDocShort 0 0 300 200 caption "Documents" font "Tahoma" 8 sysmenu thickframe
  listbox 6410 "" 7 7 286 160 border vscroll notify ownerdrawvariable hasstrings extendedsel
  listbox 6402 "" 7 7 286 160 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "OK" 7 176 50 14
  button 6629 "Select" 62 176 50 14
  button 2 "Cancel" 188 176 50 14
  button 9 "Help" 243 176 50 14
  static 98 "" 290 192 8 8
end
dialog 3113 TransLogWindow 0 0 420 220 caption "Transaction Log" font "Tahoma" 8 sysmenu thickframe
  listbox 6796 "" 7 7 406 180 border vscroll notify ownerdrawvariable hasstrings
  button 2 "Close" 308 198 50 14
  button 9 "Help" 363 198 50 14
  static 98 "" 410 212 8 8
end
