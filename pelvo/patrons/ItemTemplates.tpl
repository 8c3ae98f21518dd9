# The item tree's item pages.

# The items of a title, or its loans, with the desk's item actions.
dialog 5055 ItemList 0 0 500 150 font "Tahoma" 8 child
  tabstrip 7148 "" 2 2 426 146
  check 7159 "Filter" 8 20 200 10 tabstop
  listbox 7147 "" 8 34 414 92 tabstop vscroll notify ownerdrawvariable hasstrings
  static 7161 "SortType" 8 132 240 8
  combo 7160 "" 262 130 160 80 dropdownlist vscroll tabstop
  button 7163 "BookingReq" 436 4 60 14 tabstop
  button 7153 "PhotoReq" 436 20 60 14 tabstop
  button 7154 "HoldReq" 436 36 60 14 tabstop
  button 7151 "ClaimReturn" 436 52 60 14 tabstop
  button 7152 "Lost" 436 68 60 14 tabstop
  button 7155 "ItemSlip" 436 84 60 14 tabstop
  button 7156 "PushItem" 436 100 60 14 tabstop
  button 7158 "PushPatron" 436 116 60 14 tabstop
  button 7157 "Refresh" 436 132 60 14 tabstop
end

# The item selected in the item list.
dialog 4053 ItemExpand 0 0 500 120 font "Tahoma" 8 child
  tabstrip 6002 "" 2 2 496 116
  html 6991 "" 8 20 484 94
end

# The desk's current item with the item actions.
dialog 5079 ItemExpandItem 0 0 500 200 font "Tahoma" 8 child
  tabstrip 7459 "" 2 2 426 196
  html 7380 "" 8 20 414 174
  button 7330 "BookingReq" 436 4 60 14 tabstop
  button 7153 "PhotoReq" 436 20 60 14 tabstop
  button 7154 "HoldReq" 436 36 60 14 tabstop
  button 7151 "ClaimReturn" 436 52 60 14 tabstop
  button 7152 "Lost" 436 68 60 14 tabstop
  button 7155 "ItemSlip" 436 84 60 14 tabstop
  button 7156 "PushItem" 436 100 60 14 tabstop
  defbutton 7157 "Refresh" 436 116 60 14 tabstop
end

# Choosing an item of a title.
dialog 5046 UtilItemList 0 0 420 200 caption "Items" font "Tahoma" 8 sysmenu
  listbox 6587 "" 6 6 340 40 vscroll notify ownerdrawvariable hasstrings
  static 6095 "SortType" 6 52 50 8
  combo 6370 "" 60 50 140 80 dropdownlist vscroll tabstop
  listbox 6627 "" 6 66 340 128 tabstop vscroll notify ownerdrawvariable hasstrings
  defbutton 6977 "OK" 354 6 60 14 tabstop
  button 2 "Close" 354 24 60 14 tabstop
  button 9 "Help" 354 42 60 14 tabstop
end

# The new values of the items to change.
dialog 5040 ChangeItemInput 0 0 330 190 caption "Change items" font "Tahoma" 8 sysmenu
  static 6702 "Status" 8 10 70 8
  edit 6701 "" 80 8 40 12 uppercase tabstop
  static 6721 "Sublib" 8 26 70 8
  edit 6720 "" 80 24 60 12 uppercase tabstop
  static 6655 "Location" 8 42 70 8
  edit 6654 "" 80 40 160 12 autohscroll tabstop
  bitmapbutton 7111 "" 244 40 14 12 tabstop
  static 6589 "Collection" 8 58 70 8
  edit 6588 "" 80 56 60 12 uppercase tabstop
  static 6679 "ProcStatus" 8 74 70 8
  edit 6678 "" 80 72 40 12 uppercase tabstop
  static 6629 "Location2" 8 90 70 8
  edit 6628 "" 80 88 160 12 autohscroll tabstop
  bitmapbutton 7109 "" 244 88 14 12 tabstop
  static 6743 "DepositoryID" 8 106 70 8
  edit 6742 "" 80 104 60 12 uppercase tabstop
  check 6500 "Permanent" 8 124 120 10 tabstop
  check 6516 "CheckRequest" 8 138 160 10 tabstop
  static 6479 "" 8 156 250 24
  defbutton 1 "OK" 266 8 58 14 tabstop
  button 2 "Cancel" 266 25 58 14 tabstop
  button 9 "Help" 266 42 58 14 tabstop
end

# The items that take the new values, one scan after another.
dialog 5041 ChangeItem 0 0 330 170 caption "Change items" font "Tahoma" 8 sysmenu
  listbox 6515 "" 8 8 250 120 vscroll notify ownerdrawvariable hasstrings
  static 6372 "Barcode" 8 138 60 8
  edit 6589 "" 70 136 140 12 autohscroll tabstop
  defbutton 1 "OK" 266 8 58 14 tabstop
  button 2 "Cancel" 266 25 58 14 tabstop
  button 9 "Help" 266 42 58 14 tabstop
end

# The items to restore, one scan after another.
dialog 5032 RestoreItem 0 0 330 190 caption "Restore items" font "Tahoma" 8 sysmenu
  listbox 6512 "" 8 8 250 50 vscroll notify ownerdrawvariable hasstrings
  listbox 6524 "" 8 62 250 84 vscroll notify ownerdrawvariable hasstrings
  static 6111 "Item" 8 154 40 8
  edit 6612 "" 50 152 140 12 autohscroll tabstop
  check 6530 "CheckRequest" 8 170 160 10 tabstop
  static 98 "" 262 8 1 174 sunken
  defbutton 1 "OK" 266 8 58 14 tabstop
  button 2 "Cancel" 266 25 58 14 tabstop
  button 9 "Help" 266 42 58 14 tabstop
end
