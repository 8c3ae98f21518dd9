# The conversion page of the Record tab: choose a file and a procedure, run it,
# list the converted files and their documents, open documents in the editor.
dialog 5016 RecordConvert 0 0 420 200 font "Tahoma" 8 child
  tabstrip 6211 "" 5 5 410 190
  group 6076 "Input" 10 22 400 50
  static 6073 "InputFile" 15 34 70 12
  edit 6078 "" 90 32 260 12 autohscroll tabstop
  button 6071 "Browse" 355 31 20 14 tabstop
  static 6075 "Procedure" 15 52 70 12
  combo 6072 "" 90 50 260 120 dropdownlist vscroll tabstop
  defbutton 1 "Convert" 355 50 50 14 tabstop
  group 6077 "Output" 10 76 400 62
  listbox 6074 "" 15 88 330 46 border tabstop vscroll notify ownerdrawvariable hasstrings
  button 6081 "Remove" 355 88 50 14 tabstop
  button 6068 "Edit" 355 106 50 14 tabstop
  listbox 6069 "" 10 142 400 48 border tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
end

# The header values and fields of one converted document.
dialog 5015 RecordConvertExpand 0 0 420 120 font "Tahoma" 8 child
  tabstrip 6215 "" 5 5 410 110
  listbox 6070 "" 10 22 400 88 border tabstop vscroll notify ownerdrawvariable hasstrings
end

# The findings of the server's check before a record is deleted.
dialog 5021 CheckDeleteErrors 0 0 330 170 caption "CheckDeleteErrors" font "Tahoma" 8 sysmenu thickframe
  listbox 6223 "" 7 7 316 130 border tabstop vscroll notify ownerdrawvariable hasstrings
  button 6001 "Hidden" 7 146 50 14 tabstop
  defbutton 1 "OK" 163 146 50 14 tabstop
  button 2 "Cancel" 218 146 50 14 tabstop
  button 9 "Help" 273 146 50 14 tabstop
end

# The CALIS upload: an invisible host of the Z39.50 client (6005).
dialog 5046 CalisUpload 0 0 120 40 caption "CALIS" font "Tahoma" 8 sysmenu
  static 6005 "" 5 5 20 20
  button 6004 "Connect" 40 5 50 14 tabstop
end
