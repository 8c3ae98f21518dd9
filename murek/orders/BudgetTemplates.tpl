# The budgets of the administration tab: the budget list and the budget record.

# The budgets found by a search mode and the filters.
dialog 5016 AdminBudgets 0 0 442 170 font "Tahoma" 8 child
  tabstrip 6782 "" 2 2 370 166
  group 6713 "Filter" 8 18 358 52
  static 6455 "Mode" 14 30 30 8
  combo 6454 "" 46 28 70 80 dropdownlist vscroll tabstop
  edit 6029 "" 120 28 140 12 autohscroll tabstop
  button 6548 "Apply" 266 27 46 14 tabstop
  button 6586 "Clear" 316 27 46 14 tabstop
  static 6611 "SubLibrary" 14 50 46 8
  edit 6308 "" 62 48 34 12 uppercase tabstop
  static 6589 "Year" 102 50 24 8
  edit 6603 "" 128 48 30 12 tabstop
  static 6598 "Status" 164 50 30 8
  edit 6593 "" 196 48 24 12 uppercase tabstop
  check 6560 "ViewAuthorized" 230 48 100 12 tabstop
  listbox 6612 "" 8 74 358 90 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6078 "New" 378 4 60 14 tabstop
  button 6604 "Duplicate" 378 20 60 14 tabstop
  button 6126 "Delete" 378 36 60 14 tabstop
end

# One budget: its record.
dialog 5017 AdminBudgetsExpand 0 0 442 130 font "Tahoma" 8 child
  tabstrip 6783 "" 2 2 370 126
  static 6990 "BudgetCode" 8 22 70 8
  edit 6040 "" 80 20 110 12 uppercase autohscroll tabstop
  static 6991 "BudgetName" 196 22 40 8
  edit 6041 "" 238 20 128 12 autohscroll tabstop
  static 6992 "ParentBudget" 8 38 70 8
  edit 6042 "" 80 36 110 12 uppercase autohscroll tabstop
  static 6993 "BudgetType" 196 38 40 8
  edit 6043 "" 238 36 40 12 uppercase tabstop
  static 6994 "Status" 284 38 30 8
  edit 6044 "" 316 36 24 12 uppercase tabstop
  static 6995 "Department" 8 54 70 8
  edit 6045 "" 80 52 110 12 autohscroll tabstop
  static 6996 "ValidFrom" 8 70 70 8
  edit 6046 "" 80 68 70 12 tabstop
  static 6997 "ValidTo" 196 70 40 8
  edit 6047 "" 238 68 70 12 tabstop
  static 6998 "MaxOverCommitment" 8 86 70 8
  edit 6048 "" 80 84 70 12 tabstop
  static 6999 "MaxOverExpenditure" 196 86 40 8
  edit 6049 "" 238 84 70 12 tabstop
  static 7000 "Note" 8 102 70 8
  edit 6050 "" 80 100 286 12 autohscroll tabstop
  defbutton 1 "Store" 378 4 60 14 tabstop
  button 2 "Cancel" 378 20 60 14 tabstop
end
