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

# One budget on five screens: record, object codes and limits, balance, transactions and
# order units. The screens share the area under the tabs.
dialog 5017 AdminBudgetsExpand 0 0 442 164 font "Tahoma" 8 child
  tabstrip 6782 "" 2 2 370 160
  static 6990 "BudgetCode" 8 22 66 8
  edit 6788 "" 76 20 102 12 uppercase autohscroll tabstop
  static 6991 "Name" 184 22 54 8
  edit 6816 "" 240 20 126 12 autohscroll tabstop
  static 6992 "BudgetParent" 8 36 66 8
  edit 6790 "" 76 34 88 12 uppercase autohscroll tabstop
  bitmapbutton 6791 "" 166 34 12 12 tabstop
  static 6993 "BudgetType" 184 36 54 8
  combo 6794 "" 240 34 56 80 dropdownlist vscroll tabstop
  static 6994 "BudgetStatus" 300 36 28 8
  combo 6808 "" 328 34 38 80 dropdownlist vscroll tabstop
  static 6995 "ExternalBudget" 8 50 66 8
  edit 6786 "" 76 48 102 12 uppercase autohscroll tabstop
  static 6996 "Department" 184 50 54 8
  combo 6818 "" 240 48 76 80 dropdownlist vscroll tabstop
  check 6792 "External" 320 48 48 12 tabstop
  static 6997 "OpenDate" 8 64 66 8
  edit 6784 "" 76 62 56 12 readonly
  static 6998 "ValidFrom" 136 64 48 8
  edit 6796 "" 186 62 64 12 tabstop
  static 6999 "ValidTo" 254 64 16 8
  edit 6806 "" 272 62 64 12 tabstop
  static 7000 "BudgetGroup" 8 78 66 8
  combo 6813 "" 76 76 54 80 dropdownlist vscroll tabstop
  combo 6810 "" 134 76 54 80 dropdownlist vscroll tabstop
  combo 6809 "" 192 76 54 80 dropdownlist vscroll tabstop
  combo 6814 "" 250 76 54 80 dropdownlist vscroll tabstop
  combo 6811 "" 308 76 58 80 dropdownlist vscroll tabstop
  static 7001 "Note1" 8 92 66 8
  edit 6798 "" 76 90 290 12 autohscroll tabstop
  static 7002 "Note2" 8 106 66 8
  edit 6800 "" 76 104 290 12 autohscroll tabstop
  static 7003 "Note3" 8 120 66 8
  edit 6802 "" 76 118 290 12 autohscroll tabstop
  static 7004 "Note4" 8 134 66 8
  edit 6804 "" 76 132 290 12 autohscroll tabstop
  static 7005 "ObjectCode" 8 22 120 8
  reportlist 6571 "" 8 32 180 124 border showselalways noheader tabstop
  static 6441 "MaxOverCom" 196 34 90 8
  control "Custom" 6751 "" 290 32 70 12 tabstop
  static 6439 "MaxOverExp" 196 50 90 8
  control "Custom" 6763 "" 290 48 70 12 tabstop
  check 6516 "AbsolutePercent" 196 66 164 12 tabstop
  check 6780 "OverCredit" 196 82 164 12 tabstop
  check 6744 "AnnualBudget" 196 98 164 12 tabstop
  check 6827 "CheckHierarchy" 8 20 160 12 tabstop
  html 6469 "" 8 36 358 120
  button 6826 "BalancePrint" 378 36 60 14 tabstop
  static 7006 "Kinds" 8 22 90 8
  reportlist 6821 "" 8 32 90 124 border showselalways noheader tabstop
  listbox 6822 "" 104 20 264 136 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6462 "TrFilter" 378 36 60 14 tabstop
  button 6532 "TrAdd" 378 52 60 14 tabstop
  button 6536 "TrPrint" 378 68 60 14 tabstop
  button 6539 "TrTransfer" 378 84 60 14 tabstop
  static 7007 "OrderUnits" 8 22 144 8
  reportlist 6470 "" 8 32 358 124 border showselalways noheader tabstop
  button 6471 "RecordUpdate" 378 36 60 14 tabstop
  defbutton 6820 "Update" 378 4 60 14
  button 2 "Cancel" 378 20 60 14 tabstop
end
