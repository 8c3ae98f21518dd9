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

# The language manager: the modules and the language whose tables a sheet edits.
dialog 5023 MainLngManagerDlg 0 0 205 185 font "Tahoma" 8 sysmenu
  group 6180 "SelectApp" 7 4 140 140
  reportlist 6030 "" 14 16 126 122 tabstop report showselalways singlesel nosortheader
  defbutton 1 "OK" 152 8 48 14 tabstop
  static 6179 "SelectLng" 7 150 100 10
  combo 6066 "" 7 162 100 80 dropdown vscroll tabstop
  button 2 "Cancel" 152 148 48 14 tabstop
  button 9 "Help" 152 166 48 14 tabstop
end

# One table of a module sheet: the find row, the entries, and the editable texts of the
# selected entry beside the texts as loaded (rows a page does not use stay hidden).
dialog 5101 LanguagePage 0 0 400 214 font "Tahoma" 8
  static 6181 "Find" 7 8 36 10
  edit 6084 "" 46 6 220 12 tabstop autohscroll
  button 6213 "Find" 280 5 54 14 tabstop
  button 6245 "FindNext" 340 5 54 14 tabstop
  reportlist 6082 "" 7 24 387 110 tabstop report showselalways singlesel
  static 6310 "New" 76 138 150 10
  static 6311 "Original" 242 138 150 10
  static 6300 "Field1" 7 152 66 10
  edit 6301 "" 76 150 160 12 tabstop autohscroll
  edit 6302 "" 242 150 152 12 readonly autohscroll
  static 6303 "Field2" 7 168 66 10
  edit 6304 "" 76 166 160 12 tabstop autohscroll
  edit 6305 "" 242 166 152 12 readonly autohscroll
  static 6306 "Field3" 7 184 66 10
  edit 6307 "" 76 182 160 12 tabstop autohscroll
  edit 6308 "" 242 182 152 12 readonly autohscroll
  static 6320 "Choice" 7 184 66 10
  combo 6321 "" 76 182 40 80 tabstop dropdown vscroll
  edit 6322 "" 242 182 30 12 readonly
  defbutton 1 "Modify" 340 198 54 14 tabstop
end

# The Error page: the find row, the errors by section and number, the caption and the
# message of the selected error beside them as loaded.
dialog 5010 ErrorPg 0 0 250 222 caption "Error          " font "Tahoma" 8
  static 6181 "Find" 7 5 31 8
  edit 6084 "" 42 3 120 12 tabstop autohscroll
  button 6213 "" 173 2 35 14 tabstop
  button 6245 "" 209 2 35 14 tabstop
  reportlist 6060 "" 7 19 237 100 tabstop report showselalways singlesel
  static 6182 "NewCaption" 7 122 115 8
  edit 6034 "" 7 131 115 12 tabstop autohscroll
  static 6183 "OriginalCaption" 129 122 115 8
  edit 6037 "" 129 131 115 12 readonly autohscroll
  static 6184 "NewMessage" 7 146 237 8
  edit 6035 "" 7 155 237 20 tabstop multiline autovscroll
  static 6185 "OriginalMessage" 7 178 237 8
  edit 6039 "" 7 187 182 16 readonly multiline
  defbutton 1 "" 194 205 50 14 tabstop
end

# The Message page: the find row, the message boxes with their buttons, the title and the
# icon letter with its picture, the text, each beside its value as loaded.
dialog 5025 MsgPg 0 0 250 222 caption "Message         " font "Tahoma" 8
  static 6181 "Find" 7 5 31 8
  edit 6084 "" 42 3 120 12 tabstop autohscroll
  button 6213 "" 173 2 35 14 tabstop
  button 6245 "" 209 2 35 14 tabstop
  reportlist 6056 "" 7 19 237 82 tabstop report showselalways singlesel
  static 6188 "NewTitle" 7 104 115 8
  edit 6044 "" 7 113 115 12 tabstop autohscroll
  static 6190 "NewIcon" 129 104 50 8
  combo 6042 "" 129 113 40 80 tabstop dropdown vscroll
  picture 6041 "" 174 110 16 16
  static 6189 "OriginalTitle" 7 128 115 8
  edit 6047 "" 7 137 115 12 readonly autohscroll
  static 6191 "OriginIcon" 129 128 50 8
  edit 6069 "" 129 137 40 12 readonly
  picture 6043 "" 174 134 16 16
  static 6184 "NewMsg" 7 152 237 8
  edit 6045 "" 7 161 237 20 tabstop multiline autovscroll
  static 6185 "OriginalMsg" 7 184 237 8
  edit 6049 "" 7 193 182 18 readonly multiline
  defbutton 1 "" 194 205 50 14 tabstop
end

# The Tab_col page: the find row, the column definitions, the header beside the header
# as loaded, and the language character in its group at the bottom left.
dialog 5030 TabColPg 0 0 250 222 caption "Tab_col        " font "Tahoma" 8
  static 6181 "Find" 7 5 31 8
  edit 6084 "" 42 3 120 12 tabstop autohscroll
  button 6213 "" 173 2 35 14 tabstop
  button 6245 "" 209 2 35 14 tabstop
  reportlist 6062 "" 7 19 237 120 tabstop report showselalways singlesel
  static 6196 "NewHeader" 7 142 115 8
  edit 6063 "" 7 151 115 12 tabstop autohscroll
  static 6197 "OriginalHeader" 129 142 115 8
  edit 6064 "" 129 151 115 12 readonly autohscroll
  group 6180 "Language" 7 167 150 38
  static 6198 "NewLng" 13 177 60 8
  combo 6065 "" 13 187 40 80 tabstop dropdown vscroll
  static 6199 "OriginalLng" 83 177 60 8
  edit 6067 "" 83 187 40 12 readonly
  defbutton 1 "" 194 205 50 14 tabstop
end

# The pages of key, flag and one text: the find row, the list of keys and their Default
# column, the new text above the text as loaded, Modify. The window texts take two lines.
dialog 5014 HintPg 0 0 250 222 caption "Hint           " font "Tahoma" 8
  static 6181 "Find" 7 5 31 8
  edit 6084 "" 42 3 120 12 tabstop autohscroll
  button 6213 "" 173 2 35 14 tabstop
  button 6245 "" 209 2 35 14 tabstop
  reportlist 6036 "" 7 19 237 136 tabstop report showselalways singlesel
  static 6186 "NewText" 7 157 237 8
  edit 6038 "" 7 166 237 12 tabstop autohscroll
  static 6187 "OriginalText" 7 181 237 8
  edit 6040 "" 7 190 237 12 readonly autohscroll
  defbutton 1 "" 194 205 50 14 tabstop
end
dialog 5024 MenuPg 0 0 250 222 caption "Menu           " font "Tahoma" 8
  static 6181 "Find" 7 5 31 8
  edit 6084 "" 42 3 120 12 tabstop autohscroll
  button 6213 "" 173 2 35 14 tabstop
  button 6245 "" 209 2 35 14 tabstop
  reportlist 6031 "" 7 19 237 136 tabstop report showselalways singlesel
  static 6186 "NewText" 7 157 237 8
  edit 6032 "" 7 166 237 12 tabstop autohscroll
  static 6187 "OriginalText" 7 181 237 8
  edit 6033 "" 7 190 237 12 readonly autohscroll
  defbutton 1 "" 194 205 50 14 tabstop
end
dialog 5027 StBrPg 0 0 250 222 caption "StatusBar      " font "Tahoma" 8
  static 6181 "Find" 7 5 31 8
  edit 6084 "" 42 3 120 12 tabstop autohscroll
  button 6213 "" 173 2 35 14 tabstop
  button 6245 "" 209 2 35 14 tabstop
  reportlist 6050 "" 7 19 237 136 tabstop report showselalways singlesel
  static 6186 "NewText" 7 157 237 8
  edit 6052 "" 7 166 237 12 tabstop autohscroll
  static 6187 "OriginalText" 7 182 237 8
  edit 6054 "" 7 191 237 12 readonly autohscroll
  defbutton 1 "" 194 205 50 14 tabstop
end
dialog 5028 WinPg 0 0 250 222 caption "Window         " font "Tahoma" 8
  static 6181 "Find" 7 5 31 8
  edit 6084 "" 42 3 120 12 tabstop autohscroll
  button 6213 "" 173 2 35 14 tabstop
  button 6245 "" 209 2 35 14 tabstop
  reportlist 6053 "" 7 19 237 118 tabstop report showselalways singlesel
  static 6186 "NewText" 7 140 237 8
  edit 6055 "" 7 149 237 20 tabstop multiline autovscroll
  static 6187 "OriginalText" 7 173 237 8
  edit 6057 "" 7 182 237 20 readonly multiline
  defbutton 1 "" 194 205 50 14 tabstop
end

# The Month page: the months and their Default column, the short names side by side, the
# full names below them, Modify; no find row.
dialog 5029 MonthPg 0 0 250 222 caption "Month          " font "Tahoma" 8
  reportlist 6058 "" 7 1 237 131 tabstop report showselalways singlesel
  static 6192 "NewShort" 7 138 87 8
  edit 6059 "" 7 148 87 12 tabstop autohscroll
  static 6194 "OriginalShort" 98 138 87 8
  edit 6061 "" 98 148 87 12 readonly autohscroll
  static 6193 "NewFullName" 7 167 178 8
  edit 6096 "" 7 177 178 12 tabstop autohscroll
  static 6195 "OriginalFullName" 7 196 178 8
  edit 6097 "" 7 206 178 12 readonly autohscroll
  defbutton 1 "" 194 205 50 14 tabstop
end

# The language report: what changed in each module's tables since the saved copy.
dialog 5037 ReportLng 0 0 560 280 caption "Report Language" font "Tahoma" 8 sysmenu thickframe
  static 6118 "Applications" 7 7 60 10
  listbox 6106 "" 7 20 60 100 tabstop vscroll notify
  tabstrip 6145 "" 75 7 420 266
  reportlist 6098 "" 80 30 350 240 tabstop report singlesel nosortheader
  defbutton 1 "Print" 435 30 55 14 tabstop
  button 9 "Help" 500 258 55 14 tabstop
  button 2 "Close" 500 240 55 14 tabstop
end

# The common dictionary: the find row, the two lists (a splitter made at run time inside
# the group box) and the buttons; the menu bar is made at run time above them.
dialog 5007 Dictionary 0 0 460 300 caption "Common Dictionary" font "Tahoma" 8 sysmenu thickframe
  group 6083 "" 7 16 380 278
  static 6181 "Find" 14 28 30 10
  edit 6071 "" 46 26 90 12 tabstop autohscroll
  static 6073 "" 142 28 60 10
  static 6072 "" 206 28 90 10
  button 6081 "Save" 398 16 55 14 tabstop
  button 6068 "Restore" 398 34 55 14 tabstop
  button 6219 "Print" 398 52 55 14 tabstop
  button 6220 "SaveAs" 398 70 55 14 tabstop
  button 6213 "Find" 398 88 55 14 tabstop
  button 6245 "FindNext" 398 106 55 14 tabstop
  button 2 "Cancel" 398 262 55 14 tabstop
  button 9 "Help" 398 280 55 14 tabstop
end

# The error dictionary navigator: the find row, the tabs of the dictionaries (the two
# lists are a splitter made at run time inside them) and the buttons.
dialog 5009 ErrorDictionary 0 0 460 280 font "Tahoma" 8
  static 6181 "Find" 7 8 30 10
  edit 6071 "" 40 6 100 12 tabstop autohscroll
  static 6073 "" 150 8 70 10
  static 6072 "" 230 8 90 10
  tabstrip 6221 "" 7 24 380 250
  button 6223 "Print" 398 24 55 14 tabstop
  button 6224 "Find" 398 42 55 14 tabstop
  button 2 "Cancel" 398 242 55 14 tabstop
  button 9 "Help" 398 260 55 14 tabstop
end
