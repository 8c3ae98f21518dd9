# The text to find, with two options; the caller does the search.
dialog 4025 FindDlg 0 0 250 78 caption "Find" font "Tahoma" 8 sysmenu
  static 7202 "Find" 7 9 48 8
  edit 6794 "" 58 7 112 12 autohscroll
  group 6792 "" 7 26 163 42
  check 7204 "Case" 14 38 150 10
  check 7205 "WholeString" 14 52 150 10
  defbutton 1 "FindNext" 190 7 53 14
  button 2 "Cancel" 190 25 53 14
end

# A printout file that exists already: replace it, append to it, or cancel.
dialog 4132 SaveFileOptionsDlg 0 0 300 70 caption "Save" font "Tahoma" 8 sysmenu
  static 6054 "Msg" 7 7 286 30
  defbutton 1 "OK" 60 46 55 14
  button 6023 "Append" 122 46 55 14
  button 2 "Cancel" 184 46 55 14
end

# A form that is all tabbed browser pane, for navigation pages that show labelled texts.
dialog 4053 TabBrowserForm 0 0 300 200 font "Tahoma" 8 child
  tabstrip 6002 "" 0 0 300 200
  html 6991 "" 4 18 292 178
end

# The cross references of one heading.
dialog 4001 SearchBrwExpand 0 0 280 180 caption "References" font "Tahoma" 8 sysmenu thickframe
  listbox 6637 "" 7 7 266 140 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Jump" 7 156 55 14
  button 6048 "Catalog" 67 156 55 14
  button 2 "Close" 163 156 52 14
  button 9 "Help" 221 156 52 14
  static 98 "" 272 172 8 8
end

# The command of an outside link, to confirm or change before the program starts.
dialog 4015 RunDlg 0 0 300 74 caption "Run" font "Tahoma" 8 sysmenu
  static 6704 "CommandLine" 7 7 286 18
  edit 6705 "" 7 28 286 12 autohscroll
  defbutton 1 "OK" 7 52 52 14
  button 6706 "Browse" 65 52 52 14
  button 2 "Cancel" 183 52 52 14
  button 9 "Help" 241 52 52 14
end

# The bases a record is looked for in.
dialog 4016 SearchLocate 0 0 220 160 caption "Locate" font "Tahoma" 8 sysmenu thickframe
  static 6707 "SelectDatabase" 7 7 150 9
  reportlist 6708 "" 7 19 150 134 border noheader
  defbutton 1 "OK" 163 19 50 14
  button 2 "Cancel" 163 37 50 14
  button 9 "Help" 163 55 50 14
  button 6047 "AdvButton" 161 139 54 14 hidden
end

# Sorting a result set by up to two keys.
dialog 4013 SearchSort 0 0 250 94 caption "Sort" font "Tahoma" 8 sysmenu
  static 6684 "FirstLevel" 7 9 60 9
  combo 6686 "" 70 7 116 120 dropdownlist vscroll
  static 6685 "SecondLevel" 7 27 60 9
  combo 6687 "" 70 25 116 120 dropdownlist vscroll
  group 6688 "SortOrder" 7 45 179 42
  radio 6690 "Ascending" 14 57 160 10 group tabstop
  radio 6689 "Descending" 14 70 160 10
  defbutton 1 "OK" 193 7 50 14
  button 2 "Cancel" 193 25 50 14
  button 9 "Help" 193 43 50 14
end

# The display format of a printout and what to do with it.
dialog 4019 SearchFormats 0 0 260 150 caption "Formats" font "Tahoma" 8 sysmenu thickframe
  static 6717 "SelectFormat" 7 7 180 9
  listbox 6719 "" 7 19 180 124 border vscroll notify ownerdrawvariable hasstrings
  group 6725 "Action" 193 17 60 54
  radio 6721 "Print" 199 29 50 10 group tabstop
  radio 6723 "Mail" 199 42 50 10
  radio 6724 "Save" 199 55 50 10
  defbutton 1 "OK" 193 93 60 14
  button 2 "Cancel" 193 111 60 14
  button 9 "Help" 193 129 60 14
  static 98 "" 252 142 8 8
end

# A new scan job for an item: the item's description, the creator and the object.
dialog 4076 ScanJobDlg 0 0 320 262 caption "Scan Job" font "Tahoma" 8 sysmenu
  html 6258 "" 7 7 306 80
  group 6255 "Creator" 7 92 250 44
  static 6253 "Name" 14 104 60 9
  edit 6251 "" 78 102 172 12 autohscroll
  static 6247 "EMail" 14 120 60 9
  edit 6249 "" 78 118 172 12 autohscroll
  group 6245 "Object" 7 140 250 92
  static 6233 "Type" 14 152 60 9
  combo 6235 "" 78 150 172 120 dropdownlist vscroll
  static 6239 "Resolution" 14 168 60 9
  combo 6237 "" 78 166 172 120 dropdownlist vscroll
  static 6243 "Colour" 14 184 60 9
  combo 6241 "" 78 182 172 120 dropdownlist vscroll
  static 6229 "Note" 14 200 60 9
  edit 6227 "" 78 198 172 12 autohscroll
  static 6775 "" 7 240 250 16
  defbutton 1 "Add" 263 96 50 14
  button 2 "Cancel" 263 114 50 14
  button 9 "Help" 263 132 50 14
  button 6260 "Defaults" 263 218 50 14
end
