# The full record view below the brief list: one tab per display format, the record's
# lines, and the buttons that follow its links.
dialog 4006 SearchFull 0 0 470 170 font "Tahoma" 8 child
  tabstrip 6691 "" 4 4 390 162
  listbox 6692 "" 8 20 382 142 border vscroll notify ownerdrawvariable hasstrings tabstop
  static 6012 "Docs" 398 6 68 10
  button 7054 "Prev" 398 18 33 14 tabstop
  button 7055 "Next" 433 18 33 14 tabstop
  defbutton 1 "Documents" 398 38 68 14 tabstop
  button 6699 "Scan" 398 54 68 14 tabstop
  button 6701 "Link" 398 70 68 14 tabstop
  button 6700 "External" 398 86 68 14 tabstop
  button 6703 "Items" 398 102 68 14 tabstop
  button 6702 "Locate" 398 118 68 14 tabstop
  button 6718 "Push" 398 136 68 14 tabstop
  button 7040 "PushSecond" 398 152 68 14 tabstop
end

# The items of a record: of one sub-library, of all, or of a remote library; an outside
# resource pages through its records instead.
dialog 4017 SearchItems 0 0 420 220 caption "Items" font "Tahoma" 8 sysmenu thickframe
  listbox 6709 "" 7 7 406 166 border vscroll notify ownerdrawvariable hasstrings tabstop
  group 6711 "Format" 7 176 120 38 hidden
  radio 6713 "Full" 14 188 50 10 group tabstop hidden
  radio 6714 "Marc" 14 200 50 10 hidden
  button 6716 "Prev" 132 182 50 14 hidden
  button 6715 "Next" 186 182 50 14 hidden
  button 6187 "Scan" 250 182 50 14 tabstop
  button 2 "Cancel" 308 182 50 14 tabstop
  button 9 "Help" 363 182 50 14 tabstop
end
