# The administration client's dialogs. The Print Configuration dialog lays its controls
# out again in pixels whenever it is sized; these positions are its first layout.

# Print Configuration: applications, the profile's print.ini above, the default below.
dialog 5033 PrintConfig 0 0 520 300 caption "Print Configuration" font "Tahoma" 8 sysmenu thickframe
  static 6113 "Applications" 7 7 60 10
  listbox 6106 "" 7 20 60 100 tabstop vscroll notify
  static 6114 "" 70 7 1 286 sunken
  static 6117 "CurrentPrint.ini" 75 7 380 10
  reportlist 6109 "" 75 20 380 125 tabstop report showselalways singlesel
  static 6116 "ZandrethPrint.ini" 75 150 380 10
  reportlist 6110 "" 75 163 380 125 tabstop report showselalways singlesel
  static 6115 "" 458 7 1 286 sunken
  button 6261 "Save" 463 20 50 14 tabstop
  button 6111 "DefValue" 463 38 50 14 tabstop
  button 2 "Cancel" 463 256 50 14 tabstop
  button 9 "Help" 463 274 50 14 tabstop
end
