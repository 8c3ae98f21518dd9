# The print daemon's page of the job manager: the targets and libraries the
# workstation's print daemon serves, its interval and its start and log buttons.
dialog 4098 JobMgrPrintDaemon 0 0 420 230 font "Tahoma" 8 child
  tabstrip 6095 "" 2 2 416 226
  reportlist 6675 "" 8 22 330 70 border tabstop
  reportlist 6676 "" 8 98 330 106 border tabstop
  static 6678 "Interval" 8 212 90 10
  edit 6677 "" 100 210 30 12 tabstop number
  button 6693 "Setup" 350 22 62 14 tabstop
  button 6727 "Apply" 350 40 62 14 tabstop
  button 6681 "Activate" 350 58 62 14 tabstop
  button 6679 "ViewLog" 350 76 62 14 tabstop
  button 6680 "ClearLog" 350 94 62 14 tabstop
end

# The installation's known print targets.
dialog 4014 JobMgrTargetSetup 0 0 240 170 caption "Print targets" font "Tahoma" 8 sysmenu thickframe
  listbox 6696 "" 7 7 160 118 tabstop vscroll notify ownerdrawvariable hasstrings
  static 6698 "Name" 7 134 40 9
  edit 6697 "" 7 146 160 12 tabstop autohscroll
  defbutton 6694 "Add" 176 7 56 14
  button 6695 "Delete" 176 25 56 14
  button 1 "Close" 176 131 56 14
  button 9 "Help" 176 149 56 14
end
