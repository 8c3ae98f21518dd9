# The message list: the lines of a server check, OK overrides, Cancel (the default) abandons.
dialog 3025 MessageListDlg 0 0 300 160 caption "Messages" font "Tahoma" 8 sysmenu thickframe
  listbox 6401 "" 7 7 230 146 border vscroll notify ownerdrawvariable hasstrings
  button 1 "OK" 243 7 50 14
  defbutton 2 "Cancel" 243 122 50 14
  button 9 "Help" 243 139 50 14
  static 98 "" 239 7 1 146 sunken
end

# One message to confirm.
dialog 3026 MessageConfirmDlg 0 0 260 70 caption "Confirm" font "Tahoma" 8 sysmenu
  static 6340 "Text" 7 9 186 54
  button 6459 "OK" 203 7 50 14
  defbutton 2 "Cancel" 203 32 50 14
  button 9 "Help" 203 49 50 14
  static 98 "" 199 7 1 56 sunken
end

# A warning met by a deletion of several records.
dialog 3140 DeleteError 0 0 280 96 caption "Delete" font "Tahoma" 8 sysmenu
  static 6898 "" 7 9 206 80
  button 6899 "Stop" 223 7 50 14
  defbutton 6896 "Skip" 223 24 50 14
  button 10 "Override" 223 41 50 14
  button 6897 "OverrideAll" 223 58 50 14
  button 9 "Help" 223 75 50 14
  static 98 "" 219 7 1 82 sunken
end

# Records of one server table found by words.
dialog 3068 KeyWordsListDlg 0 0 320 190 caption "Keyword Search" font "Tahoma" 8 sysmenu thickframe
  static 6009 "SearchStr" 7 9 50 8
  edit 6402 "" 60 7 190 12 autohscroll
  listbox 6379 "" 7 26 246 157 border vscroll notify ownerdrawvariable hasstrings
  defbutton 6467 "Search" 263 7 50 14
  button 1 "Ok" 263 24 50 14
  button 2 "Cancel" 263 152 50 14
  button 9 "Help" 263 169 50 14
  static 98 "" 258 7 1 176 sunken
end

# The users of a library, browsed by user ID, name or barcode from a start point.
dialog 3095 UserList 0 0 340 230 caption "Users" font "Tahoma" 8 sysmenu thickframe
  group 6413 "SortFrame" 7 3 168 26
  radio 6463 "ID" 13 14 40 10 group tabstop
  radio 6465 "Name" 58 14 50 10
  radio 6459 "Barcode" 113 14 58 10
  check 6462 "Filter" 183 14 90 10 tabstop
  static 6340 "StartPoint" 7 37 60 8
  edit 6401 "" 70 35 200 12 autohscroll
  listbox 6402 "" 7 53 266 170 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Ok" 281 7 54 14
  button 6345 "KeyWords" 281 24 54 14
  button 6908 "NewPatron" 281 41 54 14
  button 2 "Cancel" 281 192 54 14
  button 9 "Help" 281 209 54 14
  static 98 "" 278 7 1 216 sunken
end

# Items in shelf-location order from a typed location, optionally of one location type.
dialog 3070 LocationList 0 0 340 220 caption "Locations" font "Tahoma" 8 sysmenu thickframe
  static 6222 "Title" 7 9 60 8
  edit 6045 "" 70 7 150 12 autohscroll
  edit 6569 "" 226 7 40 12 uppercase
  listbox 6067 "" 7 26 266 187 border vscroll notify ownerdrawvariable hasstrings
  button 6093 "Select" 281 7 54 14
  button 2 "Cancel" 281 182 54 14
  button 9 "Help" 281 199 54 14
  static 98 "" 278 7 1 206 sunken
end

# A patron's additional identifiers.
dialog 3001 BorIDsForm 0 0 340 200 caption "Patron IDs" font "Tahoma" 8 sysmenu thickframe
  listbox 6006 "" 7 7 266 90 border vscroll notify ownerdrawvariable hasstrings
  static 6117 "KeyType" 7 106 80 8
  edit 6140 "" 90 104 40 12 uppercase
  static 6230 "KeyData" 7 122 80 8
  edit 6240 "" 90 120 183 12 autohscroll
  static 6160 "VerificationType" 7 138 80 8
  edit 6183 "" 90 136 40 12 uppercase
  static 6260 "Verification" 7 154 80 8
  edit 6256 "" 90 152 100 12 autohscroll
  static 6201 "Status" 7 170 80 8
  edit 6223 "" 90 168 40 12 uppercase
  button 6047 "NewID" 281 7 54 14
  defbutton 6070 "UpdateID" 281 24 54 14
  button 6096 "DeleteID" 281 41 54 14
  button 2 "Close" 281 162 54 14
  button 9 "Help" 281 179 54 14
  static 98 "" 278 7 1 186 sunken
end

# A brief bibliographic record: ten rows of the server's template, a status line.
dialog 3028 FastCatDlg 0 0 400 212 caption "Fast Cataloguing" font "Tahoma" 8 sysmenu
  static 6341 "" 7 10 110 8 noprefix
  static 6379 "" 120 10 10 8 noprefix
  edit 6396 "" 132 8 30 12 readonly
  edit 6402 "" 166 8 166 12 autohscroll
  static 6342 "" 7 26 110 8 noprefix
  static 6381 "" 120 26 10 8 noprefix
  edit 6398 "" 132 24 30 12 readonly
  edit 6409 "" 166 24 166 12 autohscroll
  static 6343 "" 7 42 110 8 noprefix
  static 6382 "" 120 42 10 8 noprefix
  edit 6399 "" 132 40 30 12 readonly
  edit 6631 "" 166 40 166 12 autohscroll
  static 6344 "" 7 58 110 8 noprefix
  static 6383 "" 120 58 10 8 noprefix
  edit 6400 "" 132 56 30 12 readonly
  edit 6638 "" 166 56 166 12 autohscroll
  static 6345 "" 7 74 110 8 noprefix
  static 6384 "" 120 74 10 8 noprefix
  edit 6785 "" 132 72 30 12 readonly
  edit 6642 "" 166 72 166 12 autohscroll
  static 6346 "" 7 90 110 8 noprefix
  static 6385 "" 120 90 10 8 noprefix
  edit 6786 "" 132 88 30 12 readonly
  edit 6649 "" 166 88 166 12 autohscroll
  static 6347 "" 7 106 110 8 noprefix
  static 6386 "" 120 106 10 8 noprefix
  edit 6787 "" 132 104 30 12 readonly
  edit 6653 "" 166 104 166 12 autohscroll
  static 6348 "" 7 122 110 8 noprefix
  static 6387 "" 120 122 10 8 noprefix
  edit 6788 "" 132 120 30 12 readonly
  edit 6660 "" 166 120 166 12 autohscroll
  static 6349 "" 7 138 110 8 noprefix
  static 6388 "" 120 138 10 8 noprefix
  edit 6789 "" 132 136 30 12 readonly
  edit 6667 "" 166 136 166 12 autohscroll
  static 6350 "" 7 154 110 8 noprefix
  static 6389 "" 120 154 10 8 noprefix
  edit 6790 "" 132 152 30 12 readonly
  edit 6674 "" 166 152 166 12 autohscroll
  static 6508 "" 7 172 325 10 sunken noprefix
  defbutton 1 "OK" 341 7 54 14
  button 2 "Cancel" 341 24 54 14
  button 9 "Help" 341 41 54 14
  static 98 "" 337 7 1 198 sunken
end

# The bibliographic library of a brief record.
dialog 3123 BibLibrary 0 0 260 150 caption "Bibliographic Library" font "Tahoma" 8 sysmenu thickframe
  listbox 6594 "" 7 7 186 136 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "OK" 201 7 54 14
  button 2 "Cancel" 201 112 54 14
  button 9 "Help" 201 129 54 14
  static 98 "" 197 7 1 136 sunken
end

# A bibliographic record found by up to eight find codes in a linked library.
dialog 3012 CommonFind 0 0 340 190 caption "Find" font "Tahoma" 8 sysmenu
  static 6025 "BIBLibrary" 7 9 90 8
  combo 6005 "" 100 7 172 80 dropdownlist vscroll
  static 6208 "FindCode1" 7 28 90 8 noprefix
  edit 6046 "" 100 26 172 12 autohscroll
  control "Custom" 6047 "" 100 26 172 12 tabstop
  static 6227 "FindCode2" 7 46 90 8 noprefix
  edit 6069 "" 100 44 172 12 autohscroll
  control "Custom" 6070 "" 100 44 172 12 tabstop
  static 6231 "FindCode3" 7 64 90 8 noprefix
  edit 6094 "" 100 62 172 12 autohscroll
  control "Custom" 6095 "" 100 62 172 12 tabstop
  static 6245 "FindCode4" 7 82 90 8 noprefix
  edit 6116 "" 100 80 172 12 autohscroll
  control "Custom" 6117 "" 100 80 172 12 tabstop
  static 6260 "FindCode5" 7 100 90 8 noprefix
  edit 6139 "" 100 98 172 12 autohscroll
  control "Custom" 6140 "" 100 98 172 12 tabstop
  static 6261 "FindCode6" 7 118 90 8 noprefix
  edit 6159 "" 100 116 172 12 autohscroll
  control "Custom" 6160 "" 100 116 172 12 tabstop
  static 6262 "FindCode7" 7 136 90 8 noprefix
  edit 6175 "" 100 134 172 12 autohscroll
  control "Custom" 6176 "" 100 134 172 12 tabstop
  static 6263 "FindCode8" 7 154 90 8 noprefix
  edit 6189 "" 100 152 172 12 autohscroll
  control "Custom" 6190 "" 100 152 172 12 tabstop
  defbutton 1 "OK" 281 7 54 14
  button 2 "Cancel" 281 24 54 14
  button 9 "Help" 281 41 54 14
  static 98 "" 278 7 1 176 sunken
  static 99 "" 7 22 266 1 sunken
end

# A patron's global record on two screens, with a status line.
dialog 3124 UserForm 0 0 520 278 caption "Patron" font "Tahoma" 8 sysmenu
  static 6454 "ID" 7 40 70 8
  edit 6453 "" 80 38 90 12 uppercase
  static 6452 "ID1" 7 54 70 8
  edit 6451 "" 80 52 170 12 autohscroll
  static 6456 "Verification1" 7 68 70 8
  edit 6455 "" 80 66 90 12
  static 6458 "Verification2" 7 82 70 8
  edit 6457 "" 80 80 90 12
  static 6433 "Name" 7 96 70 8
  edit 6432 "" 80 94 170 12 autohscroll
  static 6460 "FirstName" 7 110 70 8
  edit 6468 "" 80 108 170 12 autohscroll
  static 6446 "Title" 7 124 70 8
  edit 6447 "" 80 122 60 12
  static 7656 "Salutation" 7 138 70 8
  edit 7657 "" 80 136 250 12 autohscroll
  static 6400 "BirthDate" 7 152 70 8
  edit 6401 "" 80 150 60 12
  static 6462 "BirthPlace" 150 152 50 8
  edit 6463 "" 200 150 130 12 autohscroll
  static 7843 "Gender" 7 166 70 8
  combo 7844 "" 80 164 60 80 dropdownlist vscroll
  static 6429 "Language" 150 166 50 8
  edit 6430 "" 200 164 40 12 uppercase
  static 6437 "ProfileID" 7 180 70 8
  edit 6438 "" 80 178 90 12 uppercase
  static 6415 "HomeLibrary" 7 194 70 8
  edit 6416 "" 80 192 60 12 uppercase
  static 6690 "DispatchLibrary" 150 194 50 8
  edit 6691 "" 200 192 60 12 uppercase
  static 6427 "NorrelLibrary" 7 208 70 8
  edit 6428 "" 80 206 100 12 uppercase
  static 6425 "NorrelTotal" 190 208 50 8
  edit 6426 "" 240 206 30 12 number
  static 6423 "NorrelActive" 280 208 50 8
  edit 6424 "" 330 206 30 12 number
  static 7734 "TitleReqLimit" 7 222 70 8
  edit 7735 "" 80 220 30 12 number
  static 6402 "Budget" 150 222 50 8
  edit 6403 "" 200 220 130 12 autohscroll
  group 6375 "Proxy" 336 36 110 56
  static 6442 "ProxyID" 342 48 44 8
  edit 6443 "" 390 46 52 12 uppercase
  static 6440 "ProxyType" 342 62 44 8
  edit 6441 "" 390 60 26 12 number
  static 6435 "PrimaryID" 342 76 44 8
  edit 6436 "" 390 74 52 12 uppercase
  group 6377 "Dates" 336 96 110 36
  static 6431 "OpenDate" 342 106 44 8
  edit 6434 "" 390 104 52 12 readonly
  static 6448 "UpdateDate" 342 118 44 8
  edit 6449 "" 390 116 52 12 readonly
  check 6390 "ExportConsent" 260 238 80 10
  check 6391 "SendAllLetters" 7 238 80 10
  check 6392 "ReceiveSMS" 150 238 80 10
  static 6901 "MailAttachment" 260 252 50 8
  edit 6902 "" 310 250 20 12 uppercase
  static 6633 "Delinquency1" 7 40 70 8
  edit 6634 "" 80 38 24 12 number
  edit 6646 "" 110 38 260 12 autohscroll
  static 6650 "Delinquency2" 7 54 70 8
  edit 6651 "" 80 52 24 12 number
  edit 6664 "" 110 52 260 12 autohscroll
  static 6669 "Delinquency3" 7 68 70 8
  edit 6670 "" 80 66 24 12 number
  edit 6682 "" 110 66 260 12 autohscroll
  static 6418 "Field1" 7 88 70 8
  edit 6417 "" 80 86 290 12 autohscroll
  static 6421 "Field2" 7 102 70 8
  edit 6419 "" 80 100 290 12 autohscroll
  static 6422 "Field3" 7 116 70 8
  edit 6420 "" 80 114 290 12 autohscroll
  static 7652 "Note1" 7 136 70 8
  edit 7653 "" 80 134 290 12 autohscroll
  static 7655 "Note2" 7 150 70 8
  edit 7654 "" 80 148 290 12 autohscroll
  static 6804 "PLIFModification" 7 170 70 8
  edit 6805 "" 80 168 290 12 autohscroll
  static 6378 "" 7 264 360 10 sunken noprefix
  defbutton 1 "Update" 461 23 54 14
  button 6000 "Refresh" 461 40 54 14
  button 6500 "UpdateID" 461 57 54 14
  button 2 "Cancel" 461 244 54 14
  button 9 "Help" 461 261 54 14
  static 98 "" 456 23 1 252 sunken
end

# Vendors in code or name order from a start point; in administration mode the vendor records.
dialog 3108 VendorList 0 0 360 240 caption "Vendors" font "Tahoma" 8 sysmenu thickframe
  group 6392 "SortFrame" 7 3 120 26
  radio 6459 "Code" 13 14 50 10 group tabstop
  radio 6461 "Name" 66 14 50 10
  static 6340 "StartPoint" 7 37 60 8
  edit 6401 "" 70 35 200 12 autohscroll
  listbox 6379 "" 7 53 286 180 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Ok" 301 7 54 14
  button 6622 "New" 301 24 54 14
  button 6619 "Duplicate" 301 41 54 14
  button 6466 "Delete" 301 58 54 14
  button 6341 "Address" 301 75 54 14
  button 6343 "SubLibrary" 301 92 54 14
  button 6342 "Filter" 301 109 54 14
  button 6344 "KeyWords" 301 126 54 14
  button 2 "Cancel" 301 202 54 14
  button 9 "Help" 301 219 54 14
  static 98 "" 298 7 1 226 sunken
end

# The saved filter of the vendor list.
dialog 3109 VendorListFilter 0 0 260 80 caption "Vendor Filter" font "Tahoma" 8 sysmenu
  static 6310 "SubLibrary" 7 9 60 8
  edit 6307 "" 70 7 60 12 uppercase
  static 6588 "Currency" 7 27 60 8
  edit 6309 "" 70 25 40 12 uppercase
  static 6595 "Status" 7 45 60 8
  edit 6559 "" 70 43 96 12 uppercase
  defbutton 1 "Ok" 203 7 50 14
  button 6585 "Clear" 203 24 50 14
  button 2 "Cancel" 203 45 50 14
  button 9 "Help" 203 62 50 14
  static 98 "" 199 7 1 70 sunken
end

# The order units that keep a record of a vendor.
dialog 3107 VendorOrderUnit 0 0 320 180 caption "Order Units" font "Tahoma" 8 sysmenu thickframe
  listbox 6551 "" 7 7 246 166 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Modify" 263 7 50 14
  button 6621 "Add" 263 24 50 14
  button 6552 "Delete" 263 41 50 14
  button 2 "Cancel" 263 142 50 14
  button 9 "Help" 263 159 50 14
  static 98 "" 258 7 1 166 sunken
end

# The choice of one order unit.
dialog 3081 OrderUnitSelection 0 0 240 64 caption "Order Unit" font "Tahoma" 8 sysmenu
  static 6553 "SubLib" 7 9 50 8
  combo 6554 "" 60 7 110 80 dropdownlist vscroll
  check 6557 "AddPermission" 7 27 160 10 tabstop
  defbutton 1 "Ok" 183 7 50 14
  button 2 "Cancel" 183 26 50 14
  button 9 "Help" 183 43 50 14
  static 98 "" 179 7 1 50 sunken
end

# The server's description of a vendor.
dialog 3142 VendorInfo 0 0 340 220 caption "Vendor" font "Tahoma" 8 sysmenu thickframe
  html 7474 "" 7 7 266 206
  defbutton 1 "Ok" 281 7 54 14
  button 9 "Help" 281 199 54 14
end

# Budgets from a start point through the saved filter.
dialog 3009 BudgetList 0 0 360 230 caption "Budgets" font "Tahoma" 8 sysmenu thickframe
  static 6210 "StartPoint" 7 9 60 8
  edit 6029 "" 70 7 200 12 autohscroll
  listbox 6054 "" 7 26 286 197 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Ok" 301 7 54 14
  button 6168 "Balance" 301 24 54 14
  button 6230 "Filter" 301 41 54 14
  button 6344 "KeyWords" 301 58 54 14
  button 2 "Cancel" 301 192 54 14
  button 9 "Help" 301 209 54 14
  static 98 "" 298 7 1 216 sunken
end

# The saved filter of the budget list.
dialog 3010 BudgetListFilter 0 0 260 92 caption "Budget Filter" font "Tahoma" 8 sysmenu
  static 6310 "SubLibrary" 7 9 60 8
  edit 6308 "" 70 7 60 12 uppercase
  static 6598 "Status" 7 27 60 8
  edit 6593 "" 70 25 40 12 uppercase
  static 6589 "Year" 7 45 60 8
  edit 6603 "" 70 43 40 12 number
  check 6560 "ViewAuthorized" 7 62 150 10 tabstop
  defbutton 1 "Ok" 203 7 50 14
  button 6586 "Clear" 203 24 50 14
  button 2 "Cancel" 203 57 50 14
  button 9 "Help" 203 74 50 14
  static 98 "" 199 7 1 80 sunken
end

# Interlibrary-loan partners in code or name order; one list for one choice, one for several.
dialog 3146 PartnerList 0 0 340 230 caption "Partners" font "Tahoma" 8 sysmenu thickframe
  group 6378 "SortFrame" 7 3 120 26
  radio 6459 "Code" 13 14 50 10 group tabstop
  radio 6461 "Name" 66 14 50 10
  static 6340 "StartPoint" 7 37 60 8
  edit 6401 "" 70 35 200 12 autohscroll
  listbox 6379 "" 7 53 266 170 border vscroll notify ownerdrawvariable hasstrings
  listbox 6381 "" 7 53 266 170 border vscroll notify ownerdrawvariable hasstrings extendedsel hidden
  defbutton 1 "Ok" 281 7 54 14
  button 6344 "KeyWords" 281 24 54 14
  button 2 "Cancel" 281 192 54 14
  button 9 "Help" 281 209 54 14
  static 98 "" 278 7 1 216 sunken
end

# Staff users from a start point.
dialog 3144 StaffList 0 0 320 220 caption "Staff Users" font "Tahoma" 8 sysmenu thickframe
  static 6909 "StartPoint" 7 9 60 8
  edit 6910 "" 70 7 100 12 uppercase
  listbox 6911 "" 7 26 246 187 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Ok" 263 7 50 14
  button 2 "Cancel" 263 182 50 14
  button 9 "Help" 263 199 50 14
  static 98 "" 258 7 1 206 sunken
end

# One vendor record on two screens (the vendor, then terms, delivery and letters).
dialog 3126 VendorForm 0 0 520 252 caption "Vendor" font "Tahoma" 8 sysmenu
  static 7261 "VendorCode" 7 34 85 8
  edit 6261 "" 95 32 70 12 autohscroll
  static 7032 "VendorEdiCode" 7 48 85 8
  edit 6032 "" 95 46 130 12 autohscroll
  static 7108 "VendorEdiCodeType" 7 62 85 8
  edit 6108 "" 95 60 70 12 autohscroll
  static 7361 "AddVendorCode" 7 76 85 8
  edit 6361 "" 95 74 70 12 autohscroll
  static 7084 "VendorName" 7 90 85 8
  edit 6084 "" 95 88 130 12 autohscroll
  static 7556 "VendorContact1" 7 104 85 8
  edit 6556 "" 95 102 130 12 autohscroll
  static 7242 "VendorContact2" 7 118 85 8
  edit 6242 "" 95 116 130 12 autohscroll
  static 7259 "VendorContact3" 7 132 85 8
  edit 6259 "" 95 130 130 12 autohscroll
  static 7260 "VendorContact4" 7 146 85 8
  edit 6260 "" 95 144 130 12 autohscroll
  static 7262 "VendorContact5" 235 34 85 8
  edit 6262 "" 323 32 130 12 autohscroll
  static 7266 "VendorCountry" 235 48 85 8
  edit 6266 "" 323 46 70 12 autohscroll
  static 7230 "VendorMaterial" 235 62 85 8
  edit 6230 "" 323 60 70 12 autohscroll
  static 7213 "VendorNote" 235 76 85 8
  edit 6213 "" 323 74 130 12 autohscroll
  static 7012 "OpenDate" 235 90 85 8
  edit 6012 "" 323 88 70 12 autohscroll
  static 7357 "UpdateDate" 235 104 85 8
  edit 6357 "" 323 102 70 12 autohscroll
  static 7172 "VendorStatus" 235 118 85 8
  edit 6172 "" 323 116 70 12 autohscroll
  static 7059 "VendorConLng" 235 132 85 8
  edit 6059 "" 323 130 70 12 autohscroll
  static 7205 "Cataloger" 235 146 85 8
  edit 6205 "" 323 144 70 12 autohscroll
  static 7268 "TermsSign" 7 34 85 8
  edit 6268 "" 95 32 70 12 autohscroll
  static 7289 "TermsPercent" 7 48 85 8
  edit 6289 "" 95 46 70 12 autohscroll
  static 7270 "Delivery1" 7 62 85 8
  edit 6270 "" 95 60 70 12 autohscroll
  static 7742 "Delivery2" 7 76 85 8
  edit 6742 "" 95 74 70 12 autohscroll
  static 7761 "Delivery3" 7 90 85 8
  edit 6761 "" 95 88 70 12 autohscroll
  static 7775 "Delivery4" 7 104 85 8
  edit 6775 "" 95 102 70 12 autohscroll
  static 7282 "Delivery5" 7 118 85 8
  edit 6282 "" 95 116 70 12 autohscroll
  static 7734 "Delay1" 7 132 85 8
  edit 6734 "" 95 130 70 12 autohscroll
  static 7753 "Delay2" 7 146 85 8
  edit 6753 "" 95 144 70 12 autohscroll
  static 7770 "Delay3" 7 160 85 8
  edit 6770 "" 95 158 70 12 autohscroll
  static 7781 "Delay4" 7 174 85 8
  edit 6781 "" 95 172 70 12 autohscroll
  static 7695 "Delay5" 7 188 85 8
  edit 6695 "" 95 186 70 12 autohscroll
  static 7347 "VendorAccountM" 7 202 85 8
  edit 6347 "" 95 200 70 12 autohscroll
  static 7263 "VendorAccountS" 7 216 85 8
  edit 6263 "" 95 214 70 12 autohscroll
  static 7297 "VendorAccount" 235 34 85 8
  edit 6297 "" 323 32 130 12 autohscroll
  static 7355 "VendorCurrency1" 235 48 85 8
  edit 6355 "" 323 46 70 12 autohscroll
  static 7265 "VendorCurrency2" 235 62 85 8
  edit 6265 "" 323 60 70 12 autohscroll
  static 7356 "VendorCurrency3" 235 76 85 8
  edit 6356 "" 323 74 70 12 autohscroll
  static 7267 "VendorCurrency4" 235 90 85 8
  edit 6267 "" 323 88 70 12 autohscroll
  static 7699 "DefaultOrderDelivery" 235 104 85 8
  edit 6699 "" 323 102 70 12 autohscroll
  static 7705 "LeLetterFormat" 235 118 85 8
  edit 6705 "" 323 116 70 12 autohscroll
  static 7301 "EdLetterFormat" 235 132 85 8
  edit 6301 "" 323 130 70 12 autohscroll
  static 7299 "LiLetterFormat" 235 146 85 8
  edit 6299 "" 323 144 70 12 autohscroll
  static 7303 "LeSendMethod" 235 160 85 8
  edit 6303 "" 323 158 70 12 autohscroll
  static 7591 "EdSendMethod" 235 174 85 8
  edit 6591 "" 323 172 70 12 autohscroll
  static 7582 "LiSendMethod" 235 188 85 8
  edit 6582 "" 323 186 70 12 autohscroll
  static 7905 "MailAttachment2" 235 202 85 8
  edit 6905 "" 323 200 70 12 autohscroll
  static 6334 "" 7 234 440 12 sunken
  defbutton 1 "Update" 461 29 54 14
  button 2 "Cancel" 461 214 54 14
  button 9 "Help" 461 231 54 14
end

# The five addresses of a vendor, one screen each.
dialog 3125 VendorAddressForm 0 0 480 272 caption "Vendor Addresses" font "Tahoma" 8 sysmenu
  static 6378 "VendorAddName" 7 34 70 8
  static 6349 "VendorAddress" 7 49 70 8
  static 6350 "VendorCity" 7 109 70 8
  static 6358 "VendorState" 7 124 70 8
  static 6360 "VendorPostCode" 7 139 70 8
  static 6362 "VendorCountry" 7 154 70 8
  static 6605 "VendorPhone" 7 169 70 8
  static 6351 "VendorFax" 7 184 70 8
  static 6352 "VendorEMail" 7 199 70 8
  static 6310 "VendorIP" 7 214 70 8
  static 6316 "VendorNote" 7 229 70 8
  edit 6663 "" 80 32 270 12 autohscroll
  edit 6430 "" 80 47 270 12 autohscroll
  edit 6431 "" 80 62 270 12 autohscroll
  edit 6432 "" 80 77 270 12 autohscroll
  edit 6433 "" 80 92 270 12 autohscroll
  edit 6354 "" 80 167 150 12 autohscroll
  edit 6678 "" 80 182 150 12 autohscroll
  edit 6685 "" 80 197 150 12 autohscroll
  edit 6609 "" 80 212 150 12 autohscroll
  edit 6355 "" 80 107 150 12 autohscroll
  edit 6359 "" 80 122 150 12 autohscroll
  edit 6361 "" 80 137 150 12 autohscroll
  edit 6363 "" 80 152 150 12 autohscroll
  edit 6313 "" 80 227 270 12 autohscroll
  static 6379 "VendorAddName" 7 34 70 8
  static 6612 "VendorAddress" 7 49 70 8
  static 6513 "VendorCity" 7 109 70 8
  static 6514 "VendorState" 7 124 70 8
  static 6516 "VendorPostCode" 7 139 70 8
  static 6515 "VendorCountry" 7 154 70 8
  static 6615 "VendorPhone" 7 169 70 8
  static 6613 "VendorFax" 7 184 70 8
  static 6614 "VendorEMail" 7 199 70 8
  static 6617 "VendorIP" 7 214 70 8
  static 6323 "VendorNote" 7 229 70 8
  edit 6013 "" 80 32 270 12 autohscroll
  edit 6033 "" 80 47 270 12 autohscroll
  edit 6075 "" 80 62 270 12 autohscroll
  edit 6102 "" 80 77 270 12 autohscroll
  edit 6317 "" 80 92 270 12 autohscroll
  edit 6318 "" 80 167 150 12 autohscroll
  edit 6319 "" 80 182 150 12 autohscroll
  edit 6320 "" 80 197 150 12 autohscroll
  edit 6616 "" 80 212 150 12 autohscroll
  edit 6517 "" 80 107 150 12 autohscroll
  edit 6518 "" 80 122 150 12 autohscroll
  edit 6520 "" 80 137 150 12 autohscroll
  edit 6519 "" 80 152 150 12 autohscroll
  edit 6322 "" 80 227 270 12 autohscroll
  static 6380 "VendorAddName" 7 34 70 8
  static 6328 "VendorAddress" 7 49 70 8
  static 6521 "VendorCity" 7 109 70 8
  static 6522 "VendorState" 7 124 70 8
  static 6523 "VendorPostCode" 7 139 70 8
  static 6524 "VendorCountry" 7 154 70 8
  static 6730 "VendorPhone" 7 169 70 8
  static 6329 "VendorFax" 7 184 70 8
  static 6330 "VendorEMail" 7 199 70 8
  static 6206 "VendorIP" 7 214 70 8
  static 6231 "VendorNote" 7 229 70 8
  edit 6103 "" 80 32 270 12 autohscroll
  edit 6124 "" 80 47 270 12 autohscroll
  edit 6165 "" 80 62 270 12 autohscroll
  edit 6187 "" 80 77 270 12 autohscroll
  edit 6324 "" 80 92 270 12 autohscroll
  edit 6325 "" 80 167 150 12 autohscroll
  edit 6326 "" 80 182 150 12 autohscroll
  edit 6327 "" 80 197 150 12 autohscroll
  edit 6188 "" 80 212 150 12 autohscroll
  edit 6525 "" 80 107 150 12 autohscroll
  edit 6526 "" 80 122 150 12 autohscroll
  edit 6528 "" 80 137 150 12 autohscroll
  edit 6527 "" 80 152 150 12 autohscroll
  edit 6225 "" 80 227 270 12 autohscroll
  static 6382 "VendorAddName" 7 34 70 8
  static 6339 "VendorAddress" 7 49 70 8
  static 6529 "VendorCity" 7 109 70 8
  static 6530 "VendorState" 7 124 70 8
  static 6532 "VendorPostCode" 7 139 70 8
  static 6531 "VendorCountry" 7 154 70 8
  static 6345 "VendorPhone" 7 169 70 8
  static 6340 "VendorFax" 7 184 70 8
  static 6342 "VendorEMail" 7 199 70 8
  static 6260 "VendorIP" 7 214 70 8
  static 6262 "VendorNote" 7 229 70 8
  edit 6331 "" 80 32 270 12 autohscroll
  edit 6332 "" 80 47 270 12 autohscroll
  edit 6333 "" 80 62 270 12 autohscroll
  edit 6791 "" 80 77 270 12 autohscroll
  edit 6335 "" 80 92 270 12 autohscroll
  edit 6336 "" 80 167 150 12 autohscroll
  edit 6337 "" 80 182 150 12 autohscroll
  edit 6338 "" 80 197 150 12 autohscroll
  edit 6243 "" 80 212 150 12 autohscroll
  edit 6533 "" 80 107 150 12 autohscroll
  edit 6534 "" 80 122 150 12 autohscroll
  edit 6536 "" 80 137 150 12 autohscroll
  edit 6535 "" 80 152 150 12 autohscroll
  edit 6261 "" 80 227 270 12 autohscroll
  static 6383 "VendorAddName" 7 34 70 8
  static 6367 "VendorAddress" 7 49 70 8
  static 6271 "VendorCity" 7 109 70 8
  static 6372 "VendorState" 7 124 70 8
  static 6373 "VendorPostCode" 7 139 70 8
  static 6374 "VendorCountry" 7 154 70 8
  static 6370 "VendorPhone" 7 169 70 8
  static 6368 "VendorFax" 7 184 70 8
  static 6369 "VendorEMail" 7 199 70 8
  static 6270 "VendorIP" 7 214 70 8
  static 6740 "VendorNote" 7 229 70 8
  edit 6263 "" 80 32 270 12 autohscroll
  edit 6264 "" 80 47 270 12 autohscroll
  edit 6265 "" 80 62 270 12 autohscroll
  edit 6266 "" 80 77 270 12 autohscroll
  edit 6267 "" 80 92 270 12 autohscroll
  edit 6364 "" 80 167 150 12 autohscroll
  edit 6365 "" 80 182 150 12 autohscroll
  edit 6366 "" 80 197 150 12 autohscroll
  edit 6269 "" 80 212 150 12 autohscroll
  edit 6537 "" 80 107 150 12 autohscroll
  edit 6268 "" 80 122 150 12 autohscroll
  edit 6538 "" 80 137 150 12 autohscroll
  edit 6371 "" 80 152 150 12 autohscroll
  edit 6279 "" 80 227 270 12 autohscroll
  static 6334 "" 7 250 400 12 sunken
  defbutton 1 "Update" 421 29 54 14
  button 2 "Cancel" 421 234 54 14
  button 9 "Help" 421 251 54 14
end
