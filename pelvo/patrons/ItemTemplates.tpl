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

# A brief document with its first item (and, for course reserve, its course data).
dialog 5087 CatalogDoc 0 0 430 240 caption "New item" font "Tahoma" 8 sysmenu
  static 6098 "" 8 26 110 8 noprefix
  edit 6504 "" 120 24 30 12 readonly
  static 6374 "" 154 26 10 8 noprefix
  edit 6595 "" 166 24 180 12 autohscroll tabstop
  static 6122 "" 8 42 110 8 noprefix
  edit 6517 "" 120 40 30 12 readonly
  static 6037 "" 154 42 10 8 noprefix
  edit 6633 "" 166 40 180 12 autohscroll tabstop
  static 6142 "" 8 58 110 8 noprefix
  edit 6522 "" 120 56 30 12 readonly
  static 6085 "" 154 58 10 8 noprefix
  edit 6483 "" 166 56 180 12 autohscroll tabstop
  static 6029 "" 8 74 110 8 noprefix
  edit 6525 "" 120 72 30 12 readonly
  static 6406 "" 154 74 10 8 noprefix
  edit 6488 "" 166 72 180 12 autohscroll tabstop
  static 6177 "" 8 90 110 8 noprefix
  edit 6528 "" 120 88 30 12 readonly
  static 6178 "" 154 90 10 8 noprefix
  edit 6705 "" 166 88 180 12 autohscroll tabstop
  static 6190 "" 8 106 110 8 noprefix
  edit 6531 "" 120 104 30 12 readonly
  static 6217 "" 154 106 10 8 noprefix
  edit 6724 "" 166 104 180 12 autohscroll tabstop
  static 6204 "" 8 122 110 8 noprefix
  edit 6533 "" 120 120 30 12 readonly
  static 6273 "" 154 122 10 8 noprefix
  edit 6743 "" 166 120 180 12 autohscroll tabstop
  static 6216 "" 8 138 110 8 noprefix
  edit 6535 "" 120 136 30 12 readonly
  static 6297 "" 154 138 10 8 noprefix
  edit 6761 "" 166 136 180 12 autohscroll tabstop
  static 6229 "" 8 154 110 8 noprefix
  edit 6537 "" 120 152 30 12 readonly
  static 6335 "" 154 154 10 8 noprefix
  edit 6779 "" 166 152 180 12 autohscroll tabstop
  static 6241 "" 8 170 110 8 noprefix
  edit 6539 "" 120 168 30 12 readonly
  static 6362 "" 154 170 10 8 noprefix
  edit 6794 "" 166 168 180 12 autohscroll tabstop
  static 7001 "OpenDate" 8 26 58 8
  edit 6820 "" 70 24 60 12 readonly
  static 7002 "Sequence" 8 44 58 8
  edit 6869 "" 70 42 40 12 tabstop
  static 7003 "Barcode" 8 62 58 8
  edit 6014 "" 70 60 96 12 autohscroll tabstop
  static 7004 "SubLibrary" 8 80 58 8
  edit 6889 "" 70 78 50 12 uppercase tabstop
  static 7005 "Collection" 8 98 58 8
  edit 6018 "" 70 96 50 12 uppercase tabstop
  static 7006 "Location" 8 116 58 8
  edit 6027 "" 70 114 96 12 autohscroll tabstop
  static 7007 "Description" 8 134 58 8
  edit 6035 "" 70 132 96 12 autohscroll tabstop
  static 7008 "Material" 8 152 58 8
  edit 6007 "" 70 150 50 12 uppercase tabstop
  static 7009 "ItemStatus" 8 170 58 8
  edit 6879 "" 70 168 30 12 uppercase tabstop
  static 7010 "LocationType" 184 26 64 8
  edit 6023 "" 250 24 20 12 uppercase tabstop
  static 7011 "LocationType2" 184 44 64 8
  edit 6858 "" 250 42 20 12 uppercase tabstop
  static 7012 "Location2" 184 62 64 8
  edit 6846 "" 250 60 96 12 autohscroll tabstop
  static 7013 "ProcessStatus" 184 80 64 8
  edit 6979 "" 250 78 30 12 uppercase tabstop
  static 7014 "OpacNote" 184 98 64 8
  edit 6039 "" 250 96 96 12 autohscroll tabstop
  static 7015 "InternalNote" 184 116 64 8
  edit 6042 "" 250 114 96 12 autohscroll tabstop
  static 7016 "CirculationNote" 184 134 64 8
  edit 6045 "" 250 132 96 12 autohscroll tabstop
  static 7017 "CopyNumber" 184 152 64 8
  edit 6019 "" 250 150 40 12 tabstop
  group 6831 "ITMLink" 6 22 170 124
  static 7021 "SystemNumber" 12 36 50 8
  edit 6767 "" 64 34 106 12 autohscroll tabstop
  static 7022 "Year" 12 54 50 8
  edit 6748 "" 64 52 106 12 autohscroll tabstop
  static 7023 "Volume" 12 72 50 8
  edit 6745 "" 64 70 106 12 autohscroll tabstop
  static 7024 "Part" 12 90 50 8
  edit 6569 "" 64 88 106 12 autohscroll tabstop
  static 7025 "Issue" 12 108 50 8
  edit 6567 "" 64 106 106 12 autohscroll tabstop
  static 7026 "Pages" 12 126 50 8
  edit 6570 "" 64 124 106 12 autohscroll tabstop
  group 6825 "URLLink" 6 150 170 30
  edit 6571 "" 12 162 158 12 autohscroll tabstop
  static 7031 "Copyright" 184 26 50 8
  combo 6838 "" 236 24 110 80 dropdownlist vscroll tabstop
  static 7032 "Provider" 184 44 50 8
  edit 6601 "" 236 42 110 12 autohscroll tabstop
  static 7033 "FeeType" 184 62 50 8
  combo 6837 "" 236 60 110 80 dropdownlist vscroll tabstop
  static 7034 "Cost" 184 80 50 8
  edit 6603 "" 236 78 110 12 autohscroll tabstop
  static 7035 "Note1" 184 98 50 8
  edit 6594 "" 236 96 110 12 autohscroll tabstop
  static 7036 "Note2" 184 116 50 8
  edit 6596 "" 236 114 110 12 autohscroll tabstop
  static 7037 "Note3" 184 134 50 8
  edit 6637 "" 236 132 110 12 autohscroll tabstop
  static 7038 "Note4" 184 152 50 8
  edit 6597 "" 236 150 110 12 autohscroll tabstop
  static 6486 "" 8 190 340 40
  defbutton 1 "Ok" 360 24 62 14 tabstop
  button 6040 "SaveDef" 360 42 62 14 tabstop
  button 2 "Cancel" 360 60 62 14 tabstop
  button 9 "Help" 360 78 62 14 tabstop
end

# The server's confirmation of a created document.
dialog 5021 ItemFormConfirm 0 0 360 180 caption "New item" font "Tahoma" 8 sysmenu
  listbox 6509 "" 6 6 280 110 vscroll notify ownerdrawvariable hasstrings
  listbox 6510 "" 6 6 280 168 vscroll notify ownerdrawvariable hasstrings
  static 6109 "Barcode" 6 124 60 8
  static 6607 "" 70 122 150 12 sunken
  static 6130 "DocNumber" 6 142 60 8
  static 6639 "" 70 140 70 12 sunken
  static 6669 "" 146 140 40 12 sunken
  defbutton 1 "OK" 294 6 60 14 tabstop
  button 2 "Cancel" 294 24 60 14 tabstop
  button 9 "Help" 294 42 60 14 tabstop
end

# An item's maintenance trips.
dialog 5120 MaintenanceRecordList 0 0 420 120 font "Tahoma" 8 child
  tabstrip 6501 "Tab1" 2 2 346 116
  listbox 7539 "" 8 20 334 92 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6505 "New" 356 4 60 14 tabstop
  button 6506 "Duplicate" 356 20 60 14 tabstop
  button 7541 "Delete" 356 36 60 14 tabstop
end

# One maintenance trip of the item.
dialog 5121 MaintenanceRecordExpand 0 0 420 150 font "Tahoma" 8 child
  tabstrip 7540 "Tab1" 2 2 346 146
  static 7601 "SentDate" 8 22 50 8
  edit 7543 "" 60 20 64 12 tabstop
  static 7602 "EDA" 140 22 56 8
  edit 7545 "" 198 20 64 12 tabstop
  static 7603 "RDate" 8 40 50 8
  edit 7547 "" 60 38 64 12 tabstop
  static 7605 "Cost" 140 40 56 8
  control "Custom" 7555 "" 198 38 64 12 tabstop
  static 7604 "SProvider" 8 58 50 8
  edit 7549 "" 60 56 100 12 uppercase tabstop
  static 7606 "Reason" 8 76 50 8
  edit 7551 "" 60 74 270 28 multiline vscroll tabstop
  static 7607 "Note" 8 108 50 8
  edit 7553 "" 60 106 270 28 multiline vscroll tabstop
  defbutton 6511 "Update" 356 4 60 14 tabstop
  button 2 "Cancel" 356 20 60 14 tabstop
  button 7556 "SaveDefaults" 356 36 60 14 tabstop
  button 6507 "Send" 356 60 60 14 tabstop
  button 7557 "CheckIn" 356 76 60 14 tabstop
end

# The maintenance profile of the current document.
dialog 5122 MaintenanceProfile 0 0 420 150 font "Tahoma" 8 child
  tabstrip 7558 "Tab1" 2 2 346 146
  static 7611 "UnitType" 8 22 80 8
  edit 7565 "" 90 20 40 12 uppercase tabstop
  static 7612 "NoUnits" 8 40 80 8
  edit 7564 "" 90 38 30 12 number tabstop
  static 7613 "Maintenance" 8 58 80 8
  edit 7563 "" 90 56 30 12 number tabstop
  static 7614 "MaxDelay" 8 76 80 8
  edit 7567 "" 90 74 30 12 number tabstop
  static 7615 "SProvider" 8 94 80 8
  edit 7571 "" 90 92 100 12 uppercase tabstop
  static 7616 "Note" 8 112 80 8
  edit 7570 "" 90 110 240 30 multiline vscroll tabstop
  defbutton 7559 "Update" 356 4 60 14 tabstop
  button 2 "Cancel" 356 20 60 14 tabstop
end
