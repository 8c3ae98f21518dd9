# Serial check-in: the issues of the current serial and the issue form below them.

# The issues, by a sort type (screen 0) and the expected ones (screen 1).
dialog 5081 CheckInList 0 0 460 130 font "Tahoma" 8 child
  tabstrip 7124 "" 2 2 386 126
  listbox 6926 "" 8 20 374 86 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  static 6684 "SortType" 8 112 60 8
  combo 6683 "" 204 110 178 80 dropdownlist vscroll tabstop
  listbox 7126 "" 8 20 374 102 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  button 6956 "Arrive" 394 4 62 14 tabstop
  button 6957 "UnArrive" 394 20 62 14 tabstop
  button 6578 "Claim" 394 36 62 14 tabstop
  button 6958 "Delete" 394 52 62 14 tabstop
  button 6960 "Add" 394 68 62 14 tabstop
  button 6579 "Duplicate" 394 84 62 14 tabstop
  button 6988 "Refresh" 394 100 62 14 tabstop
end

# One issue: its history (screen 0), item fields (screen 1), enumeration and
# chronology (screen 2).
dialog 5082 CheckInListExpand 0 0 460 160 font "Tahoma" 8 child
  tabstrip 6927 "" 2 2 386 156
  html 6928 "" 8 20 374 132
  static 6120 "Barcode" 8 22 50 8
  edit 6117 "" 60 20 90 12 autohscroll tabstop
  static 6114 "ArrivalDate" 8 36 50 8
  edit 6018 "" 60 34 70 12 readonly
  static 6616 "IssueDate" 8 50 50 8
  edit 6730 "" 60 48 70 12 readonly
  static 6729 "ExpectedDate" 8 64 50 8
  edit 6731 "" 60 62 70 12 readonly
  static 6222 "Location" 8 78 50 8
  edit 6962 "" 60 76 20 12 uppercase tabstop
  edit 6963 "" 80 76 58 12 autohscroll tabstop
  bitmapbutton 6577 "" 140 76 12 12 tabstop
  static 6223 "SecondLocation" 8 92 50 8
  edit 6961 "" 60 90 20 12 uppercase tabstop
  edit 6964 "" 80 90 58 12 autohscroll tabstop
  bitmapbutton 6959 "" 140 90 12 12 tabstop
  check 6686 "TempLocation" 60 104 90 12 tabstop
  static 6224 "Pages" 8 120 50 8
  edit 6225 "" 60 118 90 12 autohscroll tabstop
  static 6679 "SubLibrary" 154 22 52 8
  edit 6648 "" 208 20 44 12 uppercase tabstop
  static 6681 "Collection" 154 36 52 8
  edit 6651 "" 208 34 44 12 uppercase tabstop
  static 6687 "Material" 154 50 52 8
  edit 6650 "" 208 48 44 12 uppercase tabstop
  static 6680 "Status" 154 64 52 8
  edit 6649 "" 208 62 44 12 uppercase tabstop
  static 6688 "ProcessStatus" 154 78 52 8
  edit 6685 "" 208 76 44 12 uppercase tabstop
  static 6690 "GapIndicator" 154 92 52 8
  edit 6689 "" 208 90 44 12 uppercase tabstop
  static 6226 "HolLink" 154 106 52 8
  edit 6965 "" 208 104 60 12 number tabstop
  static 6227 "85X" 154 120 52 8
  edit 6967 "" 208 118 44 12 number tabstop
  static 6228 "85XLink" 154 134 52 8
  edit 6968 "" 208 132 60 12 number tabstop
  static 6145 "UserNote" 274 22 40 8
  edit 6143 "" 314 20 68 24 multiline vscroll tabstop
  static 6127 "LibrarianNote" 274 48 40 8
  edit 6079 "" 314 46 68 24 multiline vscroll tabstop
  static 6136 "CheckInNote" 274 74 40 8
  edit 6131 "" 314 72 68 36 multiline vscroll readonly
  static 6137 "Desc" 274 112 40 8
  edit 6133 "" 314 110 68 36 multiline vscroll readonly
  static 6692 "EnumerationA" 8 22 50 8
  edit 6671 "" 60 20 90 12 autohscroll tabstop
  static 6658 "EnumerationB" 8 36 50 8
  edit 6664 "" 60 34 90 12 autohscroll tabstop
  static 6682 "EnumerationC" 8 50 50 8
  edit 6647 "" 60 48 90 12 autohscroll tabstop
  static 6659 "EnumerationD" 8 64 50 8
  edit 6691 "" 60 62 90 12 autohscroll tabstop
  static 6676 "EnumerationE" 8 78 50 8
  edit 6665 "" 60 76 90 12 autohscroll tabstop
  static 6660 "EnumerationF" 8 92 50 8
  edit 6663 "" 60 90 90 12 autohscroll tabstop
  static 6652 "EnumerationG" 8 106 50 8
  edit 6662 "" 60 104 90 12 autohscroll tabstop
  static 6656 "EnumerationH" 8 120 50 8
  edit 6661 "" 60 118 90 12 autohscroll tabstop
  static 6657 "ChronologicalI" 154 22 65 8
  edit 6653 "" 221 20 47 12 autohscroll tabstop
  static 6668 "ChronologicalJ" 154 36 65 8
  edit 6654 "" 221 34 47 12 autohscroll tabstop
  static 6667 "ChronologicalK" 154 50 65 8
  edit 6655 "" 221 48 47 12 autohscroll tabstop
  static 6670 "ChronologicalL" 154 64 65 8
  edit 6666 "" 221 62 47 12 autohscroll tabstop
  static 6673 "ChronologicalM" 154 78 65 8
  edit 6672 "" 221 76 47 12 autohscroll tabstop
  static 6675 "SuppIndexO" 154 92 65 8
  edit 6674 "" 221 90 47 12 autohscroll tabstop
  static 6678 "Desc" 272 22 50 8
  edit 6677 "" 272 34 110 60 multiline vscroll tabstop
  defbutton 1 "Update" 394 4 62 14 tabstop
  button 2 "Cancel" 394 20 62 14 tabstop
  button 6904 "PrintLabel" 394 36 62 14 tabstop
  button 6613 "Skip" 394 52 62 14 tabstop
end


# The sub-libraries whose issues the check-in list shows.
dialog 5119 ControlSetup 0 0 460 150 font "Tahoma" 8 child
  tabstrip 6740 "" 2 2 386 146
  reportlist 6987 "" 8 20 374 122 border showselalways noheader
  defbutton 1 "OK" 394 4 62 14 tabstop
  button 2 "Cancel" 394 20 62 14 tabstop
end

# The issue groups of the current serial, on six pages.
dialog 5043 GroupList 0 0 460 130 font "Tahoma" 8 child
  tabstrip 6994 "" 2 2 386 126
  listbox 7029 "" 8 20 374 86 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  listbox 7028 "" 8 20 374 86 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  listbox 7030 "" 8 20 374 86 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  listbox 6621 "" 8 20 374 86 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  listbox 6638 "" 8 20 374 86 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  listbox 7378 "" 8 20 374 86 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  static 6991 "SortType" 8 112 60 8
  combo 6990 "" 204 110 178 80 dropdownlist vscroll tabstop
  button 6992 "Arrive" 394 4 62 14 tabstop
  button 6993 "Unarrive" 394 20 62 14 tabstop
  button 6998 "Merge" 394 36 62 14 tabstop
  button 6997 "Delete" 394 52 62 14 tabstop
  button 6996 "Add" 394 68 62 14 tabstop
  button 6999 "Duplicate" 394 84 62 14 tabstop
end

# One issue of a group, each field with its apply box.
dialog 5006 GroupListExpand 0 0 460 150 font "Tahoma" 8 child
  tabstrip 6580 "" 2 2 386 146
  check 6938 "IssueDate" 8 20 70 12 tabstop 3state
  edit 6986 "" 80 20 70 12 tabstop
  check 6941 "HolLink" 8 34 70 12 tabstop 3state
  edit 6955 "" 80 34 70 12 number tabstop
  check 6929 "85X" 8 48 70 12 tabstop 3state
  edit 6950 "" 80 48 20 12 number tabstop
  edit 6951 "" 104 48 60 12 number tabstop
  check 6890 "ItemStatus" 8 62 70 12 tabstop 3state
  edit 6953 "" 80 62 40 12 uppercase tabstop
  check 6887 "ItemProcStatus" 8 76 70 12 tabstop 3state
  edit 6952 "" 80 76 40 12 uppercase tabstop
  check 6884 "GapIndicator" 8 90 70 12 tabstop 3state
  edit 6954 "" 80 90 40 12 uppercase tabstop
  check 6939 "Pages" 180 20 50 12 tabstop 3state
  edit 6948 "" 232 20 150 12 autohscroll tabstop
  check 6940 "Note" 180 34 50 12 tabstop 3state
  edit 6949 "" 232 34 150 40 multiline vscroll tabstop
  check 6942 "EnumerationA" 8 20 70 12 tabstop 3state
  edit 6985 "" 80 20 90 12 autohscroll tabstop
  check 6943 "EnumerationB" 8 34 70 12 tabstop 3state
  edit 6984 "" 80 34 90 12 autohscroll tabstop
  check 6944 "EnumerationC" 8 48 70 12 tabstop 3state
  edit 6983 "" 80 48 90 12 autohscroll tabstop
  check 6945 "EnumerationD" 8 62 70 12 tabstop 3state
  edit 6979 "" 80 62 90 12 autohscroll tabstop
  check 6946 "EnumerationE" 8 76 70 12 tabstop 3state
  edit 6978 "" 80 76 90 12 autohscroll tabstop
  check 6947 "EnumerationF" 8 90 70 12 tabstop 3state
  edit 6977 "" 80 90 90 12 autohscroll tabstop
  check 6930 "EnumerationG" 8 104 70 12 tabstop 3state
  edit 6975 "" 80 104 90 12 autohscroll tabstop
  check 6931 "EnumerationH" 8 118 70 12 tabstop 3state
  edit 6973 "" 80 118 90 12 autohscroll tabstop
  check 6932 "ChronologicalI" 180 20 70 12 tabstop 3state
  edit 6972 "" 252 20 90 12 autohscroll tabstop
  check 6933 "ChronologicalJ" 180 34 70 12 tabstop 3state
  edit 6971 "" 252 34 90 12 autohscroll tabstop
  check 6934 "ChronologicalK" 180 48 70 12 tabstop 3state
  edit 6970 "" 252 48 90 12 autohscroll tabstop
  check 6935 "ChronologicalL" 180 62 70 12 tabstop 3state
  edit 6969 "" 252 62 90 12 autohscroll tabstop
  check 6936 "ChronologicalM" 180 76 70 12 tabstop 3state
  edit 6974 "" 252 76 90 12 autohscroll tabstop
  check 6937 "SuppIndexO" 180 90 70 12 tabstop 3state
  edit 6976 "" 252 90 90 12 autohscroll tabstop
  check 6885 "Text" 180 104 70 12 tabstop 3state
  edit 6966 "" 252 104 130 24 multiline vscroll tabstop
  defbutton 1 "Update" 394 4 62 14 tabstop
  button 2 "Cancel" 394 20 62 14 tabstop
  button 6693 "Prev" 394 44 30 14 tabstop
  button 6694 "Next" 426 44 30 14 tabstop
  static 6703 "" 394 62 62 8 center
end

# The sub-libraries of a new group.
dialog 5120 CheckInSetup 0 0 250 160 caption "Sub-libraries" font "Tahoma" 8 sysmenu thickframe
  reportlist 6989 "" 8 8 172 144 border showselalways noheader
  static 98 "" 186 4 1 152 sunken
  defbutton 1 "OK" 192 8 50 14 tabstop
  button 2 "Cancel" 192 120 50 14 tabstop
  button 9 "Help" 192 138 50 14 tabstop
end

# A sub-library and collections of it for a new group.
dialog 5118 SubLibColl 0 0 250 160 caption "Sub-library and collections" font "Tahoma" 8 sysmenu thickframe
  combo 6995 "" 8 8 172 80 dropdownlist vscroll tabstop
  reportlist 7001 "" 8 26 172 126 border showselalways noheader
  static 98 "" 186 4 1 152 sunken
  defbutton 1 "OK" 192 8 50 14 tabstop
  button 2 "Cancel" 192 120 50 14 tabstop
  button 9 "Help" 192 138 50 14 tabstop
end

# The activity log of a check-in command.
dialog 5190 SerialArriveLog 0 0 420 220 caption "Activity Log" font "Tahoma" 8 sysmenu thickframe
  listbox 6796 "" 7 7 406 180 border vscroll notify ownerdrawvariable hasstrings
  button 2 "Close" 308 198 50 14
  button 9 "Help" 363 198 50 14
  static 98 "" 410 212 8 8
end

# The issue schedule of the current title (screen 0) and the labels of its issues (screen 1).
dialog 5099 Schedule 0 0 460 150 font "Tahoma" 8 child
  tabstrip 6581 "" 2 2 386 146
  static 7052 "ChronologicalI" 8 22 70 8
  edit 7063 "" 80 20 60 12 autohscroll tabstop
  static 7053 "EnumerationA" 8 36 70 8
  edit 7064 "" 80 34 90 12 autohscroll tabstop
  static 7054 "EnumerationB" 8 50 70 8
  edit 7065 "" 80 48 40 12 autohscroll tabstop
  static 7055 "EnumerationC" 8 64 70 8
  edit 7066 "" 80 62 90 12 autohscroll tabstop
  static 7056 "IssueDate" 8 78 70 8
  edit 7076 "" 80 76 70 12 autohscroll tabstop
  static 7061 "Text" 8 92 70 8
  edit 7074 "" 80 90 110 12 autohscroll tabstop
  static 7057 "VolumePeriod" 200 22 86 8
  edit 7068 "" 290 20 24 12 autohscroll tabstop
  edit 7069 "" 318 20 24 12 autohscroll tabstop
  static 7058 "IntervalCount" 200 36 86 8
  edit 7070 "" 290 34 24 12 autohscroll tabstop
  edit 7071 "" 318 34 24 12 autohscroll tabstop
  static 7059 "NoIssuePerVolume" 200 50 86 8
  edit 7072 "" 290 48 24 12 autohscroll tabstop
  static 7060 "NoIssueOvrVolume" 200 64 86 8
  edit 7073 "" 290 62 24 12 autohscroll tabstop
  static 7062 "Note" 200 78 86 8
  edit 7075 "" 290 76 94 40 multiline vscroll tabstop
  static 6707 "Issue1" 8 22 38 8
  edit 7088 "" 48 20 80 12 autohscroll tabstop
  static 7077 "Issue2" 8 36 38 8
  edit 7089 "" 48 34 80 12 autohscroll tabstop
  static 7078 "Issue3" 8 50 38 8
  edit 7090 "" 48 48 80 12 autohscroll tabstop
  static 7079 "Issue4" 8 64 38 8
  edit 7091 "" 48 62 80 12 autohscroll tabstop
  static 7080 "Issue5" 8 78 38 8
  edit 7092 "" 48 76 80 12 autohscroll tabstop
  static 7081 "Issue6" 8 92 38 8
  edit 7093 "" 48 90 80 12 autohscroll tabstop
  static 7082 "Issue7" 8 106 38 8
  edit 7094 "" 48 104 80 12 autohscroll tabstop
  static 7083 "Issue8" 8 120 38 8
  edit 7095 "" 48 118 80 12 autohscroll tabstop
  static 7084 "Issue9" 134 22 38 8
  edit 7096 "" 174 20 80 12 autohscroll tabstop
  static 7085 "Issue10" 134 36 38 8
  edit 7097 "" 174 34 80 12 autohscroll tabstop
  static 7086 "Issue11" 134 50 38 8
  edit 7098 "" 174 48 80 12 autohscroll tabstop
  static 7087 "Issue12" 134 64 38 8
  edit 7099 "" 174 62 80 12 autohscroll tabstop
  static 7122 "Issue13" 134 78 38 8
  edit 7123 "" 174 76 80 12 autohscroll tabstop
  static 7121 "Issue14" 134 92 38 8
  edit 7120 "" 174 90 80 12 autohscroll tabstop
  static 7118 "Issue15" 134 106 38 8
  edit 7119 "" 174 104 80 12 autohscroll tabstop
  static 7116 "Issue16" 134 120 38 8
  edit 7117 "" 174 118 80 12 autohscroll tabstop
  static 7114 "Issue17" 260 22 38 8
  edit 7115 "" 300 20 80 12 autohscroll tabstop
  static 7112 "Issue18" 260 36 38 8
  edit 7113 "" 300 34 80 12 autohscroll tabstop
  static 7110 "Issue19" 260 50 38 8
  edit 7111 "" 300 48 80 12 autohscroll tabstop
  static 7109 "Issue20" 260 64 38 8
  edit 7108 "" 300 62 80 12 autohscroll tabstop
  static 7106 "Issue21" 260 78 38 8
  edit 7107 "" 300 76 80 12 autohscroll tabstop
  static 7105 "Issue22" 260 92 38 8
  edit 7104 "" 300 90 80 12 autohscroll tabstop
  static 7102 "Issue23" 260 106 38 8
  edit 7103 "" 300 104 80 12 autohscroll tabstop
  static 7100 "Issue24" 260 120 38 8
  edit 7101 "" 300 118 80 12 autohscroll tabstop
  defbutton 7050 "Update" 396 20 56 14 tabstop
  button 7051 "Delete" 396 38 56 14 tabstop
  button 2 "Cancel" 396 56 56 14 tabstop
end

# The issues the current title's schedule predicts.
dialog 5096 ScheduleExpand 0 0 460 160 font "Tahoma" 8 child
  tabstrip 6741 "" 2 2 386 156
  listbox 7127 "" 8 20 374 132 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7038 "Open" 396 20 56 14 tabstop
end

# The prediction pattern of the current title or subscription copy: its caption entries
# (screen 0) and its level entries (screen 1).
dialog 5077 PatternList 0 0 460 130 font "Tahoma" 8 child
  tabstrip 7132 "" 2 2 386 126
  listbox 7131 "" 8 20 374 102 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7135 "Add" 394 4 62 14 tabstop
  button 7136 "Duplicate" 394 20 62 14 tabstop
  button 7137 "EditDoc" 394 36 62 14 tabstop
  button 7138 "Refresh" 394 52 62 14 tabstop
  listbox 6574 "" 8 20 374 102 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6921 "Add" 394 4 62 14 tabstop
  button 6922 "Duplicate" 394 20 62 14 tabstop
  button 6923 "Delete" 394 36 62 14 tabstop
  button 6575 "EditDoc" 394 52 62 14 tabstop
  button 6925 "Refresh" 394 68 62 14 tabstop
end

# One pattern entry: the record's text, the pattern's text, the caption, the level
# and the entries that share the level.
dialog 5078 PatternListExpand 0 0 460 160 font "Tahoma" 8 child
  tabstrip 6924 "" 2 2 386 156
  html 6576 "" 8 20 374 132
  html 7181 "" 8 20 374 132
  static 7216 "Tag" 8 22 24 8
  edit 7217 "" 34 20 36 12 uppercase tabstop
  static 7185 "Link" 76 22 20 8
  edit 7218 "" 98 20 40 12 tabstop
  static 6704 "Freq" 144 22 40 8
  edit 6698 "" 186 20 50 12 autohscroll tabstop
  static 6701 "CalChange" 242 22 66 8
  edit 6700 "" 310 20 72 12 autohscroll tabstop
  static 6590 "Capt" 40 36 90 8
  static 7224 "Units" 134 36 30 8
  static 6596 "Cont" 168 36 44 8
  static 7187 "Enuma" 8 48 30 8
  edit 7188 "" 40 46 90 12 autohscroll tabstop
  edit 7215 "" 134 46 30 12 autohscroll tabstop
  combo 6607 "" 168 46 44 80 dropdownlist vscroll tabstop
  static 7191 "Enumb" 8 61 30 8
  edit 7192 "" 40 59 90 12 autohscroll tabstop
  edit 7219 "" 134 59 30 12 autohscroll tabstop
  combo 7297 "" 168 59 44 80 dropdownlist vscroll tabstop
  static 7193 "Enumc" 8 74 30 8
  edit 7194 "" 40 72 90 12 autohscroll tabstop
  edit 7220 "" 134 72 30 12 autohscroll tabstop
  combo 7298 "" 168 72 44 80 dropdownlist vscroll tabstop
  static 7195 "Enumd" 8 87 30 8
  edit 7196 "" 40 85 90 12 autohscroll tabstop
  edit 7221 "" 134 85 30 12 autohscroll tabstop
  combo 7299 "" 168 85 44 80 dropdownlist vscroll tabstop
  static 7197 "Enume" 8 100 30 8
  edit 7198 "" 40 98 90 12 autohscroll tabstop
  edit 6585 "" 134 98 30 12 autohscroll tabstop
  combo 7300 "" 168 98 44 80 dropdownlist vscroll tabstop
  static 7199 "Enumf" 8 113 30 8
  edit 7200 "" 40 111 90 12 autohscroll tabstop
  edit 6588 "" 134 111 30 12 autohscroll tabstop
  combo 7301 "" 168 111 44 80 dropdownlist vscroll tabstop
  static 7201 "Enumg" 8 126 30 8
  edit 7202 "" 40 124 90 12 autohscroll tabstop
  edit 6591 "" 134 124 30 12 autohscroll tabstop
  combo 7302 "" 168 124 44 80 dropdownlist vscroll tabstop
  static 7203 "Enumh" 8 139 30 8
  edit 7204 "" 40 137 90 12 autohscroll tabstop
  edit 6595 "" 134 137 30 12 autohscroll tabstop
  combo 7303 "" 168 137 44 80 dropdownlist vscroll tabstop
  static 7189 "Chroni" 218 48 55 8
  edit 7190 "" 275 46 107 12 autohscroll tabstop
  static 7211 "Chronj" 218 61 55 8
  edit 7210 "" 275 59 107 12 autohscroll tabstop
  static 7212 "Chronk" 218 74 55 8
  edit 7209 "" 275 72 107 12 autohscroll tabstop
  static 7207 "Chronl" 218 87 55 8
  edit 7208 "" 275 85 107 12 autohscroll tabstop
  static 7205 "Chronm" 218 100 55 8
  edit 7206 "" 275 98 107 12 autohscroll tabstop
  static 6605 "Suppo" 218 113 55 8
  edit 7214 "" 275 111 107 12 autohscroll tabstop
  static 6601 "Regularity" 218 126 55 8
  combo 6614 "" 275 124 49 80 dropdownlist vscroll tabstop
  combo 6615 "" 328 124 54 80 dropdownlist vscroll tabstop
  edit 6602 "" 270 137 112 12 autohscroll tabstop
  defbutton 7213 "Update" 394 20 62 14 tabstop
  button 7375 "Template" 394 36 62 14 tabstop
  static 7146 "Enuma" 6 22 34 8
  edit 7155 "" 40 20 120 12 autohscroll tabstop
  static 7147 "Enumb" 6 35 34 8
  edit 7156 "" 40 33 120 12 autohscroll tabstop
  static 7148 "Enumc" 6 48 34 8
  edit 7157 "" 40 46 120 12 autohscroll tabstop
  static 7149 "Enumd" 6 61 34 8
  edit 7158 "" 40 59 120 12 autohscroll tabstop
  static 7150 "Enume" 6 74 34 8
  edit 7159 "" 40 72 120 12 autohscroll tabstop
  static 7151 "Enumf" 6 87 34 8
  edit 7160 "" 40 85 120 12 autohscroll tabstop
  static 7152 "Enumg" 6 100 34 8
  edit 7161 "" 40 98 120 12 autohscroll tabstop
  static 7153 "Enumh" 6 113 34 8
  edit 7162 "" 40 111 120 12 autohscroll tabstop
  static 7164 "Chroni" 168 22 58 8
  edit 7173 "" 228 20 120 12 autohscroll tabstop
  static 7165 "Chronj" 168 35 58 8
  edit 7172 "" 228 33 120 12 autohscroll tabstop
  static 7166 "Chronk" 168 48 58 8
  edit 7171 "" 228 46 120 12 autohscroll tabstop
  static 7167 "Chronl" 168 61 58 8
  edit 7170 "" 228 59 120 12 autohscroll tabstop
  static 7168 "Chronm" 168 74 58 8
  edit 7169 "" 228 72 120 12 autohscroll tabstop
  static 7154 "StartDate" 168 87 58 8
  edit 7163 "" 228 85 70 12 autohscroll tabstop
  static 7145 "Type" 168 100 58 8
  combo 7178 "" 228 98 120 80 dropdownlist vscroll tabstop
  static 7174 "Link" 168 113 58 8
  combo 7177 "" 228 111 120 80 dropdownlist vscroll tabstop
  static 7176 "Copy" 168 126 58 8
  combo 7175 "" 228 124 120 80 dropdownlist vscroll tabstop
  defbutton 7179 "Update" 394 20 62 14 tabstop
  button 7035 "Template" 394 36 62 14 tabstop
  listbox 7182 "" 8 20 374 132 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6708 "Open" 394 20 62 14 tabstop
  button 2 "Cancel" 394 52 62 14 tabstop
end

# The same for a subscription copy's pattern (no copy of its own).
dialog 5106 PatternListSubscrExpand 0 0 460 160 font "Tahoma" 8 child
  tabstrip 7133 "" 2 2 386 156
  html 7134 "" 8 20 374 132
  html 7222 "" 8 20 374 132
  static 7261 "Tag" 8 22 24 8
  edit 7262 "" 34 20 36 12 uppercase tabstop
  static 7263 "Link" 76 22 20 8
  edit 7264 "" 98 20 40 12 tabstop
  static 7291 "Freq" 144 22 40 8
  edit 7292 "" 186 20 50 12 autohscroll tabstop
  static 7293 "CalChange" 242 22 66 8
  edit 7294 "" 310 20 72 12 autohscroll tabstop
  static 7141 "Capt" 40 36 90 8
  static 7128 "Units" 134 36 30 8
  static 7129 "Cont" 168 36 44 8
  static 7265 "Enuma" 8 48 30 8
  edit 7266 "" 40 46 90 12 autohscroll tabstop
  edit 7304 "" 134 46 30 12 autohscroll tabstop
  combo 7260 "" 168 46 44 80 dropdownlist vscroll tabstop
  static 7269 "Enumb" 8 61 30 8
  edit 7270 "" 40 59 90 12 autohscroll tabstop
  edit 7305 "" 134 59 30 12 autohscroll tabstop
  combo 7186 "" 168 59 44 80 dropdownlist vscroll tabstop
  static 7273 "Enumc" 8 74 30 8
  edit 7274 "" 40 72 90 12 autohscroll tabstop
  edit 7306 "" 134 72 30 12 autohscroll tabstop
  combo 7183 "" 168 72 44 80 dropdownlist vscroll tabstop
  static 7277 "Enumd" 8 87 30 8
  edit 7278 "" 40 85 90 12 autohscroll tabstop
  edit 7307 "" 134 85 30 12 autohscroll tabstop
  combo 7184 "" 168 85 44 80 dropdownlist vscroll tabstop
  static 7281 "Enume" 8 100 30 8
  edit 7282 "" 40 98 90 12 autohscroll tabstop
  edit 7308 "" 134 98 30 12 autohscroll tabstop
  combo 7180 "" 168 98 44 80 dropdownlist vscroll tabstop
  static 7283 "Enumf" 8 113 30 8
  edit 7284 "" 40 111 90 12 autohscroll tabstop
  edit 7309 "" 134 111 30 12 autohscroll tabstop
  combo 7142 "" 168 111 44 80 dropdownlist vscroll tabstop
  static 7285 "Enumg" 8 126 30 8
  edit 7286 "" 40 124 90 12 autohscroll tabstop
  edit 7310 "" 134 124 30 12 autohscroll tabstop
  combo 7143 "" 168 124 44 80 dropdownlist vscroll tabstop
  static 7289 "Enumh" 8 139 30 8
  edit 7290 "" 40 137 90 12 autohscroll tabstop
  edit 7311 "" 134 137 30 12 autohscroll tabstop
  combo 7144 "" 168 137 44 80 dropdownlist vscroll tabstop
  static 7267 "Chroni" 218 48 55 8
  edit 7268 "" 275 46 107 12 autohscroll tabstop
  static 7271 "Chronj" 218 61 55 8
  edit 7272 "" 275 59 107 12 autohscroll tabstop
  static 7275 "Chronk" 218 74 55 8
  edit 7276 "" 275 72 107 12 autohscroll tabstop
  static 7279 "Chronl" 218 87 55 8
  edit 7280 "" 275 85 107 12 autohscroll tabstop
  static 7287 "Chronm" 218 100 55 8
  edit 7288 "" 275 98 107 12 autohscroll tabstop
  static 7296 "Suppo" 218 113 55 8
  edit 7295 "" 275 111 107 12 autohscroll tabstop
  static 7139 "Reg" 218 126 55 8
  combo 7067 "" 275 124 49 80 dropdownlist vscroll tabstop
  combo 7130 "" 328 124 54 80 dropdownlist vscroll tabstop
  edit 7140 "" 270 137 112 12 autohscroll tabstop
  defbutton 7259 "Update" 394 20 62 14 tabstop
  button 7036 "Template" 394 36 62 14 tabstop
  static 7226 "Enuma" 6 22 34 8
  edit 7236 "" 40 20 120 12 autohscroll tabstop
  static 7227 "Enumb" 6 35 34 8
  edit 7237 "" 40 33 120 12 autohscroll tabstop
  static 7228 "Enumc" 6 48 34 8
  edit 7238 "" 40 46 120 12 autohscroll tabstop
  static 7229 "Enumd" 6 61 34 8
  edit 7239 "" 40 59 120 12 autohscroll tabstop
  static 7230 "Enume" 6 74 34 8
  edit 7240 "" 40 72 120 12 autohscroll tabstop
  static 7231 "Enumf" 6 87 34 8
  edit 7241 "" 40 85 120 12 autohscroll tabstop
  static 7232 "Enumg" 6 100 34 8
  edit 7242 "" 40 98 120 12 autohscroll tabstop
  static 7233 "Enumh" 6 113 34 8
  edit 7243 "" 40 111 120 12 autohscroll tabstop
  static 7247 "Chroni" 168 22 58 8
  edit 7248 "" 228 20 120 12 autohscroll tabstop
  static 7249 "Chronj" 168 35 58 8
  edit 7250 "" 228 33 120 12 autohscroll tabstop
  static 7251 "Chronk" 168 48 58 8
  edit 7252 "" 228 46 120 12 autohscroll tabstop
  static 7253 "Chronl" 168 61 58 8
  edit 7254 "" 228 59 120 12 autohscroll tabstop
  static 7255 "Chronm" 168 74 58 8
  edit 7256 "" 228 72 120 12 autohscroll tabstop
  static 7234 "StartDate" 168 87 58 8
  edit 7244 "" 228 85 70 12 autohscroll tabstop
  static 7225 "Type" 168 100 58 8
  combo 7235 "" 228 98 120 80 dropdownlist vscroll tabstop
  static 7245 "Link" 168 113 58 8
  combo 7246 "" 228 111 120 80 dropdownlist vscroll tabstop
  defbutton 7223 "Update" 394 20 62 14 tabstop
  button 7037 "Template" 394 36 62 14 tabstop
  listbox 7258 "" 8 20 374 132 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7257 "Open" 394 20 62 14 tabstop
  button 2 "Cancel" 394 52 62 14 tabstop
end
