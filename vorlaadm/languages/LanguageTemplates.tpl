# The language tools' dialogs.

# Update Conversation Languages: the languages of Conv_lng.dat and their directories.
dialog 5005 ConvLng 0 0 314 178 caption "Update Conversation Languages" font "Tahoma" 8 sysmenu
  group 6174 "" 7 2 224 170
  static 6175 "CurrentLanguages" 15 10 120 10
  listbox 6087 "" 15 24 206 71 tabstop vscroll notify nointegralheight
  static 6173 "" 7 102 224 1 sunken
  static 6176 "LanguageCode" 15 113 64 13
  edit 6088 "" 82 111 50 13 tabstop autohscroll
  static 6177 "Direction" 15 132 64 13
  radio 6089 "LtoR" 82 132 68 13 tabstop
  radio 6090 "RtoL" 152 132 70 13
  static 6178 "Description" 15 151 64 13
  edit 6024 "" 82 149 138 13 tabstop autohscroll
  button 6092 "Add" 236 6 72 14 tabstop
  button 6095 "Modify" 236 22 72 14 tabstop
  button 6093 "Delete" 236 38 72 14 tabstop
  button 1 "DefaultLang" 236 54 72 14 tabstop
  button 6094 "Update" 236 102 72 38 tabstop
  button 2 "Cancel" 236 142 72 14 tabstop
  button 9 "Help" 236 158 72 14 tabstop
end
