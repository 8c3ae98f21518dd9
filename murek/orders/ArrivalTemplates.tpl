# Arrivals of an order, the bulk order and arrival lists and their dialogs.

# The arrivals of the session's order.
dialog 5047 OrderArrivalList 0 0 430 120 font "Tahoma" 8 child
  tabstrip 6723 "" 2 2 356 116
  static 6002 "NoUnitsOrdered" 8 22 62 8
  edit 6076 "" 72 20 40 12 readonly
  static 6010 "NoUnitsReported" 124 22 62 8
  edit 6089 "" 188 20 40 12 readonly
  listbox 6069 "" 8 38 344 76 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6050 "New" 366 4 60 14 tabstop
  button 6128 "Delete" 366 20 60 14 tabstop
  button 6017 "Print" 366 36 60 14 tabstop
end

# One arrival.
dialog 5048 OrderArrivalExpand 0 0 430 110 font "Tahoma" 8 child
  tabstrip 6883 "" 2 2 356 106
  static 6007 "NoUnits" 8 22 60 8
  edit 6279 "" 70 20 40 12 number tabstop
  static 6016 "ShipmentDate" 8 38 60 8
  edit 6438 "" 70 36 70 12 tabstop
  static 6027 "ArrivalDate" 152 38 60 8
  edit 6399 "" 214 36 70 12 tabstop
  static 6045 "Note" 8 54 60 8
  edit 6503 "" 70 52 280 12 autohscroll tabstop
  check 6523 "CompleteArrival" 8 72 140 10 tabstop
  group 6478 "SaveInfo" 152 66 200 38
  check 6627 "UpdateEDA" 158 76 190 10 tabstop
  static 6628 "ExpectedArr" 158 90 60 8
  edit 6629 "" 220 88 70 12 tabstop
  defbutton 1 "Modify" 366 4 60 14 tabstop
  button 2 "Cancel" 366 20 60 14 tabstop
end

# The orders to arrive, by sub-library, vendor, invoice, additional number and date.
dialog 5127 BulkArriveList 0 0 430 160 font "Tahoma" 8 child
  tabstrip 7343 "" 2 2 356 156
  static 7331 "AddNumber" 8 22 50 8
  edit 7332 "" 60 20 100 12 autohscroll tabstop
  static 7339 "SubLibrary" 176 22 50 8
  edit 7340 "" 228 20 50 12 uppercase tabstop
  static 7333 "Vendor" 8 38 50 8
  edit 7334 "" 60 36 84 12 uppercase tabstop
  bitmapbutton 7348 "" 146 36 14 12 tabstop
  static 7352 "InvoiceNo" 176 38 50 8
  edit 7353 "" 228 36 80 12 tabstop
  static 7335 "FromOrderDate" 8 54 50 8
  edit 7336 "" 60 52 70 12 tabstop
  static 7337 "ToOrderDate" 176 54 50 8
  edit 7338 "" 228 52 70 12 tabstop
  listbox 7344 "" 8 70 344 84 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 7345 "Filter" 366 4 60 14 tabstop
  button 7346 "ClearFilter" 366 20 60 14 tabstop
  button 1 "OK" 366 44 60 14 tabstop
  button 7341 "Arrive" 366 60 60 14 tabstop
  button 7342 "ArriveAll" 366 76 60 14 tabstop
  button 7347 "Print" 366 100 60 14 tabstop
end

# The index entries to order, from a start point, by sub-library, order group and date.
dialog 5126 BulkOrderList 0 0 430 160 font "Tahoma" 8 child
  tabstrip 7330 "" 2 2 356 156
  static 7314 "Index" 8 22 50 8
  edit 7315 "" 60 20 90 12 uppercase tabstop
  static 7320 "StartPoint" 160 22 50 8
  edit 7321 "" 212 20 140 12 autohscroll tabstop
  static 7316 "SubLibrary" 8 38 50 8
  edit 7317 "" 60 36 50 12 uppercase tabstop
  static 7358 "OrderGroup" 160 38 50 8
  edit 7351 "" 212 36 70 12 uppercase tabstop
  static 7318 "FromOrderDate" 8 54 50 8
  edit 7319 "" 60 52 70 12 tabstop
  static 7322 "ToOrderDate" 160 54 50 8
  edit 7323 "" 212 52 70 12 tabstop
  listbox 7329 "" 8 70 344 84 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 7324 "Filter" 366 4 60 14 tabstop
  button 7325 "ClearFilter" 366 20 60 14 tabstop
  button 1 "OK" 366 44 60 14 tabstop
  button 7327 "Order" 366 60 60 14 tabstop
  button 7328 "OrderAll" 366 76 60 14 tabstop
  button 7326 "Print" 366 100 60 14 tabstop
end

# One arrival for many orders.
dialog 5128 MultiArrivalDlg 0 0 300 132 caption "Arrival" font "Tahoma" 8 sysmenu
  static 7350 "ShipmentDate" 8 10 70 8
  edit 7349 "" 80 8 70 12 tabstop
  static 7352 "ArrivalDate" 8 26 70 8
  edit 7353 "" 80 24 70 12 tabstop
  static 7354 "Note" 8 42 70 8
  edit 7355 "" 80 40 148 12 autohscroll tabstop
  check 7356 "PrintSlips" 8 58 140 10 tabstop
  check 6415 "CreateInvoice" 8 72 140 10 tabstop
  static 6413 "PaymentStatus" 8 88 70 8
  edit 6409 "" 80 86 30 12 uppercase tabstop
  static 6334 "" 8 106 220 20
  defbutton 1 "OK" 236 8 58 14 tabstop
  button 2 "Cancel" 236 25 58 14 tabstop
  button 9 "Help" 236 42 58 14 tabstop
end

# What the server reported of a bulk arrival.
dialog 5003 BulkReport 0 0 360 200 caption "Arrival report" font "Tahoma" 8 sysmenu thickframe
  listbox 6410 "" 8 8 280 184 tabstop vscroll notify ownerdrawvariable hasstrings
  static 98 "" 292 8 1 184 sunken
  button 2 "Cancel" 296 8 58 14 tabstop
  button 9 "Help" 296 25 58 14 tabstop
end

# What the orders made of index entries share.
dialog 5004 MultiOrderForm 0 0 380 252 caption "Orders" font "Tahoma" 8 sysmenu
  group 6416 "Vendor" 4 4 304 46
  static 6417 "VendorCode" 10 16 70 8
  edit 6418 "" 84 14 90 12 uppercase tabstop
  bitmapbutton 6419 "" 176 14 14 12 tabstop
  static 6420 "VendorName" 10 32 70 8
  edit 6421 "" 84 30 218 12 autohscroll tabstop
  static 6641 "HandleOrderAs" 10 58 86 8
  combo 6642 "" 100 56 120 80 dropdownlist vscroll tabstop
  static 6643 "AddNumber1" 10 74 86 8
  edit 7357 "" 100 72 120 12 autohscroll tabstop
  static 7360 "AddNumber2" 10 90 86 8
  edit 6429 "" 100 88 120 12 autohscroll tabstop
  static 7361 "MeterialType" 10 106 86 8
  edit 6557 "" 100 104 30 12 uppercase tabstop
  static 7362 "MeterialFormat" 150 106 76 8
  edit 7359 "" 230 104 40 12 uppercase tabstop
  static 6057 "MethodMurek" 10 122 86 8
  edit 6513 "" 100 120 30 12 uppercase tabstop
  static 6639 "OrderGroup" 150 122 76 8
  edit 6436 "" 230 120 70 12 uppercase tabstop
  group 6422 "OrderQuantity" 4 138 304 48
  static 6423 "NoItems" 10 152 86 8
  edit 6424 "" 100 150 40 12 number tabstop
  check 6427 "CreateItems" 150 152 150 10 tabstop
  static 6425 "QuantityText" 10 168 86 8
  edit 6426 "" 100 166 202 12 autohscroll tabstop
  static 6430 "Budget" 10 194 86 8
  edit 6431 "" 100 192 150 12 uppercase tabstop
  bitmapbutton 6432 "" 252 192 14 12 tabstop
  static 6434 "TotalPrice" 10 210 86 8
  edit 6433 "" 100 208 80 12 readonly right
  static 6334 "" 10 226 298 20
  defbutton 1 "Ok" 316 8 58 14 tabstop
  button 2 "Cancel" 316 25 58 14 tabstop
  button 9 "Help" 316 42 58 14 tabstop
end

# The ordered units spread over sub-libraries and collections.
dialog 5002 MultiItemsForm 0 0 360 196 caption "Items" font "Tahoma" 8 sysmenu
  listbox 6009 "" 8 8 272 100 tabstop vscroll notify ownerdrawvariable hasstrings
  static 6046 "SubLibrary" 8 116 70 8
  combo 6060 "" 80 114 130 80 dropdownlist vscroll tabstop
  static 6140 "Collection" 8 132 70 8
  combo 6077 "" 80 130 130 80 dropdownlist vscroll tabstop
  static 6072 "NoUnits" 8 148 70 8
  edit 6125 "" 80 146 40 12 number tabstop
  button 6031 "Add" 220 146 60 14 tabstop
  static 6073 "OrderedUnits" 8 168 70 8
  edit 6095 "" 80 166 40 12 disabled
  static 6142 "TotalUnits" 130 168 60 8
  edit 6085 "" 190 166 40 12 disabled
  button 6038 "Delete" 290 8 62 14 tabstop
  defbutton 1 "Ok" 290 114 62 14 tabstop
  button 2 "Close" 290 131 62 14 tabstop
  button 9 "Help" 290 148 62 14 tabstop
end
