# The pane below the record editors: check messages, field help, preview, holdings
# and digital objects, one tab each.
dialog 5009 RecordEditorExpand 0 0 420 120 font "MS Sans Serif" 8 child
  tabstrip 6059 "" 2 2 416 116
  listbox 6060 "" 6 20 350 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6063 "View" 362 20 52 14 tabstop
  html 6067 "" 6 20 408 94
  html 6064 "" 6 20 408 94
  static 6238 "HolLibrary" 6 22 50 8
  combo 6200 "" 60 20 80 80 dropdownlist vscroll tabstop
  listbox 6235 "" 6 38 350 76 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 6236 "EditHol" 362 38 52 14 tabstop
  button 6237 "AddHol" 362 56 52 14 tabstop
  static 6158 "ObjectTitles" 6 22 50 8
  combo 6125 "" 60 20 200 80 dropdownlist vscroll tabstop
  html 6122 "" 6 38 408 76
end

# One field of a record as a form: the fields are made from the screen file; the
# template holds OK, Cancel and the separator beside them.
dialog 5014 RecordFieldForm 0 0 420 200 font "MS Sans Serif" 8 child vscroll
  defbutton 1 "OK" 360 6 52 14 tabstop
  button 2 "Cancel" 360 24 52 14 tabstop
  static 98 "" 352 4 1 190 sunken
end
