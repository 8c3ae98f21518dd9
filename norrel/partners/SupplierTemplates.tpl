# The supplier and copyright dialogs of a borrowing request.

dialog 5061 CopyrightDlg 0 0 400 262 caption "Copyright" font "Tahoma" 8 sysmenu
  html 6327 "" 7 7 386 120
  group 6328 "UpdateStatus" 7 132 250 100
  static 6317 "ChangeStatus" 14 146 70 10
  combo 6318 "" 86 144 110 120 dropdownlist vscroll tabstop
  button 6319 "Recalculate" 200 144 52 14 tabstop
  static 6430 "Note" 14 164 70 10
  edit 6431 "" 86 162 166 64 tabstop multiline vscroll wantreturn
  group 6320 "Payment" 263 132 130 100
  static 6425 "ApprovalNum" 270 146 116 10
  edit 6428 "" 270 158 116 12 tabstop autohscroll
  static 6424 "PayStatus" 270 176 116 10
  combo 6321 "" 270 188 116 120 dropdownlist vscroll tabstop
  defbutton 1 "OK" 229 242 52 14 tabstop
  button 2 "Cancel" 285 242 52 14 tabstop
  button 9 "Help" 341 242 52 14 tabstop
end

dialog 5024 AddSupplierDlg 0 0 360 182 caption "AddSupplier" font "Tahoma" 8 sysmenu
  static 6626 "PartnerCode" 7 7 70 10
  edit 6625 "" 80 5 90 12 tabstop autohscroll
  bitmapbutton 6060 "" 172 4 16 14 tabstop
  static 6604 "PartnerCode" 7 7 70 10
  combo 6603 "" 80 5 108 120 dropdownlist vscroll tabstop
  button 6776 "GetDefault" 262 5 90 14 tabstop
  static 6607 "AvSupDays" 7 24 70 10
  edit 6606 "" 80 22 30 12 tabstop number
  static 6615 "ExpiryDate" 190 24 70 10
  edit 6614 "" 262 22 30 12 tabstop number
  static 6612 "DelDelay" 7 39 70 10
  edit 6611 "" 80 37 30 12 tabstop number
  static 6609 "LocalPrice" 190 39 70 10
  edit 6062 "" 262 37 60 12 tabstop
  static 6619 "Shelving" 7 54 70 10
  edit 6618 "" 80 52 100 12 tabstop autohscroll
  static 6613 "RefNumber" 190 54 70 10
  edit 6620 "" 262 52 90 12 tabstop autohscroll
  static 6706 "LetterFormat" 7 69 70 10
  edit 6705 "" 80 67 40 12 tabstop
  static 6627 "CustomerID" 190 69 70 10
  combo 6623 "" 262 67 90 120 dropdownlist vscroll tabstop
  check 6022 "CopyRightAgr" 7 84 170 10 tabstop
  check 6024 "CopyRightBlock" 190 84 160 10 tabstop
  static 6617 "Note" 7 99 70 10
  edit 6616 "" 80 97 258 12 tabstop autohscroll
  static 6063 "Keywords1" 7 114 70 10
  edit 6621 "" 80 112 240 12 tabstop autohscroll
  bitmapbutton 6057 "" 336 111 16 14 tabstop
  static 6059 "Keywords2" 7 129 70 10
  edit 6622 "" 80 127 240 12 tabstop autohscroll
  bitmapbutton 6058 "" 336 126 16 14 tabstop
  static 6775 "" 7 148 345 10
  defbutton 1 "OK" 190 162 52 14 tabstop
  button 2 "Cancel" 245 162 52 14 tabstop
  button 9 "Help" 300 162 52 14 tabstop
end

dialog 5080 ModifySupplierDlg 0 0 360 280 caption "ModifySupplier" font "Tahoma" 8 sysmenu thickframe
  static 6604 "PartnerCode" 7 7 70 10
  combo 6603 "" 80 5 108 120 dropdownlist vscroll tabstop
  static 6607 "AvSupDays" 7 24 70 10
  edit 6606 "" 80 22 30 12 tabstop number
  static 6615 "ExpiryDate" 190 24 70 10
  edit 6614 "" 262 22 30 12 tabstop number
  static 6612 "DelDelay" 7 39 70 10
  edit 6611 "" 80 37 30 12 tabstop number
  static 6609 "LocalPrice" 190 39 70 10
  edit 6062 "" 262 37 60 12 tabstop
  static 6619 "Shelving" 7 54 70 10
  edit 6618 "" 80 52 100 12 tabstop autohscroll
  static 6613 "RefNumber" 190 54 70 10
  edit 6620 "" 262 52 90 12 tabstop autohscroll
  static 6706 "LetterFormat" 7 69 70 10
  edit 6705 "" 80 67 40 12 tabstop
  static 6627 "CustomerID" 190 69 70 10
  combo 6623 "" 262 67 90 120 dropdownlist vscroll tabstop
  check 6022 "CopyRightAgr" 7 84 170 10 tabstop
  check 6024 "CopyRightBlock" 190 84 160 10 tabstop
  static 6617 "Note" 7 99 70 10
  edit 6616 "" 80 97 258 12 tabstop autohscroll
  static 6063 "Keywords1" 7 114 70 10
  edit 6621 "" 80 112 240 12 tabstop autohscroll
  bitmapbutton 6057 "" 336 111 16 14 tabstop
  static 6059 "Keywords2" 7 129 70 10
  edit 6622 "" 80 127 240 12 tabstop autohscroll
  bitmapbutton 6058 "" 336 126 16 14 tabstop
  static 6628 "PelvoNote" 7 144 70 10
  edit 6624 "" 80 142 258 12 tabstop autohscroll
  static 100 "" 7 157 345 1 sunken
  html 6584 "" 7 160 345 80
  static 98 "" 7 243 345 1 sunken
  button 6014 "Resend" 7 246 60 14 tabstop
  defbutton 1 "OK" 190 246 52 14 tabstop
  button 2 "Cancel" 245 246 52 14 tabstop
  button 9 "Help" 300 246 52 14 tabstop
  static 6775 "" 7 264 345 10
end

# The keywords of a "BL" supplier, several picked at once.
dialog 5095 KeywordsDlg 0 0 180 180 caption "Keywords" font "Tahoma" 8 sysmenu
  listbox 6124 "" 7 7 166 140 border tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  static 98 "" 7 152 166 1 sunken
  defbutton 1 "OK" 65 160 52 14 tabstop
  button 2 "Cancel" 121 160 52 14 tabstop
end
