# The one-field prompts: a label, one edit, OK, Cancel and Help.
dialog 3046 PromptDlg 0 0 200 62 caption "Prompt" font "Tahoma" 8 sysmenu
  static 6342 "Prompt" 7 9 186 8
  edit 6036 "" 7 20 186 12 uppercase autohscroll
  defbutton 1 "OK" 35 42 50 14
  button 2 "Cancel" 90 42 50 14
  button 9 "Help" 145 42 50 14
  static 98 "" 196 58 2 2
end

# Two texts, each with its label; a field may be shown read-only.
dialog 3042 TwoFieldPromptDlg 0 0 200 84 caption "Prompt" font "Tahoma" 8 sysmenu
  static 6340 "First" 7 9 186 8
  edit 6378 "" 7 20 186 12 uppercase autohscroll
  static 6341 "Second" 7 37 186 8
  edit 6379 "" 7 48 186 12 uppercase autohscroll
  defbutton 1 "OK" 35 66 50 14
  button 2 "Cancel" 90 66 50 14
  button 9 "Help" 145 66 50 14
  static 98 "" 196 80 2 2
end

# One text in a return edit: Enter in the field confirms.
dialog 3048 ReturnPromptDlg 0 0 200 62 caption "Prompt" font "Tahoma" 8 sysmenu
  static 6342 "Prompt" 7 9 186 8
  edit 6037 "" 7 20 186 12 uppercase autohscroll
  defbutton 1 "OK" 35 42 50 14
  button 2 "Cancel" 90 42 50 14
  button 9 "Help" 145 42 50 14
  static 98 "" 196 58 2 2
end

# A patron's identifier, checked with the server; the button opens the patron list.
dialog 3049 UserIdPromptDlg 0 0 200 62 caption "Patron" font "Tahoma" 8 sysmenu
  static 6340 "PatronId" 7 9 186 8
  edit 6401 "" 7 20 170 12 autohscroll
  button 6470 "" 179 19 14 14
  defbutton 1 "OK" 35 42 50 14
  button 2 "Cancel" 90 42 50 14
  button 9 "Help" 145 42 50 14
  static 98 "" 196 58 2 2
end

# A date.
dialog 3044 DatePromptDlg 0 0 200 62 caption "Date" font "Tahoma" 8 sysmenu
  static 6342 "Date" 7 9 186 8
  control "Custom" 6401 "" 7 20 80 12 tabstop
  defbutton 1 "OK" 35 42 50 14
  button 2 "Cancel" 90 42 50 14
  button 9 "Help" 145 42 50 14
  static 98 "" 196 58 2 2
end

# A date and a time of day.
dialog 3045 DateTimePromptDlg 0 0 200 62 caption "Date and Time" font "Tahoma" 8 sysmenu
  static 6342 "DateTime" 7 9 186 8
  control "Custom" 6401 "" 7 20 80 12 tabstop
  control "timepicker" 6402 "" 95 20 50 12 tabstop
  defbutton 1 "OK" 35 42 50 14
  button 2 "Cancel" 90 42 50 14
  button 9 "Help" 145 42 50 14
  static 98 "" 196 58 2 2
end

# A decimal number.
dialog 3139 FloatPromptDlg 0 0 200 62 caption "Amount" font "Tahoma" 8 sysmenu
  static 6342 "Amount" 7 9 186 8
  control "Custom" 6401 "" 7 20 90 12 tabstop
  defbutton 1 "OK" 35 42 50 14
  button 2 "Cancel" 90 42 50 14
  button 9 "Help" 145 42 50 14
  static 98 "" 196 58 2 2
end

# A text and a decimal number, each with its label.
dialog 3047 TextFloatPromptDlg 0 0 200 84 caption "Prompt" font "Tahoma" 8 sysmenu
  static 6888 "Text" 7 9 186 8
  edit 6889 "" 7 20 186 12 autohscroll
  static 6890 "Amount" 7 37 186 8
  control "Custom" 6891 "" 7 48 90 12 tabstop
  defbutton 1 "OK" 35 66 50 14
  button 2 "Cancel" 90 66 50 14
  button 9 "Help" 145 66 50 14
  static 98 "" 196 80 2 2
end
