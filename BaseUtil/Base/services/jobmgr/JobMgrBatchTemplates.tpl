# The batch log of a library: the filter across the top, the jobs below.
dialog 4089 JobMgrBatchLog 0 0 520 180 font "Tahoma" 8 child
  tabstrip 6089 "Tab1" 0 0 520 180
  static 6739 "Library" 8 22 40 10
  combo 7186 "" 50 20 110 120 dropdownlist vscroll tabstop
  static 6061 "PrintID" 166 22 50 10
  combo 6071 "" 218 20 86 120 dropdownlist vscroll tabstop
  static 6073 "Type" 8 40 40 10
  combo 6105 "" 50 38 110 120 dropdownlist vscroll tabstop
  static 6065 "Status" 166 40 50 10
  combo 6096 "" 218 38 86 120 dropdownlist vscroll tabstop
  static 6067 "DateFrom" 312 22 44 10
  edit 6099 "" 358 20 70 12 tabstop
  static 6069 "DateTo" 312 40 44 10
  edit 6102 "" 358 38 70 12 tabstop
  listbox 6832 "" 8 58 436 98 border tabstop vscroll notify ownerdrawvariable hasstrings
  static 6063 "SortBy" 286 164 50 10
  combo 6093 "" 338 162 106 100 dropdownlist vscroll tabstop
  button 6836 "ServiceForm" 452 58 62 14 tabstop
  button 6837 "ViewPrintouts" 452 76 62 14 tabstop
  defbutton 6835 "Refresh" 452 20 62 14 tabstop
end

# One job of the batch log: its log text and its output file.
dialog 4092 JobMgrBatchLogExp 0 0 520 200 font "Tahoma" 8 child
  tabstrip 6087 "Tab1" 0 0 520 200
  html 6035 "" 4 18 512 178
  html 6037 "" 4 18 512 178
end

# The jobs waiting in a library's batch queue.
dialog 4095 JobMgrBatchQueue 0 0 480 250 font "Tahoma" 8 child
  tabstrip 6092 "Tab1" 0 0 480 250
  static 6739 "Library" 8 22 40 10
  combo 7186 "" 50 20 120 120 dropdownlist vscroll tabstop
  static 6838 "" 180 22 220 10
  listbox 6831 "" 8 40 396 200 border tabstop vscroll notify ownerdrawvariable hasstrings
  button 6682 "Delete" 412 40 62 14 tabstop
  button 6683 "ChangeRunTime" 412 58 62 14 tabstop
  button 6833 "Refresh" 412 20 62 14 tabstop
end

# A new run date and hour for a waiting job.
dialog 4031 JobMgrChangeTime 0 0 220 90 caption "Run time" font "Tahoma" 8 sysmenu
  static 6840 "Entry" 7 9 50 10
  edit 6843 "" 60 7 50 12 readonly
  static 6839 "Date" 7 27 50 10
  edit 6842 "" 60 25 70 12 tabstop
  static 6841 "Hour" 7 45 50 10
  edit 6844 "" 60 43 20 12 tabstop
  static 6845 "" 7 64 150 20
  defbutton 1 "OK" 164 7 50 14 tabstop
  button 2 "Cancel" 164 25 50 14 tabstop
  button 9 "Help" 164 43 50 14 tabstop
end
