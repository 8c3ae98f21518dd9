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
