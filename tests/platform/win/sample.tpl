# Embedded at build time: a dialog with every kind of control.
dialog 9100 Showcase 0 0 260 170 caption "Showcase"
  group 100 "Patron" 5 5 250 60
  static 101 "&Name:" 12 18 40 8
  edit 102 "Ann Smith" 55 16 120 12
  check 103 "Blocked" 180 16 60 10
  radio 104 "Adult" 55 34 50 10 group
  radio 105 "Child" 110 34 50 10
  combo 106 "" 55 48 120 60 dropdownlist
  listbox 107 "" 5 70 80 60 ownerdrawvariable hasstrings
  reportlist 108 "" 90 70 165 60
  progress 109 "" 5 135 120 8
  spin 110 "" 130 132 10 14 setbuddyint
  tabstrip 111 "" 145 132 110 14
  defbutton 1 "OK" 150 150 50 14
  button 2 "Cancel" 205 150 50 14
end
