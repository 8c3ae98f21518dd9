# The sub-libraries (or order units) of one record: the codes that can be chosen on the
# left, the record's own codes on the right, and the arrows between them.
dialog 3082 RecordSubLibrary 0 0 330 180 caption "Sub-libraries of the Record" font "Tahoma" 8 sysmenu thickframe
  listbox 6182 "" 7 7 130 166 border vscroll notify ownerdrawvariable hasstrings extendedsel
  bitmapbutton 6484 "" 143 60 20 16
  bitmapbutton 6483 "" 143 82 20 16
  listbox 6068 "" 169 7 100 166 border vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 1 "OK" 273 7 50 14
  button 2 "Cancel" 273 142 50 14
  button 9 "Help" 273 159 50 14
end
