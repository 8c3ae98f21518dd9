# The opening-hours form and its line dialog.

# One group of the opening-hours table: the sub-library above, the standard week on
# the first screen, the exceptional dates on the second; the buttons at the right.
dialog 5137 OpenHours 0 0 430 214 font "Tahoma" 8 child
  static 7194 "SubLib" 8 6 56 8
  combo 7195 "" 66 4 200 120 dropdownlist vscroll tabstop
  tabstrip 7193 "" 2 20 360 192
  static 7182 "Day" 12 46 80 8
  static 7183 "OpenClose" 96 46 90 8
  static 7184 "OpenHour" 192 46 50 8
  static 7185 "CloseHour" 248 46 50 8
  static 7121 "" 12 60 80 8
  combo 7090 "" 96 58 90 100 dropdownlist vscroll tabstop
  edit 7052 "" 192 58 40 12 tabstop
  edit 7024 "" 248 58 40 12 tabstop
  static 7101 "" 12 76 80 8
  combo 7082 "" 96 74 90 100 dropdownlist vscroll tabstop
  edit 7044 "" 192 74 40 12 tabstop
  edit 7025 "" 248 74 40 12 tabstop
  static 7098 "" 12 92 80 8
  combo 7083 "" 96 90 90 100 dropdownlist vscroll tabstop
  edit 7033 "" 192 90 40 12 tabstop
  edit 7026 "" 248 90 40 12 tabstop
  static 7095 "" 12 108 80 8
  combo 7084 "" 96 106 90 100 dropdownlist vscroll tabstop
  edit 7034 "" 192 106 40 12 tabstop
  edit 7027 "" 248 106 40 12 tabstop
  static 7087 "" 12 124 80 8
  combo 7075 "" 96 122 90 100 dropdownlist vscroll tabstop
  edit 7030 "" 192 122 40 12 tabstop
  edit 7021 "" 248 122 40 12 tabstop
  static 7088 "" 12 140 80 8
  combo 7061 "" 96 138 90 100 dropdownlist vscroll tabstop
  edit 7031 "" 192 138 40 12 tabstop
  edit 7019 "" 248 138 40 12 tabstop
  static 7089 "" 12 156 80 8
  combo 7055 "" 96 154 90 100 dropdownlist vscroll tabstop
  edit 7023 "" 192 154 40 12 tabstop
  edit 7015 "" 248 154 40 12 tabstop
  static 7164 "From" 8 38 100 8 center
  static 7165 "To" 110 38 100 8 center
  reportlist 7188 "" 8 48 348 158 border tabstop showselalways singlesel
  button 7189 "Edit" 368 24 58 14 tabstop
  defbutton 1 "OK" 368 41 58 14 tabstop
  button 2 "Cancel" 368 58 58 14 tabstop
  button 7186 "ClearLine" 368 75 58 14 tabstop
  button 7187 "ClearAll" 368 92 58 14 tabstop
end

# One exceptional-date line: from and to dates, weekday, open status, hours, comment.
dialog 5141 OpenHoursLine 0 0 312 196 caption "Line" font "Tahoma" 8 sysmenu
  static 7164 "From" 8 6 120 8
  bitmapbutton 6954 "" 8 30 14 14 tabstop
  static 7166 "Year" 26 20 40 8
  edit 7172 "" 26 30 36 12 number tabstop
  spin 7173 "" 62 30 10 12
  static 7167 "Month" 76 20 60 8
  combo 7174 "" 76 30 80 120 dropdownlist vscroll tabstop
  static 7168 "Day" 160 20 30 8
  edit 7175 "" 160 30 22 12 number tabstop
  spin 7176 "" 182 30 10 12
  static 7165 "To" 8 50 120 8
  bitmapbutton 6955 "" 8 74 14 14 tabstop
  static 7169 "Year" 26 64 40 8
  edit 7178 "" 26 74 36 12 number tabstop
  spin 7180 "" 62 74 10 12
  static 7170 "Month" 76 64 60 8
  combo 7181 "" 76 74 80 120 dropdownlist vscroll tabstop
  static 7171 "Day" 160 64 30 8
  edit 7162 "" 160 74 22 12 number tabstop
  spin 7149 "" 182 74 10 12
  static 7150 "Weekday" 8 98 68 8
  combo 7144 "" 80 96 110 120 dropdownlist vscroll tabstop
  static 7145 "OpenClose" 8 114 68 8
  combo 7146 "" 80 112 110 100 dropdownlist vscroll tabstop
  static 7134 "OpenHour" 8 130 68 8
  edit 7130 "" 80 128 40 12 tabstop
  static 7123 "CloseHour" 130 130 48 8
  edit 7124 "" 180 128 40 12 tabstop
  static 7012 "Comment" 8 146 68 8
  edit 7013 "" 80 144 170 44 multiline autovscroll wantreturn tabstop
  defbutton 1 "OK" 256 6 50 14 tabstop
  button 2 "Cancel" 256 23 50 14 tabstop
  button 9 "Help" 256 40 50 14 tabstop
end
