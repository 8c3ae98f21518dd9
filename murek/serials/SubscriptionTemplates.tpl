# Subscription copies, routing lists, serial claims and the budget transaction and vendor
# arrival dialogs.

# The subscription copies of a title or an order.
dialog 5072 SubscrList 0 0 460 130 font "Tahoma" 8 child
  tabstrip 6735 "" 2 2 386 126
  listbox 6696 "" 8 20 374 86 tabstop vscroll notify ownerdrawvariable hasstrings
  static 7018 "SortType" 8 112 60 8
  combo 7019 "" 204 110 178 80 dropdownlist vscroll tabstop
  button 6898 "Add" 394 4 62 14 tabstop
  button 6899 "Duplicate" 394 20 62 14 tabstop
  button 6900 "Delete" 394 36 62 14 tabstop
  button 6314 "Print" 394 52 62 14 tabstop
  button 7041 "OpenAll" 394 68 62 14 tabstop
end

# The description of the current subscription copy.
dialog 4053 Subscription 0 0 460 160 font "Tahoma" 8 child
  tabstrip 6002 "" 2 2 456 156
  html 6991 "" 8 20 444 132
end

# One subscription copy: description (0), copy (1), copy continued (2), holdings (3).
dialog 5036 SubscrListExpand 0 0 460 170 font "Tahoma" 8 child
  tabstrip 6897 "" 2 2 386 166
  html 6901 "" 8 20 374 142
  static 7200 "SubLibrary" 8 22 56 8
  edit 6198 "" 66 20 44 12 uppercase tabstop
  static 7201 "FromDate" 8 36 56 8
  edit 6600 "" 66 34 70 12 tabstop
  static 7202 "ToDate" 8 50 56 8
  edit 6090 "" 66 48 70 12 tabstop
  static 7203 "ItemStatus" 8 64 56 8
  edit 6115 "" 66 62 30 12 uppercase tabstop
  static 7204 "Collection" 8 78 56 8
  edit 6097 "" 66 76 44 12 uppercase tabstop
  static 7205 "LocationType" 8 92 56 8
  edit 6543 "" 66 90 20 12 uppercase tabstop
  check 6777 "TempLocation" 92 90 90 12 tabstop
  static 7206 "Location" 8 106 56 8
  edit 6155 "" 66 104 100 12 autohscroll tabstop
  bitmapbutton 6473 "" 168 104 12 12 tabstop
  static 7207 "SecondLocType" 8 120 56 8
  edit 6442 "" 66 118 20 12 uppercase tabstop
  static 7208 "SecondLocation" 8 134 56 8
  edit 6493 "" 66 132 100 12 autohscroll tabstop
  bitmapbutton 6480 "" 168 132 12 12 tabstop
  static 7209 "Vendor" 196 22 70 8
  edit 6476 "" 268 20 96 12 uppercase tabstop
  bitmapbutton 6472 "" 366 20 12 12 tabstop
  static 7210 "OrderNumber" 196 36 70 8
  edit 6483 "" 268 34 110 12 autohscroll tabstop
  static 7211 "VendorOrderNo" 196 50 70 8
  edit 6485 "" 268 48 110 12 autohscroll tabstop
  static 7212 "DeliveryType" 196 64 70 8
  edit 6489 "" 268 62 30 12 uppercase tabstop
  static 7213 "HolLink" 196 78 70 8
  edit 6021 "" 268 76 60 12 number tabstop
  static 7214 "Id" 8 22 56 8
  edit 6766 "" 66 20 70 12 autohscroll tabstop
  bitmapbutton 6479 "" 138 20 12 12 tabstop
  check 6506 "DirectDelivery" 8 36 100 12 tabstop
  check 6702 "Label" 110 36 70 12 tabstop
  group 6854 "Claims" 8 50 172 24
  radio 6824 "Yes" 14 60 40 10 group tabstop
  radio 6545 "No" 64 60 40 10
  radio 6706 "Irregular" 114 60 60 10
  static 7215 "Claim1" 8 80 60 8
  edit 6065 "" 70 78 24 12 number tabstop
  static 7216 "Claim2" 96 80 30 8
  edit 6727 "" 128 78 24 12 number tabstop
  static 7217 "Claim3" 8 94 60 8
  edit 6502 "" 70 92 24 12 number tabstop
  static 7218 "Claim4" 96 94 30 8
  edit 6504 "" 128 92 24 12 number tabstop
  static 7219 "DiscardType" 8 108 60 8
  edit 6597 "" 70 106 30 12 uppercase tabstop
  static 7220 "Note" 196 22 70 8
  edit 6778 "" 268 20 110 12 autohscroll tabstop
  static 7221 "CheckInNote" 196 36 70 8
  edit 6500 "" 268 34 110 36 multiline autovscroll tabstop
  static 7222 "Statistic" 196 78 70 8
  edit 6044 "" 268 76 60 12 autohscroll tabstop
  bitmapbutton 6745 "" 330 76 12 12 tabstop
  static 7223 "CopyId" 196 92 70 8
  edit 6550 "" 268 90 40 12 autohscroll tabstop
  static 7224 "DepositoryId" 196 106 70 8
  edit 6552 "" 268 104 40 12 uppercase tabstop
  listbox 7020 "" 8 20 374 142 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6030 "EditHol" 394 4 62 14 tabstop
  button 6022 "NewHol" 394 20 62 14 tabstop
  button 6043 "LinkHol" 394 36 62 14 tabstop
  button 6003 "UnLinkHol" 394 52 62 14 tabstop
  defbutton 1 "Update" 394 84 62 14 tabstop
  button 6712 "CreateNew" 394 100 62 14 tabstop
  button 6720 "Default" 394 116 62 14 tabstop
  button 6508 "Refresh" 394 132 62 14 tabstop
  button 2 "Cancel" 394 148 62 14 tabstop
end

# The serial claims of an issue or of a subscription copy.
dialog 5039 SerialClaimList 0 0 460 130 font "Tahoma" 8 child
  tabstrip 6617 "" 2 2 386 126
  listbox 6906 "" 8 20 374 86 tabstop vscroll notify ownerdrawvariable hasstrings
  static 7039 "SortType" 8 112 60 8
  combo 7040 "" 204 110 178 80 dropdownlist vscroll tabstop
  button 6902 "Delete" 394 4 62 14 tabstop
  button 6907 "New" 394 20 62 14 tabstop
  button 2 "Cancel" 394 112 62 14 tabstop
end

# One serial claim.
dialog 5038 SerialClaimExpand 0 0 460 130 font "Tahoma" 8 child
  tabstrip 6618 "" 2 2 386 126
  static 6908 "ClaimText" 8 22 60 8
  edit 6912 "" 70 20 300 12 autohscroll tabstop
  static 6909 "ClaimDate" 8 38 60 8
  edit 6905 "" 70 36 60 12 tabstop
  static 6910 "ReplyText" 8 54 60 8
  edit 6570 "" 70 52 300 12 autohscroll tabstop
  static 6920 "ReplyDate" 8 70 60 8
  edit 6917 "" 70 68 60 12 tabstop
  static 6911 "Eda" 8 86 60 8
  edit 6915 "" 70 84 60 12 tabstop
  static 6919 "Format" 8 102 60 8
  edit 6918 "" 70 100 30 12 uppercase tabstop
  defbutton 6573 "Update" 394 4 62 14 tabstop
  button 2 "Cancel" 394 20 62 14 tabstop
end

# A transaction on a budget.
dialog 5121 TransactionAllocate 0 0 300 150 caption "Budget transaction" font "Tahoma" 8 sysmenu
  static 6833 "Date" 8 10 60 8
  edit 6834 "" 70 8 60 12 tabstop
  group 6764 "" 140 2 150 22
  radio 6835 "Initial" 146 10 60 10 group tabstop
  radio 6836 "Regular" 210 10 60 10
  static 6837 "Currency" 8 28 60 8
  edit 6828 "" 70 26 40 12 uppercase tabstop
  static 6830 "CurrencyDate" 8 46 60 8
  edit 6829 "" 70 44 60 12 tabstop
  static 6771 "Amount" 8 64 60 8
  control "Custom" 6765 "" 70 62 80 12 tabstop
  group 6767 "" 160 54 130 22
  radio 6831 "Debit" 166 62 50 10 group tabstop
  radio 6832 "Credit" 226 62 50 10
  static 6772 "Note" 8 82 60 8
  edit 6769 "" 70 80 220 12 autohscroll tabstop
  static 6334 "" 8 100 282 10
  defbutton 1 "OK" 124 128 50 14 tabstop
  button 2 "Cancel" 180 128 50 14 tabstop
  button 9 "Help" 236 128 50 14 tabstop
end

# The arrived items of a vendor during group check-in.
dialog 5125 VendorArrival 0 0 260 110 caption "Vendor arrival" font "Tahoma" 8 sysmenu
  static 6637 "Vendor" 8 10 70 8
  edit 6636 "" 80 8 172 12 readonly
  static 6635 "Sublib" 8 26 70 8
  edit 6634 "" 80 24 172 12 readonly
  static 6633 "ExpectedItems" 8 42 70 8
  edit 6632 "" 80 40 30 12 readonly
  static 6630 "ArrivedItems" 8 58 70 8
  edit 6631 "" 80 56 30 12 number tabstop
  defbutton 1 "Ok" 90 88 50 14 tabstop
  button 2 "Cancel" 146 88 50 14 tabstop
  button 9 "Help" 202 88 50 14 tabstop
end

# The routing lists of a title.
dialog 5090 RoutList 0 0 460 130 font "Tahoma" 8 child
  tabstrip 6732 "" 2 2 386 126
  listbox 6980 "" 8 20 374 102 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6913 "Add" 394 4 62 14 tabstop
  button 6914 "Duplicate" 394 20 62 14 tabstop
  button 6572 "Delete" 394 36 62 14 tabstop
  button 6916 "Print" 394 52 62 14 tabstop
end

# The routing lists of a subscription copy, in routing order.
dialog 5041 RoutListSubscription 0 0 460 130 font "Tahoma" 8 child
  tabstrip 6620 "" 2 2 370 126
  listbox 7042 "" 8 20 358 102 tabstop vscroll notify ownerdrawvariable hasstrings
  bitmapbutton 7047 "" 376 40 14 14 tabstop
  bitmapbutton 7048 "" 376 58 14 14 tabstop
  button 7043 "Add" 394 4 62 14 tabstop
  button 7044 "Duplicate" 394 20 62 14 tabstop
  button 7045 "Delete" 394 36 62 14 tabstop
  button 7046 "Print" 394 52 62 14 tabstop
  button 7049 "Apply" 394 68 62 14 tabstop
end

# One routing list: its header (0) and its members in routing order (1).
dialog 5040 RoutListExpand 0 0 460 150 font "Tahoma" 8 child
  tabstrip 6981 "" 2 2 386 146
  static 7300 "CopySequence" 8 22 60 8
  edit 7008 "" 70 20 40 12 number tabstop
  static 7301 "Id" 8 38 60 8
  edit 7009 "" 70 36 80 12 autohscroll tabstop
  bitmapbutton 7010 "" 152 36 12 12 tabstop
  check 7015 "Add" 170 36 80 12 tabstop
  static 7302 "Budget" 8 54 60 8
  edit 7016 "" 70 52 160 12 autohscroll tabstop
  bitmapbutton 7368 "" 232 52 12 12 tabstop
  check 7363 "Loan" 8 70 60 12 tabstop
  static 7303 "LoanDays" 100 72 50 8
  edit 7012 "" 152 70 24 12 number tabstop
  static 7304 "Status" 8 88 60 8
  edit 7369 "" 70 86 30 12 uppercase tabstop
  static 7305 "Note" 8 104 60 8
  edit 7014 "" 70 102 300 12 autohscroll tabstop
  defbutton 1 "Update" 394 4 62 14 tabstop
  button 2 "Cancel" 394 20 62 14 tabstop
  listbox 7000 "" 8 20 358 124 tabstop vscroll notify ownerdrawvariable hasstrings
  bitmapbutton 7021 "" 370 40 14 14 tabstop
  bitmapbutton 7022 "" 370 58 14 14 tabstop
  button 7023 "New" 394 4 62 14 tabstop
  button 7024 "Delete" 394 20 62 14 tabstop
  button 7026 "Modify" 394 36 62 14 tabstop
  button 7025 "Apply" 394 52 62 14 tabstop
  button 7374 "Push" 394 68 62 14 tabstop
end

# A new member of a routing list.
dialog 5005 RoutMemberAdd 0 0 240 90 caption "Routing list member" font "Tahoma" 8 sysmenu
  static 6047 "Id" 8 10 50 8
  edit 6055 "" 60 8 100 12 autohscroll tabstop
  bitmapbutton 6246 "" 162 8 12 12 tabstop
  static 6063 "Group" 8 28 50 8
  edit 6064 "" 60 26 30 12 number tabstop
  static 6334 "" 8 46 224 10
  defbutton 6104 "Update" 68 68 50 14 tabstop
  button 2 "Cancel" 124 68 50 14 tabstop
  button 9 "Help" 180 68 50 14 tabstop
end

# A member's group.
dialog 5010 RoutMemberEdit 0 0 240 90 caption "Routing list member" font "Tahoma" 8 sysmenu
  static 6217 "Id" 8 10 50 8
  edit 6459 "" 60 8 100 12 readonly
  static 6216 "Group" 8 28 50 8
  edit 6167 "" 60 26 30 12 number tabstop
  static 6334 "" 8 46 224 10
  defbutton 6239 "Update" 68 68 50 14 tabstop
  button 2 "Close" 124 68 50 14 tabstop
  button 9 "Help" 180 68 50 14 tabstop
end
