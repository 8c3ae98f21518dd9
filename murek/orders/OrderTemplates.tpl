# The order road of the acquisitions client: the orders of a title, the order record
# form and their two small dialogs.

# The orders of the current title.
dialog 5014 OrderList 0 0 500 120 font "Tahoma" 8 child
  tabstrip 6733 "" 2 2 426 116
  listbox 6779 "" 8 20 414 92 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6879 "New" 436 4 60 14 tabstop
  button 6880 "Duplicate" 436 20 60 14 tabstop
  button 6446 "Delete" 436 36 60 14 tabstop
  button 6447 "Print" 436 52 60 14 tabstop
  button 6448 "Send" 436 68 60 14 tabstop
end

# One order: its display, then the order, the vendor and the price screens.
dialog 5015 OrderForm 0 0 500 200 font "Tahoma" 8 child
  tabstrip 6878 "" 2 2 426 196
  html 6891 "" 8 20 414 174
  static 6011 "OrderNo" 8 22 70 8
  edit 6281 "" 80 20 120 12 autohscroll tabstop
  static 6275 "OrderNo1" 8 36 70 8
  edit 6276 "" 80 34 120 12 autohscroll tabstop
  static 6277 "OrderNo2" 8 50 70 8
  edit 6331 "" 80 48 120 12 autohscroll tabstop
  static 6039 "ERMID" 8 64 70 8
  edit 6332 "" 80 62 120 12 autohscroll tabstop
  static 6098 "OrderGroup" 8 78 70 8
  edit 6096 "" 80 76 106 12 uppercase tabstop
  static 6141 "Isbn" 8 92 70 8
  edit 6091 "" 80 90 106 12 autohscroll tabstop
  static 6024 "OrderStatus" 8 106 70 8
  edit 6284 "" 80 104 60 12 uppercase tabstop
  static 6037 "MaterialFormat" 8 120 70 8
  edit 6397 "" 80 118 60 12 uppercase tabstop
  static 6067 "MaterialType" 8 134 70 8
  edit 6518 "" 80 132 60 12 uppercase tabstop
  static 6057 "MethodMurek" 8 148 70 8
  edit 6513 "" 80 146 60 12 uppercase tabstop
  static 6042 "SubLibrary" 8 162 70 8
  edit 6512 "" 80 160 60 12 uppercase tabstop
  static 6156 "OrderUnit" 8 176 70 8
  edit 6522 "" 80 174 60 12 uppercase tabstop
  static 6119 "OrderDate" 210 22 70 8
  edit 6087 "" 282 20 70 12 readonly
  static 6496 "OpenDate" 210 36 70 8
  edit 6274 "" 282 34 70 12 readonly
  static 6048 "StatusDate" 210 50 70 8
  edit 6505 "" 282 48 70 12 readonly
  static 6080 "TargetId" 210 64 70 8
  edit 6519 "" 282 62 90 12 autohscroll tabstop
  bitmapbutton 6377 "" 374 62 14 12 tabstop
  static 6081 "ApproverId" 210 78 70 8
  edit 6521 "" 282 76 90 12 autohscroll tabstop
  bitmapbutton 6378 "" 374 76 14 12 tabstop
  static 6082 "TargetFlag" 210 92 70 8
  combo 6759 "" 282 90 106 80 dropdownlist vscroll tabstop
  static 6101 "TargetText" 210 106 70 8
  edit 6301 "" 282 104 136 12 autohscroll tabstop
  static 6112 "LibraryNote" 210 120 70 8
  edit 6527 "" 282 118 136 12 autohscroll tabstop
  check 6336 "CompleteInvoice" 210 136 100 10 tabstop
  check 6338 "CompleteArrival" 314 136 100 10 tabstop
  static 6196 "Vendor" 8 22 200 8
  static 6215 "VendorCode" 8 36 70 8
  edit 6319 "" 80 34 100 12 uppercase tabstop
  bitmapbutton 6379 "" 182 34 14 12 tabstop
  static 6163 "VendorName" 8 50 70 8
  edit 6309 "" 80 48 120 12 readonly autohscroll
  static 6257 "VendorRefNo" 8 64 70 8
  edit 6170 "" 80 62 120 12 autohscroll tabstop
  static 6201 "VendorNote" 8 78 70 8
  edit 6311 "" 80 76 120 12 autohscroll tabstop
  static 6162 "VendorContact" 8 92 70 8
  edit 6315 "" 80 90 106 12 autohscroll tabstop
  static 6206 "OrderDeliveryType" 8 106 70 8
  edit 6317 "" 80 104 40 12 uppercase tabstop
  static 6182 "LetterType" 8 120 70 8
  edit 6318 "" 80 118 40 12 tabstop
  static 6219 "SendMethod" 8 134 70 8
  edit 6159 "" 80 132 60 12 uppercase tabstop
  static 6175 "DeliveryType" 8 148 70 8
  edit 6313 "" 80 146 40 12 uppercase tabstop
  static 6184 "EDA" 210 36 70 8
  edit 6370 "" 282 34 70 12 tabstop
  check 6445 "Rush" 210 50 90 10 tabstop
  check 6191 "AutoClaim" 304 50 100 10 tabstop
  static 6541 "SubscriptionFrom" 210 64 70 8
  edit 6546 "" 282 62 70 12 tabstop
  static 6542 "SubscriptionTo" 210 78 70 8
  edit 6547 "" 282 76 70 12 tabstop
  static 6544 "RenewDate" 210 92 70 8
  edit 6452 "" 282 90 70 12 tabstop
  static 6221 "BudgetPeriod" 210 106 70 8
  edit 6004 "" 282 104 20 12 tabstop
  static 6340 "MaxArrDays" 210 120 70 8
  edit 6534 "" 282 118 40 12 tabstop
  static 6271 "OrderQuantity" 8 22 200 8
  static 6250 "NoItems" 8 36 70 8
  edit 6322 "" 80 34 40 12 tabstop
  static 6241 "UnitPrice" 8 50 70 8
  edit 6323 "" 80 48 70 12 autohscroll tabstop
  static 6244 "TotalPrice" 8 64 70 8
  edit 6324 "" 80 62 70 12 autohscroll tabstop
  static 6236 "QuantityText" 8 78 70 8
  edit 6321 "" 80 76 120 12 autohscroll tabstop
  check 6230 "CalcPrice" 8 94 120 10 tabstop
  static 6272 "Budget" 8 110 70 8
  edit 6490 "" 80 108 106 12 uppercase autohscroll tabstop
  bitmapbutton 6381 "" 188 108 14 12 tabstop
  check 6229 "CreateItems" 8 126 120 10 tabstop
  static 6330 "ItemCollection" 8 142 70 8
  edit 6494 "" 80 140 60 12 uppercase tabstop
  static 6249 "EstPrice" 210 22 200 8
  static 6254 "ECurrency" 210 36 70 8
  edit 6325 "" 282 34 50 12 uppercase tabstop
  static 6475 "EListedPrice" 210 50 70 8
  control "Custom" 6326 "" 282 48 80 12 tabstop
  static 6477 "ETermsSign" 210 64 70 8
  edit 6327 "" 282 62 20 12 tabstop
  static 6486 "ETermsPercent" 210 78 70 8
  control "Custom" 6384 "" 282 76 50 12 tabstop
  static 6488 "EPrice" 210 92 70 8
  edit 6232 "" 282 90 80 12 readonly right
  static 6320 "ELocalPrice" 210 106 70 8
  edit 6333 "" 282 104 80 12 readonly right
  static 6492 "ENote" 210 120 70 8
  edit 6329 "" 282 118 136 12 autohscroll tabstop
  defbutton 1 "Update" 436 4 60 14 tabstop
  button 2 "Cancel" 436 20 60 14 tabstop
  button 6053 "Defaults" 436 36 60 14 tabstop
  button 6054 "Refresh" 436 52 60 14 tabstop
end

# The type of a new order and its order-number prefix.
dialog 5012 OrderType 0 0 230 90 caption "New order" font "Tahoma" 8 sysmenu
  group 6463 "OrderType" 8 6 150 56
  radio 6358 "M" 16 18 130 10 group tabstop
  radio 6443 "S" 16 32 130 10
  radio 6366 "SO" 16 46 130 10
  static 6000 "OrderNumberSuffix" 8 72 80 8
  edit 6484 "" 90 70 60 12 uppercase tabstop
  defbutton 1 "OK" 166 6 58 14 tabstop
  button 2 "Cancel" 166 23 58 14 tabstop
  button 9 "Help" 166 40 58 14 tabstop
end

# What to print of an order.
dialog 5013 PrintType 0 0 230 70 caption "Print" font "Tahoma" 8 sysmenu
  group 6464 "PrintType" 8 6 150 56
  radio 6437 "PrintInfo" 16 18 130 10 group tabstop
  radio 6444 "PrintCancel" 16 32 130 10
  radio 6365 "PrintSend" 16 46 130 10
  defbutton 1 "OK" 166 6 58 14 tabstop
  button 2 "Cancel" 166 23 58 14 tabstop
  button 9 "Help" 166 40 58 14 tabstop
end

# The new and cancelled orders of the library.
dialog 5037 NewCancelIndexList 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6716 "" 2 2 356 146
  static 6385 "OrderType" 8 22 44 8
  edit 6386 "" 54 20 30 12 uppercase tabstop
  static 6387 "MaterialType" 100 22 44 8
  edit 6388 "" 146 20 36 12 uppercase tabstop
  static 6389 "OrderGroup" 190 22 40 8
  edit 6390 "" 232 20 60 12 uppercase tabstop
  static 6391 "VendorCode" 8 38 44 8
  edit 6392 "" 54 36 90 12 uppercase tabstop
  bitmapbutton 6376 "" 146 36 14 12 tabstop
  static 6393 "OpenDateFrom" 8 54 44 8
  edit 6394 "" 54 52 70 12 tabstop
  static 6395 "OpenDateTo" 136 54 44 8
  edit 6396 "" 182 52 70 12 tabstop
  listbox 6398 "" 8 70 344 72 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 6428 "Filter" 366 4 60 14 tabstop
  button 6402 "ClearFilter" 366 20 60 14 tabstop
  button 6403 "Expand" 366 44 60 14 tabstop
  button 6404 "Delete" 366 60 60 14 tabstop
  button 6405 "DeleteAll" 366 76 60 14 tabstop
  button 6400 "Print" 366 100 60 14 tabstop
end

# An order by an entry of an acquisitions index.
dialog 5011 OrderNumber 0 0 260 70 caption "Order" font "Tahoma" 8 sysmenu
  static 6020 "IndexCode" 8 10 50 8
  combo 6609 "" 60 8 120 80 dropdownlist vscroll tabstop
  static 6019 "IndexText" 8 28 50 8
  edit 6535 "" 60 26 104 12 autohscroll tabstop
  bitmapbutton 6551 "" 166 26 14 12 tabstop
  defbutton 1 "OK" 196 6 58 14 tabstop
  button 2 "Cancel" 196 23 58 14 tabstop
  button 9 "Help" 196 40 58 14 tabstop
end

# The prediction pattern to link.
dialog 5110 GetPatternLink 0 0 330 150 caption "Patterns" font "Tahoma" 8 sysmenu thickframe
  listbox 6583 "" 8 8 250 134 tabstop vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "OK" 266 8 58 14 tabstop
  button 2 "Cancel" 266 25 58 14 tabstop
  button 9 "Help" 266 42 58 14 tabstop
end

# A pattern template: its group above, its files below.
dialog 5117 GetPatternTemplate 0 0 360 200 caption "Pattern templates" font "Tahoma" 8 sysmenu thickframe
  listbox 7031 "" 8 8 280 90 tabstop vscroll notify ownerdrawvariable hasstrings
  listbox 7033 "" 8 104 280 88 tabstop vscroll notify ownerdrawvariable hasstrings
  static 98 "" 292 8 1 184 sunken
  defbutton 1 "OK" 296 8 58 14 tabstop
  button 2 "Cancel" 296 25 58 14 tabstop
  button 9 "Help" 296 42 58 14 tabstop
end
