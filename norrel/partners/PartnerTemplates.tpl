# The interlibrary-loan request dialogs and views.

# A note with the send-letter choice: a borrower's return, a lender's check-in.
dialog 5054 AddNoteDlg 0 0 260 100 caption "Note" font "Tahoma" 8 sysmenu
  static 6430 "Note" 7 7 60 10
  edit 6431 "" 7 19 180 56 tabstop multiline vscroll wantreturn
  check 6223 "SendLetter" 7 81 180 10 tabstop
  defbutton 1 "OK" 198 7 56 14 tabstop
  button 2 "Cancel" 198 25 56 14 tabstop
  button 9 "Help" 198 43 56 14 tabstop
end

# The type of the material received.
dialog 5053 MaterialType 0 0 220 70 caption "Material type" font "Tahoma" 8 sysmenu
  group 6429 "Type" 7 5 140 56
  radio 6432 "Returnable" 15 20 120 10 tabstop group
  radio 6433 "NonReturnable" 15 38 120 10
  defbutton 1 "OK" 158 7 56 14 tabstop
  button 2 "Cancel" 158 25 56 14 tabstop
end

# The type of a shipment.
dialog 5057 ShipTypeDlg 0 0 220 80 caption "Ship type" font "Tahoma" 8 sysmenu
  group 6362 "ShipType" 7 5 140 68
  radio 6364 "Returnable" 15 19 120 10 tabstop group
  radio 6366 "NonReturnable" 15 35 120 10
  radio 6368 "Electronic" 15 51 120 10
  defbutton 1 "OK" 158 7 56 14 tabstop
  button 2 "Cancel" 158 25 56 14 tabstop
  button 9 "Help" 158 43 56 14 tabstop
end

# Borrowing or lending, for a request opened by its number.
dialog 5042 RequestTypeDlg 0 0 220 70 caption "Request type" font "Tahoma" 8 sysmenu
  group 6490 "Type" 7 5 140 56
  radio 6488 "Borrow" 15 20 120 10 tabstop group
  radio 6489 "Lend" 15 38 120 10
  defbutton 1 "OK" 158 7 56 14 tabstop
  button 2 "Cancel" 158 25 56 14 tabstop
  button 9 "Help" 158 43 56 14 tabstop
end

# A lender's new place in the list.
dialog 5068 RearrangeDlg 0 0 220 70 caption "Rearrange" font "Tahoma" 8 sysmenu
  static 6231 "CurLine" 7 9 70 10
  edit 6232 "" 80 7 60 12 readonly number
  static 6220 "NewLine" 7 27 70 10
  edit 6222 "" 80 25 60 12 tabstop number
  defbutton 1 "OK" 158 7 56 14 tabstop
  button 2 "Cancel" 158 25 56 14 tabstop
  button 9 "Help" 158 43 56 14 tabstop
end

# The locations a locate would use.
dialog 5041 LocatePreview 0 0 340 160 caption "Locate preview" font "Tahoma" 8 sysmenu thickframe
  listbox 6493 "" 7 7 262 146 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  defbutton 1 "OK" 278 7 56 14 tabstop
  button 2 "Cancel" 278 121 56 14 tabstop
  button 9 "Help" 278 139 56 14 tabstop
end

# The locations of a locate that found several.
dialog 5075 MultiLocatePreview 0 0 340 160 caption "Locations" font "Tahoma" 8 sysmenu thickframe
  listbox 6493 "" 7 7 262 146 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  defbutton 1 "OK" 278 7 56 14 tabstop
  button 2 "Cancel" 278 121 56 14 tabstop
  button 9 "Help" 278 139 56 14 tabstop
end
