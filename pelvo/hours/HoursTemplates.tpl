# The opening-hours form and its line dialog.

# One group of the opening-hours table: the sub-library above, the standard week on
# the first screen, the exceptional dates on the second; the buttons at the right.
dialog 5137 OpenHours 0 0 430 214 font "Tahoma" 8 child
  static 7194 "SubLib" 8 6 56 8
  combo 7195 "" 66 4 200 120 dropdownlist vscroll tabstop
  tabstrip 7193 "" 2 20 360 192
  static 7182 "Day" 12 40 80 8
  static 7183 "OpenClose" 96 40 90 8
  static 7184 "OpenHour" 192 40 50 8
  static 7185 "CloseHour" 248 40 50 8
  static 7121 "" 12 54 80 8
  combo 7090 "" 96 52 90 100 dropdownlist vscroll tabstop
  edit 7052 "" 192 52 40 12 tabstop
  edit 7024 "" 248 52 40 12 tabstop
  static 7101 "" 12 70 80 8
  combo 7082 "" 96 68 90 100 dropdownlist vscroll tabstop
  edit 7044 "" 192 68 40 12 tabstop
  edit 7025 "" 248 68 40 12 tabstop
  static 7098 "" 12 86 80 8
  combo 7083 "" 96 84 90 100 dropdownlist vscroll tabstop
  edit 7033 "" 192 84 40 12 tabstop
  edit 7026 "" 248 84 40 12 tabstop
  static 7095 "" 12 102 80 8
  combo 7084 "" 96 100 90 100 dropdownlist vscroll tabstop
  edit 7034 "" 192 100 40 12 tabstop
  edit 7027 "" 248 100 40 12 tabstop
  static 7087 "" 12 118 80 8
  combo 7075 "" 96 116 90 100 dropdownlist vscroll tabstop
  edit 7030 "" 192 116 40 12 tabstop
  edit 7021 "" 248 116 40 12 tabstop
  static 7088 "" 12 134 80 8
  combo 7061 "" 96 132 90 100 dropdownlist vscroll tabstop
  edit 7031 "" 192 132 40 12 tabstop
  edit 7019 "" 248 132 40 12 tabstop
  static 7089 "" 12 150 80 8
  combo 7055 "" 96 148 90 100 dropdownlist vscroll tabstop
  edit 7023 "" 192 148 40 12 tabstop
  edit 7015 "" 248 148 40 12 tabstop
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
  static 7150 "Weekday" 8 98 60 8
  combo 7144 "" 70 96 110 120 dropdownlist vscroll tabstop
  static 7145 "OpenClose" 8 114 62 8
  combo 7146 "" 72 112 108 100 dropdownlist vscroll tabstop
  static 7134 "OpenHour" 8 130 60 8
  edit 7130 "" 70 128 40 12 tabstop
  static 7123 "CloseHour" 120 130 50 8
  edit 7124 "" 172 128 40 12 tabstop
  static 7012 "Comment" 8 146 60 8
  edit 7013 "" 70 144 180 44 multiline autovscroll wantreturn tabstop
  defbutton 1 "OK" 256 6 50 14 tabstop
  button 2 "Cancel" 256 23 50 14 tabstop
  button 9 "Help" 256 40 50 14 tabstop
end
