# The number asked before a server table's history or log is cleared.
dialog 5004 ClearOptions 0 0 244 54 caption "Clear Options" font "Tahoma" 8 sysmenu
  static 6240 "How" 7 2 230 13
  edit 6241 "" 7 20 63 15 tabstop number autohscroll
  defbutton 1 "OK" 7 39 50 14 tabstop
  button 2 "Cancel" 187 39 50 14 tabstop
end
