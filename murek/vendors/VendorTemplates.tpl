# The vendors page of the administration tab and the public-catalogue requests of the
# order index tab.

# The vendors found by a search mode and the filter, with the order-unit records of the
# selected vendor below them.
dialog 5031 Vendors 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6888 "" 2 2 356 146
  group 6714 "Filter" 8 18 344 56
  static 6852 "Sort" 14 30 46 8
  combo 6851 "" 62 28 74 80 dropdownlist vscroll tabstop
  edit 6559 "" 140 28 150 12 autohscroll tabstop
  button 6853 "Go" 296 27 50 14 tabstop
  static 6856 "Sublib" 14 46 46 8
  edit 6857 "" 62 44 40 12 uppercase tabstop
  static 6858 "Currency" 14 60 46 8
  edit 6859 "" 62 58 40 12 uppercase tabstop
  reportlist 6861 "" 140 42 150 30 border showselalways noheader tabstop
  button 6855 "Clear" 296 43 50 14 tabstop
  listbox 6850 "" 8 78 344 36 tabstop vscroll notify ownerdrawvariable hasstrings
  listbox 6860 "" 8 118 288 24 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6825 "Sublibadd" 300 117 52 12 tabstop
  button 6554 "Sublibdelete" 300 130 52 12 tabstop
  button 6622 "New" 366 4 60 14 tabstop
  button 6619 "Duplicate" 366 20 60 14 tabstop
  button 6466 "Delete" 366 36 60 14 tabstop
  button 6863 "Address" 366 52 60 14 tabstop
end

# One vendor or order-unit record on four screens: the vendor, terms and letters,
# contacts and deliveries, the order units it serves. The screens share the area under
# the tabs.
dialog 5033 VendorsExpand 0 0 442 164 font "Tahoma" 8 child
  tabstrip 6864 "" 2 2 372 160
  static 7101 "VendorCode" 8 22 60 8
  edit 6261 "" 70 20 100 12 uppercase autohscroll tabstop
  static 7102 "VendorName" 172 22 60 8
  edit 6084 "" 234 20 132 12 autohscroll tabstop
  static 7103 "AddVendorCode" 8 36 60 8
  edit 6361 "" 70 34 100 12 uppercase autohscroll tabstop
  static 7104 "VendorStatus" 172 36 60 8
  edit 6172 "" 234 34 32 12 uppercase tabstop
  static 7105 "VendorConLng" 272 36 48 8
  edit 6059 "" 322 34 44 12 uppercase tabstop
  static 7106 "VendorEdiCode" 8 50 60 8
  edit 6032 "" 70 48 100 12 autohscroll tabstop
  static 7107 "VendorEdiCodeType" 172 50 60 8
  edit 6108 "" 234 48 32 12 uppercase tabstop
  check 6626 "EDIForOrder" 272 48 94 12 tabstop
  static 7108 "VendorCountry" 8 64 60 8
  edit 6266 "" 70 62 60 12 uppercase tabstop
  static 7109 "VendorMaterial" 172 64 60 8
  edit 6230 "" 234 62 72 12 autohscroll tabstop
  static 7110 "VendorNote" 8 78 60 8
  edit 6213 "" 70 76 296 12 autohscroll tabstop
  static 7111 "OpenDate" 8 92 60 8
  edit 6012 "" 70 90 56 12 readonly
  static 7112 "UpdateDate" 132 92 44 8
  edit 6357 "" 178 90 56 12 readonly
  static 7113 "Cataloger" 240 92 36 8
  edit 6205 "" 278 90 88 12 readonly
  static 7121 "VendorAccountM" 8 22 60 8
  edit 6347 "" 70 20 90 12 autohscroll tabstop
  static 7122 "VendorAccountS" 172 22 60 8
  edit 6263 "" 234 20 82 12 autohscroll tabstop
  static 7123 "VendorAccount" 8 36 60 8
  edit 6297 "" 70 34 296 12 autohscroll tabstop
  static 7124 "VendorCurrency1" 8 50 60 8
  edit 6355 "" 70 48 40 12 uppercase tabstop
  static 7125 "VendorCurrency2" 172 50 60 8
  edit 6265 "" 234 48 32 12 uppercase tabstop
  static 7126 "VendorCurrency3" 8 64 60 8
  edit 6356 "" 70 62 40 12 uppercase tabstop
  static 7127 "VendorCurrency4" 172 64 60 8
  edit 6267 "" 234 62 32 12 uppercase tabstop
  static 7128 "TermsSign" 8 78 60 8
  edit 6268 "" 70 76 20 12 tabstop
  static 7129 "TermsPercent" 172 78 60 8
  edit 6289 "" 234 76 42 12 tabstop
  static 7130 "DefaultOrderDel" 8 92 60 8
  edit 6699 "" 70 90 40 12 uppercase tabstop
  static 7131 "LeLetterFormat" 8 106 60 8
  edit 6705 "" 70 104 40 12 tabstop
  static 7132 "LeSendMethod" 172 106 60 8
  edit 6303 "" 234 104 52 12 uppercase tabstop
  static 7133 "LiLetterFormat" 8 120 60 8
  edit 6299 "" 70 118 40 12 tabstop
  static 7134 "LiSendMethod" 172 120 60 8
  edit 6582 "" 234 118 52 12 uppercase tabstop
  static 6306 "LocateBase" 8 134 60 8
  edit 6348 "" 70 132 100 12 tabstop
  static 7141 "VendorContact1" 8 22 60 8
  edit 6556 "" 70 20 296 12 autohscroll tabstop
  static 7142 "VendorContact2" 8 36 60 8
  edit 6242 "" 70 34 296 12 autohscroll tabstop
  static 7143 "VendorContact3" 8 50 60 8
  edit 6259 "" 70 48 296 12 autohscroll tabstop
  static 7144 "VendorContact4" 8 64 60 8
  edit 6260 "" 70 62 296 12 autohscroll tabstop
  static 7145 "VendorContact5" 8 78 60 8
  edit 6262 "" 70 76 296 12 autohscroll tabstop
  static 7146 "Delivery1" 8 94 66 8
  edit 6270 "" 8 104 40 12 uppercase tabstop
  static 7147 "Delivery2" 80 94 66 8
  edit 6742 "" 80 104 40 12 uppercase tabstop
  static 7148 "Delivery3" 152 94 66 8
  edit 6761 "" 152 104 40 12 uppercase tabstop
  static 7149 "Delivery4" 224 94 66 8
  edit 6775 "" 224 104 40 12 uppercase tabstop
  static 7150 "Delivery5" 296 94 66 8
  edit 6282 "" 296 104 40 12 uppercase tabstop
  static 7151 "Delay1" 8 120 66 8
  edit 6734 "" 8 130 30 12 number tabstop
  static 7152 "Delay2" 80 120 66 8
  edit 6753 "" 80 130 30 12 number tabstop
  static 7153 "Delay3" 152 120 66 8
  edit 6770 "" 152 130 30 12 number tabstop
  static 7154 "Delay4" 224 120 66 8
  edit 6781 "" 224 130 30 12 number tabstop
  static 7155 "Delay5" 296 120 66 8
  edit 6695 "" 296 130 30 12 number tabstop
  static 7156 "MailAttachment" 8 148 60 8
  edit 6645 "" 70 146 50 12 uppercase tabstop
  reportlist 6868 "" 8 20 358 138 border showselalways noheader tabstop
  button 6865 "Update" 380 4 56 14 tabstop
  button 6869 "SubLib" 380 4 56 14 tabstop
  button 2 "Cancel" 380 20 56 14 tabstop
end

# The readers' requests of a public-catalogue index, filtered, several lines at a time.
dialog 5124 OPACRequestList 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6001 "" 2 2 356 146
  static 7004 "Index" 8 22 56 8
  edit 7011 "" 66 20 40 12 uppercase tabstop
  static 7005 "StartPoint" 112 22 30 8
  edit 6999 "" 144 20 140 12 autohscroll tabstop
  check 7027 "Exact" 290 21 60 10 tabstop
  static 7006 "SubLibrary" 8 38 56 8
  edit 7010 "" 66 36 40 12 uppercase tabstop
  static 7007 "OrderGroup" 112 38 30 8
  edit 7013 "" 144 36 56 12 uppercase tabstop
  static 7367 "FromOrderDate" 8 54 56 8
  edit 7372 "" 66 52 70 12 tabstop
  static 7371 "ToOrderDate" 142 54 16 8
  edit 7373 "" 160 52 70 12 tabstop
  listbox 7000 "" 8 68 344 74 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 7003 "Filter" 366 4 60 14 tabstop
  button 7017 "ClearFilter" 366 20 60 14 tabstop
  button 7034 "Print" 366 36 60 14 tabstop
  defbutton 1 "Ok" 366 52 60 14 tabstop
  button 7312 "Approve" 366 68 60 14 tabstop
  button 7313 "CancelOrder" 366 84 60 14 tabstop
end

# The note of a cancelled request: typed or one of the library's own.
dialog 5129 AddNoteDlg 0 0 300 62 caption "Note" font "Tahoma" 8 sysmenu
  static 6412 "Note" 7 9 40 8
  combo 6408 "" 7 20 226 80 dropdown vscroll tabstop
  defbutton 1 "Ok" 243 7 50 14 tabstop
  button 2 "Cancel" 243 24 50 14 tabstop
  button 9 "Help" 243 41 50 14 tabstop
end
