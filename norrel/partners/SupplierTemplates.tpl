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
