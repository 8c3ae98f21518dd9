# The record editor's find dialog (find only) and find and replace dialog; modeless.
dialog 4970 RecordFindDlg 0 0 260 80 caption "Find" font "Tahoma" 8 sysmenu
  static 6100 "FindWhat" 7 9 58 8
  edit 6101 "" 68 7 114 12 autohscroll tabstop
  check 6104 "MatchCase" 7 30 110 10 tabstop
  check 6105 "WholeWord" 7 44 110 10 tabstop
  group 6108 "Direction" 122 26 58 42
  radio 6106 "Up" 128 38 48 10 group tabstop
  radio 6107 "Down" 128 52 48 10
  defbutton 1 "FindNext" 190 7 62 14
  button 2 "Cancel" 190 25 62 14
end

dialog 4971 RecordReplaceDlg 0 0 260 100 caption "Replace" font "Tahoma" 8 sysmenu
  static 6100 "FindWhat" 7 9 58 8
  edit 6101 "" 68 7 114 12 autohscroll tabstop
  static 6102 "ReplaceWith" 7 27 58 8
  edit 6103 "" 68 25 114 12 autohscroll tabstop
  check 6104 "MatchCase" 7 50 110 10 tabstop
  check 6105 "WholeWord" 7 64 110 10 tabstop
  defbutton 1 "FindNext" 190 7 62 14
  button 6110 "Replace" 190 25 62 14
  button 6111 "ReplaceAll" 190 43 62 14
  button 2 "Cancel" 190 61 62 14
end

# The preview of the issues a caption-and-pattern field predicts; modal, resizable.
dialog 5020 RecordPreview 0 0 464 196 caption "RecordPreview" font "MS Sans Serif" 8 sysmenu thickframe
  listbox 6196 "" 4 4 398 188 border vscroll notify ownerdrawfixed hasstrings tabstop
  static 98 "" 406 4 1 188 sunken
  defbutton 2 "Close" 410 4 50 14
  button 9 "Help" 410 22 50 14
end
