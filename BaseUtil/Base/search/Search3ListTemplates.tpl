# The item and circulation views of the navigation trees: item history, the circulation
# log with its entry, the document triggers with their detail, and the triggers by date.

# The history of one item: two server lists and the item's earlier versions.
dialog 4043 ItemHistory 0 0 295 140 font "Tahoma" 8 child
  tabstrip 6867 "" 5 5 285 130
  listbox 6866 "" 10 25 275 105 tabstop vscroll notify ownerdrawvariable hasstrings
  listbox 6865 "" 10 25 275 105 tabstop vscroll notify ownerdrawvariable hasstrings
  listbox 6861 "" 10 25 220 105 tabstop vscroll notify ownerdrawvariable hasstrings
  defbutton 6862 "ViewChange" 235 37 50 14 tabstop
  button 6863 "RemoveChange" 235 53 50 14 tabstop
  button 6864 "RestoreChange" 235 69 50 14 tabstop
end

# The circulation log of a patron or an item: the log types to show, grouping, and the lines.
dialog 4073 CirculationLog 0 0 375 180 font "Tahoma" 8 child
  tabstrip 6223 "" 5 5 365 170
  reportlist 6314 "" 10 25 230 75 border showselalways noheader
  button 6315 "Filter" 245 25 50 14 tabstop
  check 6225 "GroupByTrans" 245 50 120 12 tabstop
  check 6266 "ShowTransaction" 245 65 120 12 tabstop
  listbox 6262 "" 10 105 300 65 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6264 "Add" 315 117 50 14 tabstop
  button 6265 "GoItem" 315 133 50 14 tabstop
end

# One entry of the circulation log: its date, type and notes.
dialog 4072 CirculationLogExpand 0 0 365 94 font "Tahoma" 8 child
  tabstrip 6380 "" 5 5 355 85
  static 6074 "ActionDate" 10 25 80 12
  control "Custom" 6411 "" 95 25 60 12 tabstop
  static 6345 "Type" 10 40 80 12
  combo 6344 "" 95 40 135 123 dropdownlist vscroll tabstop
  static 6342 "SystemNote" 10 55 80 12
  edit 6379 "" 95 55 205 12 readonly
  static 6121 "UserNote" 10 70 80 12
  edit 6343 "" 95 70 205 12 tabstop
  defbutton 1 "Modify" 305 25 50 14 tabstop
  button 2 "Cancel" 305 41 50 14 tabstop
end

# The triggers of one document.
dialog 4061 DocTriggerList 0 0 190 95 font "Tahoma" 8 child
  tabstrip 6013 "" 5 5 180 85
  listbox 7042 "" 10 25 115 58 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6592 "New" 130 37 50 14 tabstop
  button 7043 "Delete" 130 53 50 14 tabstop
  button 2 "Cancel" 130 69 50 14 tabstop
end

# One trigger of the document.
dialog 4062 DocTriggerListExpand 0 0 310 94 font "Tahoma" 8 child
  tabstrip 6014 "" 5 5 300 84
  static 7044 "OpenDate" 10 25 100 12
  edit 7048 "" 115 25 70 12 readonly
  static 7045 "TriggerDate" 10 40 100 12
  control "Custom" 7049 "" 115 40 70 12 tabstop
  static 7046 "Department" 10 55 100 12
  edit 7051 "" 115 55 70 12 tabstop
  static 7047 "TriggerText" 10 70 100 12
  edit 7053 "" 115 70 130 12 tabstop
  defbutton 1 "Modify" 250 25 50 14 tabstop
  button 2 "Cancel" 250 41 50 14 tabstop
end

# The triggers of the library whose dates fall in a range of days.
dialog 4066 TriggersList 0 0 370 160 font "Tahoma" 8 child
  tabstrip 6000 "" 5 5 360 150
  group 7041 "FilterGroup" 10 25 300 45
  static 6617 "From" 15 35 70 12
  edit 6613 "" 90 35 40 12 tabstop
  static 6618 "To" 135 35 70 12
  edit 6614 "" 210 35 40 12 tabstop
  static 6619 "Department" 15 50 70 12
  edit 6615 "" 90 50 40 12 tabstop
  defbutton 1 "Go" 255 35 50 14 tabstop
  listbox 6616 "" 10 75 295 58 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6620 "Delete" 310 87 50 14 tabstop
  button 6621 "Select" 310 103 50 14 tabstop
  button 6622 "Select2" 310 119 50 14 tabstop
  button 2 "Cancel" 310 135 50 14 tabstop
  static 6269 "SortType" 80 135 75 12 right
  combo 6268 "" 160 135 145 81 dropdownlist vscroll tabstop
end
