# The administration tree's EDI error and new message lists.

# The EDI errors of the library, from a number on, by message type.
dialog 5029 EDIErrorList 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6719 "" 2 2 356 146
  static 6844 "Number" 8 22 40 8
  edit 6845 "" 50 20 60 12 tabstop number
  static 6625 "TypeFilter" 122 22 50 8
  combo 6624 "" 174 20 120 80 dropdownlist vscroll tabstop
  listbox 6841 "" 8 38 344 104 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6842 "Order" 366 4 60 14 tabstop
  button 6846 "Invoice" 366 20 60 14 tabstop
  button 6843 "Print" 366 36 60 14 tabstop
end

# The messages that triggers of the library raised.
dialog 5030 NewMessages 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6715 "" 2 2 356 146
  listbox 6848 "" 8 20 344 122 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6849 "Order" 366 4 60 14 tabstop
  button 6823 "Dismiss" 366 20 60 14 tabstop
  button 6840 "Refresh" 366 36 60 14 tabstop
end
