# The action log of an order, a subscription or an invoice.

# The entries, filtered by their types.
dialog 5050 OrderLog 0 0 430 150 font "Tahoma" 8 child
  tabstrip 6728 "" 2 2 356 146
  reportlist 6497 "" 8 20 120 122 border showselalways noheader
  listbox 6204 "" 134 20 218 122 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6052 "Filter" 366 4 60 14 tabstop
  button 6838 "Add" 366 28 60 14 tabstop
  button 6028 "DeleteActionDate" 366 44 60 14 tabstop
end

# One entry: its date, type and the two notes.
dialog 5051 OrderLogExpand 0 0 430 110 font "Tahoma" 8 child
  tabstrip 6729 "" 2 2 356 106
  static 6981 "ActionDate" 8 22 60 8
  edit 6411 "" 70 20 70 12 tabstop
  static 6982 "Type" 150 22 40 8
  combo 6754 "" 192 20 150 80 dropdownlist vscroll tabstop
  static 6983 "SystemNote" 8 38 60 8
  edit 6382 "" 70 36 272 30 multiline readonly vscroll
  static 6984 "UserNote" 8 72 60 8
  edit 6538 "" 70 70 272 30 multiline vscroll tabstop
  defbutton 1 "Modify" 366 4 60 14 tabstop
  button 2 "Cancel" 366 20 60 14 tabstop
end
