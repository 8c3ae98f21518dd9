# The staff privileges hub, the staff user record, the proxies of a user, the choice of an
# administrative library and the budget permissions.

# Staff users of the library with the commands on the selected one.
dialog 4021 Privileges 0 0 360 240 caption "Staff Privileges" font "Tahoma" 8 sysmenu thickframe
  static 6744 "StartPoint" 7 9 60 8
  edit 6745 "" 70 7 90 12 uppercase
  check 6004 "Filter" 170 8 90 10 tabstop
  listbox 6746 "" 7 26 262 207 border vscroll notify ownerdrawvariable hasstrings
  defbutton 6747 "New" 283 7 70 14
  button 6748 "Modify" 283 24 70 14
  button 6749 "Duplicate" 283 41 70 14
  button 6750 "Delete" 283 58 70 14
  button 6751 "Privileges" 283 82 70 14
  button 7189 "Summary" 283 99 70 14
  button 7103 "Proxies" 283 116 70 14
  button 7190 "BudgetPermission" 283 133 70 14
  button 7191 "OrderUnitPermission" 283 150 70 14
  button 2 "Cancel" 283 202 70 14
  button 9 "Help" 283 219 70 14
  static 98 "" 276 7 1 226 sunken
end

# One staff user: login, levels and proxies, contact data, dates and block.
dialog 4022 PrivilegesUpdate 0 0 470 262 caption "Staff User" font "Tahoma" 8 sysmenu
  static 6752 "UserName" 7 9 80 8
  edit 6765 "" 90 7 70 12 uppercase
  static 6777 "UserLibrary" 7 25 80 8
  edit 6779 "" 90 23 70 12 uppercase
  static 6754 "UserPassword" 7 41 80 8
  edit 6766 "" 90 39 70 12 password
  static 6756 "UserLevel" 7 57 80 8
  edit 6767 "" 90 55 40 12
  static 6758 "FunctionProxy" 7 73 80 8
  edit 6768 "" 90 71 70 12 uppercase
  static 6759 "CatalogProxy" 7 89 80 8
  edit 6769 "" 90 87 70 12 uppercase
  static 6760 "BudgetProxy" 7 105 80 8
  edit 6770 "" 90 103 70 12 uppercase
  static 6761 "OrderUnitProxy" 7 121 80 8
  edit 6771 "" 90 119 70 12 uppercase
  static 6762 "UserOwnCreate" 7 137 80 8
  edit 6772 "" 90 135 70 12
  static 6763 "UserOwnCheck" 7 153 80 8
  edit 6773 "" 90 151 70 12
  static 6764 "UserPelvoLevel" 7 169 80 8
  edit 6774 "" 90 167 40 12
  static 6753 "ErmName" 7 185 80 8
  edit 6793 "" 90 183 110 12 autohscroll
  static 6755 "ErmPassword" 7 201 80 8
  edit 7203 "" 90 199 110 12 password autohscroll
  static 6781 "Name" 215 9 70 8
  edit 7194 "" 288 7 175 12 autohscroll
  static 7199 "Department" 215 25 70 8
  edit 6789 "" 288 23 175 12 autohscroll
  static 6783 "Note1" 215 41 70 8
  edit 7196 "" 288 39 175 12 autohscroll
  static 7197 "Note2" 215 57 70 8
  edit 6785 "" 288 55 175 12 autohscroll
  static 6788 "EMail" 215 73 70 8
  edit 6787 "" 288 71 175 12 autohscroll
  static 7201 "Address" 215 89 70 8
  edit 6791 "" 288 87 175 12 autohscroll
  static 6796 "Telephone" 215 105 70 8
  edit 6795 "" 288 103 100 12 autohscroll
  static 6450 "ExpiryDate" 215 121 70 8
  edit 6449 "" 288 119 70 12
  static 6452 "AlertDate" 215 137 70 8
  edit 6451 "" 288 135 70 12
  check 6390 "Block" 215 153 70 10
  static 6776 "BlockReason" 215 169 70 8
  edit 7193 "" 288 167 175 12 autohscroll
  static 6757 "NorrelUnit" 215 185 70 8
  edit 6784 "" 288 183 100 12 autohscroll
  static 6775 "" 7 222 456 10
  defbutton 1 "Ok" 293 241 54 14
  button 2 "Cancel" 351 241 54 14
  button 9 "Help" 409 241 54 14
end

# The administrative libraries a user may be given budget or order-unit rights in.
dialog 4027 SelAdmLibrary 0 0 260 160 caption "Administrative Library" font "Tahoma" 8 sysmenu
  listbox 6808 "" 7 7 186 146 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Ok" 200 7 54 14
  button 2 "Cancel" 200 122 54 14
  button 9 "Help" 200 139 54 14
end

# A user's budget permissions in one administrative library.
dialog 4028 PrivilegesBudgetInfo 0 0 330 200 caption "Budget Permissions" font "Tahoma" 8 sysmenu thickframe
  listbox 6809 "" 7 7 246 186 border vscroll notify ownerdrawvariable hasstrings
  defbutton 6810 "Add" 267 7 56 14
  button 6811 "Modify" 267 24 56 14
  button 6812 "Delete" 267 41 56 14
  button 2 "Close" 267 162 56 14
  button 9 "Help" 267 179 56 14
  static 98 "" 260 7 1 186 sunken
end

# One budget permission: the budget and its four rights.
dialog 4029 BudgetPermission 0 0 290 118 caption "Budget Permission" font "Tahoma" 8 sysmenu
  static 6813 "BudgetCode" 7 9 60 8
  edit 6814 "" 70 7 180 12 autohscroll
  bitmapbutton 6815 "" 254 7 14 12
  check 6816 "BudgetAllocation" 70 27 150 10
  check 6817 "BudgetTransfer" 70 41 150 10
  check 6818 "BudgetEncumbrance" 70 55 150 10
  check 6819 "BudgetExpenditure" 70 69 150 10
  static 6775 "" 7 84 276 10
  defbutton 1 "Ok" 113 97 54 14
  button 2 "Cancel" 171 97 54 14
  button 9 "Help" 229 97 54 14
end

# The users that act under another user's permissions.
dialog 4071 ProxiesDlg 0 0 300 200 caption "Proxy Users" font "Tahoma" 8 sysmenu thickframe
  static 7104 "UserName" 7 9 60 8
  edit 7152 "" 70 7 90 12 uppercase
  listbox 7188 "" 7 26 216 167 border vscroll notify ownerdrawvariable hasstrings
  defbutton 7105 "Select" 237 7 56 14
  button 2 "Cancel" 237 162 56 14
  button 9 "Help" 237 179 56 14
  static 98 "" 230 7 1 186 sunken
end
