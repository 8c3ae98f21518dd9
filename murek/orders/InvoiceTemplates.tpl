# The general invoice, its lines and the two line lists, the order's claims, and their
# dialogs.

# A new invoice number.
dialog 5000 InvoiceNumber 0 0 250 62 caption "Invoice number" font "Tahoma" 8 sysmenu
  static 6049 "InvoiceNumber" 8 10 70 8
  edit 6540 "" 80 8 96 12 readonly
  static 6406 "NewInvoiceNumber" 8 28 70 8
  edit 6407 "" 80 26 96 12 autohscroll tabstop
  defbutton 1 "OK" 186 6 58 14 tabstop
  button 2 "Cancel" 186 23 58 14 tabstop
  button 9 "Help" 186 40 58 14 tabstop
end

# The budget year of a new invoice line.
dialog 5001 BudgetYear 0 0 200 120 caption "Budget year" font "Tahoma" 8 sysmenu thickframe
  listbox 6008 "" 8 8 184 78 tabstop vscroll notify ownerdrawvariable hasstrings
  static 98 "" 8 90 184 1
  defbutton 1 "OK" 8 98 56 14 tabstop
  button 2 "Cancel" 72 98 56 14 tabstop
  button 9 "Help" 136 98 56 14 tabstop
end

# The general invoice: the invoice data and payment pages, the totals and the vendor's text.
dialog 5055 InvoiceGenInvoice 0 0 466 340 font "Tahoma" 8 child
  tabstrip 6847 "" 2 2 400 194
  static 7501 "VendorCode" 8 22 50 8
  edit 6499 "" 60 20 86 12 readonly
  static 7502 "InvoiceNum" 146 22 50 8
  edit 6507 "" 196 20 80 12 readonly
  static 7503 "OrigInvoiceNum" 280 22 54 8
  edit 6176 "" 334 20 60 12 autohscroll tabstop
  static 7504 "Type" 8 38 50 8
  edit 6510 "" 60 36 32 12 uppercase tabstop
  static 7505 "Status" 146 38 50 8
  edit 6285 "" 196 36 32 12 uppercase tabstop
  static 7506 "Currency" 280 38 54 8
  edit 6514 "" 334 36 28 12 uppercase tabstop
  static 7507 "CurrencyRatio" 8 54 50 8
  control "Custom" 6220 "" 60 52 80 12 tabstop
  group 6258 "" 144 46 120 20
  radio 6414 "Debit" 146 54 50 10 group tabstop
  radio 6440 "Credit" 196 54 50 10
  check 6367 "VatPerLine" 280 48 118 10 tabstop
  check 6364 "IncludeVat" 280 60 118 10 tabstop
  static 7508 "NetAmount" 8 76 50 8
  control "Custom" 6524 "" 60 74 80 12 tabstop
  static 7509 "ShipAmount" 146 76 50 8
  control "Custom" 6144 "" 196 74 80 12 tabstop
  static 7510 "OverAmount" 280 76 54 8
  control "Custom" 6005 "" 334 74 60 12 tabstop
  static 7511 "InsuAmount" 8 92 50 8
  control "Custom" 6138 "" 60 90 80 12 tabstop
  static 7512 "DiscAmount" 146 92 50 8
  control "Custom" 6099 "" 196 90 80 12 tabstop
  static 7513 "TotalAmount" 280 92 54 8
  control "Custom" 6092 "" 334 90 60 12 tabstop
  static 7514 "LocalAmount" 8 108 50 8
  edit 6174 "" 60 106 80 12 readonly
  static 7515 "TotalVat" 146 108 50 8
  edit 6100 "" 196 106 80 12 readonly
  static 7516 "InvoiceDate" 8 124 50 8
  edit 6362 "" 60 122 80 12 tabstop
  static 7517 "RecDate" 146 124 50 8
  edit 6383 "" 196 122 80 12 tabstop
  static 7518 "ShipDate" 280 124 54 8
  edit 6372 "" 334 122 60 12 tabstop
  static 6218 "VatCode" 8 140 50 8
  edit 6517 "" 60 138 50 12 uppercase tabstop
  static 6122 "VatPercent" 8 140 50 8
  control "Custom" 6200 "" 60 138 50 12 tabstop
  static 7519 "VatAmount" 146 140 50 8
  control "Custom" 6188 "" 196 138 80 12 tabstop
  static 7520 "VatReceiver" 280 140 54 8
  edit 6211 "" 334 138 60 12 uppercase tabstop
  static 7521 "Note" 8 158 50 8
  edit 6526 "" 60 156 334 12 autohscroll tabstop
  static 6245 "Date" 8 22 60 8
  edit 6371 "" 80 20 80 12 tabstop
  static 6238 "CheckNo" 8 38 60 8
  edit 6528 "" 80 36 100 12 autohscroll tabstop
  static 6247 "Amount" 8 54 60 8
  control "Custom" 6529 "" 80 52 80 12 tabstop
  static 6240 "Status" 8 70 60 8
  edit 6312 "" 80 68 24 12 uppercase tabstop
  static 6461 "ApprovalDep" 8 86 60 8
  edit 6531 "" 80 84 110 12 uppercase tabstop
  static 6256 "ApprovalNumber" 8 102 60 8
  edit 6316 "" 80 100 110 12 autohscroll tabstop
  static 7522 "NoLineItems" 8 204 60 8
  edit 6760 "" 70 202 40 12 readonly
  static 7523 "TotAmountGenInv" 120 204 80 8
  edit 6755 "" 196 202 70 12 readonly
  static 7524 "TotAmountLItems" 270 204 80 8
  edit 6757 "" 362 202 72 12 readonly
  html 6746 "" 2 220 400 116
  defbutton 1 "Update" 404 4 58 14 tabstop
  button 6335 "Refresh" 404 20 58 14 tabstop
  button 6025 "Delete" 404 36 58 14 tabstop
  button 6026 "ChangeInvoice" 404 52 58 14 tabstop
  button 6640 "Print" 404 68 58 14 tabstop
  button 2 "Cancel" 404 84 58 14 tabstop
end

# The line items of an invoice.
dialog 5056 InvoiceLineItems 0 0 430 130 font "Tahoma" 8 child
  tabstrip 6725 "" 2 2 356 126
  static 7701 "NoLineItems" 8 22 50 8
  edit 6748 "" 60 20 40 12 readonly
  static 7702 "TotAmountGenInv" 108 22 70 8
  edit 6750 "" 180 20 60 12 readonly
  static 7703 "TotAmountLItems" 246 22 50 8
  edit 6737 "" 296 20 56 12 readonly
  listbox 6111 "" 8 38 344 86 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6051 "Add" 366 4 60 14 tabstop
  button 6129 "Delete" 366 20 60 14 tabstop
  button 6893 "Order" 366 36 60 14 tabstop
end

# One invoice line: the line, and the order's display on the second page.
dialog 5057 InvoiceLineExpand 0 0 430 230 font "Tahoma" 8 child
  tabstrip 6886 "" 2 2 356 226
  static 6644 "" 8 20 344 16
  static 7601 "VendorCode" 8 40 50 8
  edit 6283 "" 60 38 86 12 readonly
  static 7602 "InvoiceNum" 176 40 58 8
  edit 6509 "" 236 38 80 12 readonly
  static 7603 "ListedPrice" 8 56 50 8
  control "Custom" 6525 "" 60 54 70 12 tabstop
  static 7604 "AmountNet" 176 56 58 8
  control "Custom" 6146 "" 236 54 70 12 tabstop
  static 7605 "AmountAdded" 8 72 50 8
  control "Custom" 6088 "" 60 70 70 12 tabstop
  static 7606 "AmountTotal" 176 72 58 8
  control "Custom" 6006 "" 236 70 70 12 tabstop
  static 7607 "TotalVat" 8 88 50 8
  edit 6100 "" 60 86 70 12 readonly
  static 7608 "AmountLocal" 176 88 58 8
  edit 6139 "" 236 86 70 12 readonly
  static 7615 "VatCode" 8 104 50 8
  edit 6208 "" 60 102 40 12 uppercase tabstop
  static 7614 "VatPercent" 8 104 50 8
  control "Custom" 6134 "" 60 102 40 12 tabstop
  static 7609 "VatAmount" 176 104 58 8
  control "Custom" 6135 "" 236 102 70 12 tabstop
  check 6364 "IncludeVat" 308 104 50 10 tabstop
  static 6066 "NoUnits" 8 120 50 8
  edit 6520 "" 60 118 40 12 number tabstop
  static 7610 "ObjectCode" 176 120 58 8
  edit 6207 "" 236 118 40 12 uppercase tabstop
  radio 6359 "Debit" 304 118 50 10 group tabstop
  radio 6354 "Credit" 304 130 50 10
  static 7611 "Note" 8 136 50 8
  edit 6307 "" 60 134 238 12 autohscroll tabstop
  check 6339 "CheckSubsDate" 8 152 90 10 tabstop
  static 6460 "SubsDateFrom" 104 152 40 8
  edit 6374 "" 146 150 60 12 tabstop
  static 6235 "SubsDateTo" 214 152 30 8
  edit 6375 "" 246 150 60 12 tabstop
  check 6337 "CompleteInvoice" 8 166 110 10 tabstop
  check 7376 "ReleaseEncum" 176 166 116 10 tabstop
  static 6189 "Type" 8 182 50 8
  edit 6511 "" 60 180 30 12 uppercase tabstop
  static 6183 "Status" 100 182 30 8
  edit 6501 "" 132 180 30 12 uppercase tabstop
  static 7612 "Currency" 176 182 58 8
  edit 6515 "" 236 180 30 12 uppercase tabstop
  static 6199 "InvoiceDate" 8 198 50 8
  edit 6363 "" 60 196 60 12 tabstop
  static 6161 "RecDate" 124 198 40 8
  edit 6369 "" 166 196 60 12 tabstop
  static 6168 "ShipDate" 230 198 40 8
  edit 6373 "" 272 196 60 12 tabstop
  static 6435 "ApprovalDep" 8 214 50 8
  edit 6558 "" 60 212 110 12 uppercase tabstop
  html 6892 "" 8 20 344 204
  defbutton 1 "Update" 366 4 60 14 tabstop
  button 6040 "Refresh" 366 20 60 14 tabstop
  button 6171 "Budget" 366 36 60 14 tabstop
  button 2 "Cancel" 366 52 60 14 tabstop
end

# The invoice lines of an order.
dialog 5071 OrderInvoiceLines 0 0 430 130 font "Tahoma" 8 child
  tabstrip 6722 "" 2 2 356 126
  static 6566 "SortType" 8 22 50 8
  combo 6564 "" 60 20 120 80 dropdownlist vscroll tabstop
  listbox 6894 "" 8 38 344 86 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6895 "New" 366 4 60 14 tabstop
  button 6896 "GeneralInvoice" 366 20 60 14 tabstop
end

# The claims of an order.
dialog 5045 OrderClaimList 0 0 430 120 font "Tahoma" 8 child
  tabstrip 6724 "" 2 2 356 116
  listbox 6457 "" 8 20 344 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6185 "New" 366 4 60 14 tabstop
  button 6203 "Delete" 366 20 60 14 tabstop
end

# One claim.
dialog 5046 OrderClaimExpand 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6881 "" 2 2 356 146
  static 7801 "ClaimDate" 8 22 60 8
  edit 6568 "" 70 20 70 12 tabstop
  static 7802 "ClaimText" 8 38 60 8
  edit 6877 "" 70 36 280 12 autohscroll tabstop
  static 7803 "ReplyDate" 8 54 60 8
  edit 6867 "" 70 52 70 12 tabstop
  static 7804 "ReplyText" 8 70 60 8
  edit 6562 "" 70 68 266 12 autohscroll tabstop
  group 6467 "PrintSave" 8 86 160 56
  check 6569 "SendClaim" 14 98 150 10 tabstop
  static 7805 "Format" 14 114 40 8
  edit 6565 "" 56 112 30 12 tabstop
  group 6478 "SaveInfo" 174 86 176 56
  check 6567 "UpdateEDA" 180 98 166 10 tabstop
  static 7806 "ExpectedArrival" 180 114 60 8
  edit 6871 "" 242 112 70 12 tabstop
  defbutton 1 "Modify" 366 4 60 14 tabstop
  button 2 "Cancel" 366 20 60 14 tabstop
end
