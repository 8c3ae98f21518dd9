# The progress dialog of a file transfer. Its texts come from window.dat under "Ftp".
dialog 3031 Ftp 0 0 262 132 caption "File Transfer"
  static 6341 "Source:" 7 9 84 8
  edit 6229 "" 94 7 161 12 readonly autohscroll notabstop
  static 6342 "Target:" 7 25 84 8
  edit 6231 "" 94 23 161 12 readonly autohscroll notabstop
  static 6343 "Transfer type:" 7 41 84 8
  edit 6247 "" 94 39 70 12 readonly notabstop
  static 6344 "File size:" 7 57 84 8
  edit 6260 "" 94 55 70 12 readonly notabstop
  static 6345 "Bytes transferred:" 7 73 84 8
  edit 6261 "" 94 71 70 12 readonly notabstop
  static 6209 "" 7 91 248 10 hidden
  button 2 "Cancel" 145 110 50 14 tabstop
  button 9 "Help" 205 110 50 14 tabstop
end
