# Templates of the self-drawn controls.

# The month calendar of a date edit: a pop-up with a sizing border, the calendar filling it.
dialog 1008 CalendarDlg 0 0 165 100 font "MS Sans Serif" 8 popup thickframe nocaption
  control "monthcalendar" 6098 "" 0 0 165 100 tabstop
end
