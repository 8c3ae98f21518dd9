# The order index list, shared by the acquisitions client's order index tab and the
# order choice of both the acquisitions and the cataloguing clients.

# An order index from a start text, with its filters.
dialog 4055 IndexList 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6001 "" 2 2 356 146
  static 7002 "Title2" 8 22 44 8
  edit 7001 "" 54 20 40 12 uppercase tabstop
  static 7006 "Title" 100 22 30 8
  edit 6999 "" 132 20 150 12 autohscroll tabstop
  check 7027 "Exact" 288 21 60 10 tabstop
  static 7004 "SubLibraryFilter" 8 38 44 8
  edit 7010 "" 54 36 40 12 uppercase tabstop
  static 7005 "OrderStatusFilter" 100 38 44 8
  edit 7011 "" 146 36 30 12 uppercase tabstop
  static 7007 "OrderGroupFilter" 182 38 44 8
  edit 7013 "" 228 36 56 12 uppercase tabstop
  static 7008 "OrderTypeFilter" 290 38 30 8
  edit 7015 "" 322 36 26 12 uppercase tabstop
  static 7012 "VendorStatusFilter" 8 54 44 8
  edit 7014 "" 54 52 30 12 uppercase tabstop
  static 7018 "ArrivalStatusFilter" 100 54 44 8
  edit 7016 "" 146 52 26 12 uppercase tabstop
  static 7021 "InvoiceStatusFilter" 182 54 44 8
  edit 7020 "" 228 52 26 12 uppercase tabstop
  static 7025 "RushIndicatorFilter" 290 54 30 8
  edit 7024 "" 322 52 26 12 uppercase tabstop
  static 7009 "FromOrderDateFilter" 8 70 44 8
  edit 7022 "" 54 68 70 12 tabstop
  static 7019 "ToOrderDateFilter" 136 70 44 8
  edit 7023 "" 182 68 70 12 tabstop
  listbox 7000 "" 8 84 344 58 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7003 "Filter" 366 4 60 14 tabstop
  button 7017 "ClearFilter" 366 20 60 14 tabstop
  button 7034 "Print" 366 36 60 14 tabstop
  defbutton 1 "Ok" 366 52 60 14 tabstop
  button 2 "Cancel" 366 68 60 14 tabstop
end
