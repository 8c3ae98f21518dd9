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

# The requests of one status.
dialog 5011 StatusView 0 0 420 200 font "Tahoma" 8 child
  tabstrip 6700 "" 2 2 416 196
  static 6492 "Display" 8 22 50 10
  combo 6491 "" 60 20 150 100 dropdownlist vscroll tabstop
  listbox 6653 "" 8 38 340 154 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6701 "Select" 356 38 58 14 tabstop
end

# A request's new status, checked by the server.
dialog 5040 ChangeStatus 0 0 300 160 caption "Change status" font "Tahoma" 8 sysmenu
  static 6498 "CurrentStatus" 7 9 70 10
  edit 6499 "" 80 7 150 12 readonly
  static 6495 "NewStatus" 7 27 70 10
  combo 6496 "" 80 25 150 100 dropdownlist vscroll tabstop
  static 6426 "PreviousDate" 7 45 70 10
  edit 6214 "" 80 43 70 12 readonly
  static 6422 "NewDate" 7 63 70 10
  edit 6215 "" 80 61 70 12 tabstop
  static 6430 "Note" 7 81 70 10
  edit 6431 "" 7 93 223 60 tabstop multiline vscroll wantreturn
  defbutton 1 "OK" 238 7 56 14 tabstop
  button 2 "Cancel" 238 25 56 14 tabstop
  button 9 "Help" 238 43 56 14 tabstop
end

# A letter to print, with the choice to change the status with it.
dialog 5002 PrintType 0 0 300 130 caption "Print" font "Tahoma" 8 sysmenu
  static 6522 "Letter" 7 9 60 10
  combo 6505 "" 70 7 160 100 dropdownlist vscroll tabstop
  static 6537 "Note" 7 27 60 10
  edit 6539 "" 7 39 223 60 tabstop multiline vscroll wantreturn
  check 6021 "ChangeStatus" 7 107 223 10 tabstop
  defbutton 1 "OK" 238 7 56 14 tabstop
  button 2 "Cancel" 238 25 56 14 tabstop
  button 9 "Help" 238 43 56 14 tabstop
end

# The incoming messages of one list.
dialog 5062 MessageView 0 0 420 140 font "Tahoma" 8 child
  tabstrip 6322 "" 2 2 416 136
  listbox 6267 "" 8 20 340 112 tabstop vscroll hscroll notify ownerdrawvariable hasstrings extendedsel
  button 6307 "Select" 356 20 58 14 tabstop
  button 6308 "SelectAll" 356 38 58 14 tabstop
  button 6313 "Dismiss" 356 56 58 14 tabstop
  button 6311 "Message" 356 74 58 14 tabstop
end

# The request of the message chosen above: the message page and the request's display.
dialog 5071 MessageViewExpand 0 0 420 140 font "Tahoma" 8 child
  tabstrip 6268 "" 2 2 416 136
  html 6260 "" 8 20 404 112
  html 6259 "" 8 20 404 112
end

# A free-text answer to a message.
dialog 5089 MsgDlg 0 0 260 110 caption "Message" font "Tahoma" 8 sysmenu
  static 6430 "Note" 7 7 60 10
  edit 6431 "" 7 19 180 66 tabstop multiline vscroll wantreturn
  check 6104 "Dismiss" 7 91 180 10 tabstop
  defbutton 1 "OK" 198 7 56 14 tabstop
  button 2 "Cancel" 198 25 56 14 tabstop
  button 9 "Help" 198 43 56 14 tabstop
end

# The full display of the current request.
dialog 5094 RequestInfo 0 0 420 200 font "Tahoma" 8 child
  tabstrip 6010 "" 2 2 416 196
  html 6585 "" 8 20 340 172
  button 6068 "PushCat" 356 20 58 14 tabstop
end

# The borrower's protocol messages: the fields of every option, one option shown at a time.
dialog 5081 BorResponse 0 0 320 170 caption "Response" font "Tahoma" 8 sysmenu
  static 6525 "ResponseOptions" 7 9 60 10
  combo 6500 "" 70 7 170 120 dropdownlist vscroll tabstop
  static 6216 "" 7 27 120 10
  radio 6217 "Yes" 130 27 50 10 tabstop group
  radio 6218 "No" 185 27 50 10
  static 6426 "" 7 45 90 10
  edit 6214 "" 100 43 70 12 readonly
  static 6422 "" 7 63 90 10
  edit 6215 "" 100 61 70 12 tabstop
  static 6095 "Reason" 7 81 90 10
  combo 6096 "" 100 79 140 100 dropdownlist vscroll tabstop
  static 6430 "Note" 7 97 90 10
  edit 6431 "" 7 109 233 40 tabstop multiline vscroll wantreturn
  static 6775 "" 7 153 233 10 center
  defbutton 1 "OK" 256 7 56 14 tabstop
  button 2 "Cancel" 256 25 56 14 tabstop
  button 9 "Help" 256 43 56 14 tabstop
end

# The lender's protocol messages and answers.
dialog 5082 LendResponse 0 0 340 230 caption "Response" font "Tahoma" 8 sysmenu
  static 6525 "ResponseOptions" 7 9 60 10
  combo 6500 "" 70 7 190 120 dropdownlist vscroll tabstop
  static 6216 "" 7 27 120 10
  radio 6217 "Yes" 130 27 50 10 tabstop group
  radio 6218 "No" 185 27 50 10
  static 6426 "" 7 45 90 10
  edit 6214 "" 100 43 70 12 readonly
  static 6422 "" 7 63 90 10
  edit 6215 "" 100 61 70 12 tabstop
  static 6095 "Reason" 7 81 90 10
  combo 6096 "" 100 79 160 100 dropdownlist vscroll tabstop
  static 6097 "LocationId" 7 99 90 10
  edit 6093 "" 100 97 80 12 tabstop
  static 6098 "" 7 115 90 10
  edit 6091 "" 100 113 160 12 tabstop autohscroll
  static 6099 "Address2" 7 131 90 10
  edit 6092 "" 100 129 160 12 tabstop autohscroll
  static 6086 "Cost" 7 147 90 10
  edit 6087 "" 100 145 80 12 tabstop
  static 6088 "Medium" 7 163 90 10
  combo 6089 "" 100 161 160 100 dropdownlist vscroll tabstop
  static 6430 "Note" 7 165 90 10
  edit 6431 "" 7 177 253 36 tabstop multiline vscroll wantreturn
  static 6775 "" 7 216 253 10 center
  defbutton 1 "OK" 276 7 56 14 tabstop
  button 2 "Cancel" 276 25 56 14 tabstop
  button 9 "Help" 276 43 56 14 tabstop
end
