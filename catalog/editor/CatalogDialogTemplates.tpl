# The cataloguing client's small dialogs: locate, library choice, the list
# dialogs of the editor, local documents and the index scan.

# The bases a record is located in.
dialog 3069 LocateList 0 0 330 170 caption "LocateList" font "MS Sans Serif" 8 sysmenu thickframe
  static 6180 "SelectDatabase" 4 4 260 10
  listbox 6022 "" 4 16 264 150 border vscroll notify ownerdrawvariable hasstrings extendedsel tabstop
  static 98 "" 272 4 1 162 sunken
  defbutton 1 "Ok" 276 4 50 14
  button 6502 "ShowRec" 276 22 50 14
  button 6503 "ShowRequest" 276 40 50 14
  button 2 "Cancel" 276 58 50 14
  button 9 "Help" 276 76 50 14
end

# One library out of a list.
dialog 5001 Connect 0 0 250 130 caption "Connect" font "MS Sans Serif" 8 sysmenu thickframe
  listbox 6053 "" 4 4 184 122 border vscroll notify ownerdrawvariable hasstrings tabstop
  static 98 "" 192 4 1 122 sunken
  defbutton 1 "Ok" 196 4 50 14
  button 2 "Cancel" 196 22 50 14
  button 9 "Help" 196 40 50 14
end

# Local record files and templates with a preview of the chosen one.
dialog 5002 DirectoryListing 0 0 420 200 caption "DirectoryListing" font "MS Sans Serif" 8 sysmenu thickframe
  listbox 6009 "" 4 4 130 192 border vscroll notify ownerdrawvariable hasstrings tabstop
  listbox 6023 "" 138 4 222 192 border vscroll hscroll ownerdrawvariable hasstrings
  static 98 "" 364 4 1 192 sunken
  defbutton 6000 "Edit" 366 4 50 14
  button 6016 "New" 366 22 50 14
  button 6020 "Delete" 366 40 50 14
  button 2 "Cancel" 366 58 50 14
  button 9 "Help" 366 76 50 14
end

# The text and scan code to jump to in an index.
dialog 5004 ScanJump 0 0 300 110 caption "ScanJump" font "MS Sans Serif" 8 sysmenu
  static 6035 "Text" 6 8 60 10
  edit 6029 "" 70 6 170 12 autohscroll tabstop
  edit 6030 "" 70 6 170 12 autohscroll tabstop
  static 6040 "IncludeText" 6 28 60 10
  edit 6034 "" 70 26 170 12 autohscroll tabstop
  edit 6036 "" 70 26 170 12 autohscroll tabstop
  static 6051 "Code" 6 48 60 10
  combo 6002 "" 70 46 170 100 dropdownlist vscroll tabstop
  defbutton 1 "Ok" 246 6 50 14
  button 2 "Cancel" 246 24 50 14
  button 9 "Help" 246 42 50 14
end

# The list dialogs of the editor: one list and its buttons.
dialog 5005 CatalogList 0 0 330 160 caption "CatalogList" font "MS Sans Serif" 8 sysmenu thickframe
  listbox 6008 "" 4 4 264 152 border vscroll notify ownerdrawvariable hasstrings tabstop
  static 98 "" 272 4 1 152 sunken
  defbutton 1 "Ok" 276 4 50 14
  button 2 "Cancel" 276 22 50 14
  button 9 "Help" 276 40 50 14
end

# The index lines around a field's text.
dialog 5006 ScanList 0 0 360 200 caption "ScanList" font "MS Sans Serif" 8 sysmenu thickframe
  listbox 6003 "" 4 4 294 192 border vscroll notify ownerdrawvariable hasstrings tabstop
  static 98 "" 302 4 1 192 sunken
  defbutton 1 "Ok" 306 4 50 14
  button 6012 "JumpTo" 306 22 50 14
  button 6018 "Expand" 306 40 50 14
  button 6022 "Full" 306 58 50 14
  button 2 "Cancel" 306 76 50 14
  button 9 "Help" 306 94 50 14
end

# The cataloguing level of a record being sent.
dialog 5007 SendDoc 0 0 250 70 caption "SendDoc" font "MS Sans Serif" 8 sysmenu
  static 6031 "" 6 6 180 20
  static 6028 "Level" 6 34 150 10
  edit 6011 "" 160 32 24 12 tabstop
  defbutton 1 "Ok" 196 6 50 14
  button 2 "Cancel" 196 24 50 14
  button 9 "Help" 196 42 50 14
end

# The tag of a new field, with the character set it is written in.
dialog 5008 OpenTag 0 0 330 180 caption "OpenTag" font "MS Sans Serif" 8 sysmenu thickframe
  listbox 6006 "" 4 4 264 152 border vscroll notify ownerdrawvariable hasstrings tabstop
  static 6270 "CharacterSet" 4 162 60 10
  edit 6058 "" 66 160 202 12 readonly
  static 98 "" 272 4 1 172 sunken
  defbutton 1 "Ok" 276 4 50 14
  button 2 "Cancel" 276 22 50 14
  button 9 "Help" 276 40 50 14
  button 6057 "CharacterSet" 276 58 50 14
end

# The on-screen keyboard below the record editors: its tabs; the keys are made per tab.
dialog 4064 VorlaKeyboard 0 0 200 60 font "MS Sans Serif" 8 child
  tabstrip 7052 "" 3 18 190 40
end

# The Hangul-to-Hanja dictionary: the word, its candidates and the output form.
dialog 5044 HangulHanja 0 0 330 150 caption "HangulHanja" font "MS Sans Serif" 8 sysmenu
  static 6065 "Source" 6 8 50 10
  edit 6261 "" 60 6 140 12 readonly
  static 6066 "Target" 6 26 50 10
  listbox 6262 "" 60 24 140 80 border vscroll notify ownerdrawvariable hasstrings tabstop
  group 6062 "OutputOptions" 6 108 194 38
  radio 6061 "Hangul" 12 120 90 10 group tabstop
  radio 6054 "Hanja" 106 120 90 10
  radio 6055 "HangulHanja" 12 132 90 10
  radio 6056 "HanjaHangul" 106 132 90 10
  defbutton 1 "Ok" 266 6 58 14
  button 6052 "Skip" 266 24 58 14
  button 6048 "CharByChar" 266 42 58 14
  button 6049 "Add" 266 60 58 14
  button 6050 "Delete" 266 78 58 14
  button 2 "Close" 266 96 58 14
  button 9 "Help" 266 114 58 14
end

# A Hangul word's Hanja form composed syllable by syllable.
dialog 5045 HangulMaint 0 0 270 130 caption "HangulMaint" font "MS Sans Serif" 8 sysmenu
  static 6279 "Hangul" 6 8 50 10
  edit 6278 "" 60 6 140 12 readonly
  static 6024 "Hanja" 6 26 50 10
  listbox 6026 "" 60 24 140 96 border vscroll notify ownerdrawvariable hasstrings tabstop
  defbutton 1 "Ok" 206 6 58 14
  button 6021 "AddLocal" 206 24 58 14
  button 6027 "UpdateDict" 206 42 58 14
  button 2 "Cancel" 206 60 58 14
  button 9 "Help" 206 78 58 14
end
