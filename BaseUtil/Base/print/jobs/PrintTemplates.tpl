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

# The print history: folder tree, file list, the chosen file's first lines and the
# print set-up form, with the buttons on the right.
dialog 3037 PrintHistory 0 0 376 214 caption "Print History" font "Tahoma" 8 sysmenu thickframe
  tree 6571 "" 5 5 110 204 hasbuttons haslines linesatroot showselalways
  reportlist 6572 "" 120 5 196 76 showselalways
  edit 6573 "" 120 85 196 60 multiline readonly vscroll autohscroll
  static 6562 "PrintConfig" 120 151 72 10
  combo 6561 "" 194 149 122 80 dropdownlist
  static 6565 "PrintSetup" 120 166 72 10
  combo 6566 "" 194 164 122 40 dropdownlist
  static 6563 "SetupType" 120 181 72 10
  combo 6564 "" 194 179 122 60 dropdownlist
  static 6568 "MailAddress" 120 196 72 10
  edit 6567 "" 194 194 122 12 autohscroll
  defbutton 1 "Go" 321 5 50 14
  button 6570 "Refresh" 321 23 50 14
  button 6809 "XSLCreator" 321 41 50 14
  button 6937 "Delete" 321 59 50 14
  button 2 "Cancel" 321 177 50 14
  button 9 "Help" 321 195 50 14
end
