# The mail addressing dialog: a short letter to one address, sent at once.
dialog 3035 MailerDlg 0 0 387 219 caption "Dialog" font "Tahoma" 8 sysmenu thickframe
  group 6495 "Message" 5 5 377 191
  static 6893 "From" 10 20 50 12
  edit 6487 "" 65 20 310 12 autohscroll
  static 6485 "To" 10 35 50 12
  edit 6486 "" 65 35 310 12 autohscroll
  static 6488 "Cc" 10 50 50 12
  edit 6490 "" 65 50 310 12 autohscroll
  static 6491 "Subject" 10 65 50 12
  edit 6492 "" 65 65 310 12 autohscroll
  static 6494 "Body" 10 85 50 12
  edit 6493 "" 65 85 310 104 multiline wantreturn autovscroll vscroll
  button 9 "Help" 8 200 50 14
  defbutton 1 "Send" 168 200 50 14
  button 2 "Cancel" 329 200 50 14
end
