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

# The values of a code table for a field, from a start text, by value or description.
dialog 5047 FieldValues 0 0 300 200 caption "FieldValues" font "MS Sans Serif" 8 sysmenu thickframe
  static 6271 "StartPoint" 6 8 50 8
  edit 6272 "" 58 6 170 12 autohscroll tabstop
  group 6274 "SortFrame" 6 22 222 24
  radio 6275 "Value" 14 32 80 10 group tabstop
  radio 6276 "Description" 110 32 100 10
  listbox 6273 "" 6 50 222 144 tabstop vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "OK" 240 6 52 14 tabstop
  button 2 "Cancel" 240 160 52 14 tabstop
  button 9 "Help" 240 178 52 14 tabstop
  static 98 "" 234 4 1 192 sunken
end

# The history of a record, in the chosen order.
dialog 5048 RecordHistory 0 0 340 200 caption "RecordHistory" font "MS Sans Serif" 8 sysmenu thickframe
  static 6207 "Sort" 6 8 40 8
  combo 6206 "" 48 6 150 80 dropdownlist vscroll tabstop
  listbox 6277 "" 6 24 262 170 tabstop vscroll notify ownerdrawvariable hasstrings
  button 2 "Close" 280 160 52 14 tabstop
  button 9 "Help" 280 178 52 14 tabstop
  static 98 "" 274 4 1 192 sunken
end

# The union catalogue of a record and the record as it would be sent there.
dialog 5018 RemoteRecord 0 0 380 240 caption "RemoteRecord" font "MS Sans Serif" 8 sysmenu thickframe
  static 6192 "RemoteCatalog" 6 6 200 8
  listbox 6191 "" 6 16 306 46 tabstop vscroll notify ownerdrawvariable hasstrings
  static 6233 "ConvertedRecord" 6 68 200 8
  html 6186 "" 6 78 306 140
  check 6019 "CheckDuplicate" 6 224 200 10 tabstop
  defbutton 1 "OK" 322 6 52 14 tabstop
  button 2 "Cancel" 322 202 52 14 tabstop
  button 9 "Help" 322 220 52 14 tabstop
  static 6234 "" 316 4 1 232 sunken
end

# The similar records a union catalogue answered, one shown at a time.
dialog 6047 SimilarRecord 0 0 380 240 caption "SimilarRecord" font "MS Sans Serif" 8 sysmenu thickframe
  static 6017 "RecordsList" 6 6 200 8
  listbox 6013 "" 6 16 306 46 tabstop vscroll notify ownerdrawvariable hasstrings
  static 6014 "Record" 6 68 200 8
  html 6015 "" 6 78 306 156
  defbutton 1 "OK" 322 6 52 14 tabstop
  button 6007 "Direct" 322 24 52 14 tabstop
  button 2 "Cancel" 322 202 52 14 tabstop
  button 9 "Help" 322 220 52 14 tabstop
  static 6010 "" 316 4 1 232 sunken
end
