# Dialog templates of the print-jobs runner.

# The hidden window that prints and saves HTML files through the browser control.
dialog 3036 PrintBrowser 0 0 6 6 font "Tahoma" 8
  html 6509 "" 0 0 6 6
end

# The column chooser of a list header: one check entry per column.
dialog 3112 HeaderConfigDlg 0 0 178 137 caption "HeaderConfigDlg" font "Tahoma" 8 sysmenu thickframe
  reportlist 6798 "List1" 7 7 164 88
  check 6799 "GetDefault" 7 100 130 10
  static 98 "" 7 113 164 1 sunken
  defbutton 1 "OK" 7 118 50 14
  button 2 "Cancel" 64 118 50 14
  button 9 "Help" 121 118 50 14
end

# A printout shown before printing (Print, Close, CloseAll) or for reading (tool bar,
# address, OK, Cancel, Help).
dialog 3033 ABrowserDlg 0 0 316 198 caption "Browser" font "Tahoma" 8 sysmenu thickframe
  static 6511 "Address" 5 22 30 10
  edit 6510 "" 40 20 220 12
  button 6512 "Go" 264 19 40 14
  html 6509 "" 5 38 250 150
  static 98 "" 260 38 1 150 sunken
  defbutton 1 "OK" 264 38 47 14
  button 6792 "CloseAll" 264 56 47 14
  button 9 "Help" 264 156 47 14
  button 2 "Cancel" 264 176 47 14
end

# The print history's buttons, on the right; its folder tree, file list, preview and
# print set-up form stand in splitters that the dialog makes.
dialog 3037 PrintHistory 0 0 376 214 caption "Print History" font "Tahoma" 8 sysmenu thickframe
  defbutton 1 "Go" 321 5 50 14
  button 6570 "Refresh" 321 23 50 14
  button 6809 "XSLCreator" 321 41 50 14
  button 6937 "Delete" 321 59 50 14
  button 2 "Cancel" 321 177 50 14
  button 9 "Help" 321 195 50 14
end

# The print settings the print history's files are processed again with (a pane of
# the print history).
dialog 3038 PrintHistory 0 0 196 62 font "Tahoma" 8 child
  static 6562 "PrintConfig" 2 4 72 10
  combo 6561 "" 76 2 118 80 dropdownlist tabstop
  static 6565 "PrintSetup" 2 19 72 10
  combo 6566 "" 76 17 118 40 dropdownlist tabstop
  static 6563 "SetupType" 2 34 72 10
  combo 6564 "" 76 32 118 60 dropdownlist tabstop
  static 6568 "MailAddress" 2 49 72 10
  edit 6567 "" 76 47 118 12 autohscroll tabstop
end
