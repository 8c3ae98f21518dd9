# The tables navigator: the library tree and the file list are made by the window; the
# column of buttons stands at the right edge.
dialog 5013 Navigator 0 0 460 230 font "Tahoma" 8 child
  button 6212 "Get" 400 7 54 14 tabstop
  defbutton 1 "CheckOut" 400 25 54 14 tabstop
  button 6216 "Refresh" 400 43 54 14 tabstop
  button 6150 "CheckIn" 400 61 54 14 tabstop
  button 6151 "Edit" 400 79 54 14 tabstop
  button 34041 "CheckAll" 400 97 54 14 tabstop
  button 6174 "Print" 400 115 54 14 tabstop
  button 6213 "Find" 400 133 54 14 tabstop
  button 2 "Cancel" 400 191 54 14 tabstop
  button 9 "Help" 400 209 54 14 tabstop
end

# The versions or the log of one server table; the window places its controls.
dialog 5015 ShowHistoryDlg 0 0 330 200 caption "History" font "Tahoma" 8 sysmenu thickframe
  static 6235 "" 7 7 250 10
  reportlist 6104 "" 7 20 250 150 border tabstop
  button 2 "Cancel" 270 7 54 14 tabstop
  button 1 "Report" 270 25 54 14 tabstop
  button 6239 "Clear" 270 43 54 14 tabstop
  button 6242 "Get" 270 61 54 14 tabstop
  button 6000 "Restore" 270 79 54 14 tabstop
  button 6243 "View" 270 97 54 14 tabstop
  button 6244 "Dif" 270 115 54 14 tabstop
  button 9 "Help" 270 133 54 14 tabstop
  edit 6269 "" 7 175 316 20 multiline readonly
end

# The period and the user of a history or log view.
dialog 5016 HistoryOptDlg 0 0 200 64 caption "History Options" font "Tahoma" 8 sysmenu
  static 6229 "From" 7 9 40 10
  edit 6232 "" 50 7 80 13 tabstop autohscroll
  static 6230 "To" 7 27 40 10
  edit 6233 "" 50 25 80 13 tabstop autohscroll
  static 6231 "User" 7 45 40 10
  edit 6234 "" 50 43 80 13 tabstop autohscroll
  defbutton 1 "OK" 140 7 54 14 tabstop
  button 2 "Cancel" 140 25 54 14 tabstop
  button 9 "Help" 140 43 54 14 tabstop
end

# Where the report of a history or log view goes.
dialog 5017 HistoryReportDlg 0 0 170 70 caption "History Report" font "Tahoma" 8 sysmenu
  group 6230 "ReportTo" 7 3 96 60
  radio 6236 "Printer" 14 16 80 10 group tabstop
  radio 6237 "File" 14 30 80 10
  radio 6238 "Clipboard" 14 44 80 10
  defbutton 1 "OK" 110 7 54 14 tabstop
  button 2 "Cancel" 110 25 54 14 tabstop
end
