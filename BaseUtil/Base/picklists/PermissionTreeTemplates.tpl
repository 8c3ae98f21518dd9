# The library to which a staff user's function permissions apply.
dialog 4023 PermissionInfo 0 0 260 200 caption "User Library" font "Tahoma" 8 sysmenu thickframe
  static 7192 "Library" 7 9 40 8
  edit 6778 "" 50 7 60 12 autohscroll
  tree 6780 "" 7 26 186 167 border hasbuttons haslines linesatroot showselalways
  defbutton 1 "OK" 203 7 50 14
  button 2 "Cancel" 203 162 50 14
  button 9 "Help" 203 179 50 14
  static 98 "" 199 7 1 186 sunken
end

# The function permissions of a staff user, one tree per module.
dialog 4024 PrivilegesFunctions 0 0 480 260 caption "Function Permissions" font "Tahoma" 8 sysmenu thickframe
  tabstrip 6118 "" 7 7 400 246
  tree 6123 "" 12 25 390 223 border hasbuttons haslines linesatroot showselalways
  tree 6125 "" 12 25 390 223 border hasbuttons haslines linesatroot showselalways
  tree 6127 "" 12 25 390 223 border hasbuttons haslines linesatroot showselalways
  tree 6129 "" 12 25 390 223 border hasbuttons haslines linesatroot showselalways
  tree 6131 "" 12 25 390 223 border hasbuttons haslines linesatroot showselalways
  tree 6076 "" 12 25 390 223 border hasbuttons haslines linesatroot showselalways
  tree 6120 "" 12 25 390 223 border hasbuttons haslines linesatroot showselalways
  button 7198 "Allowed" 423 7 50 14
  button 7195 "Denied" 423 24 50 14
  button 6782 "Delete" 423 41 50 14
  defbutton 6786 "Modify" 423 58 50 14
  button 6098 "AllowAll" 423 82 50 14
  button 6101 "DenyAll" 423 99 50 14
  button 6104 "DeleteAll" 423 116 50 14
  button 6790 "Find" 423 140 50 14
  button 7200 "FindNext" 423 157 50 14
  button 2 "Close" 423 222 50 14
  button 9 "Help" 423 239 50 14
  static 98 "" 416 7 1 246 sunken
end

# The sub-libraries in which a staff user may or may not use one sub-function.
dialog 4026 PrivilegesFuncsUpdate 0 0 370 236 caption "Sub-library Permissions" font "Tahoma" 8 sysmenu thickframe
  static 6798 "UserLibrary" 7 9 60 8
  edit 6799 "" 70 7 60 12 readonly
  static 6802 "Function" 7 25 60 8
  edit 6800 "" 70 23 230 12 readonly
  static 6803 "SubFunction" 7 41 60 8
  edit 6804 "" 70 39 230 12 readonly
  listbox 6797 "" 7 58 130 171 border vscroll notify ownerdrawvariable hasstrings extendedsel
  button 6807 "" 143 90 24 16
  button 6806 "" 143 112 24 16
  button 6805 "" 143 146 24 16
  listbox 6801 "" 173 58 130 171 border vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 1 "OK" 313 7 50 14
  button 2 "Cancel" 313 198 50 14
  button 9 "Help" 313 215 50 14
  static 98 "" 309 7 1 222 sunken
end

# Everything a staff user may do, read-only.
dialog 4085 PrivilegesFunctionsSum 0 0 300 240 caption "Permission Summary" font "Tahoma" 8 sysmenu thickframe
  tree 6079 "" 7 7 236 226 border hasbuttons haslines linesatroot showselalways
  button 2 "Cancel" 253 202 40 14
  button 9 "Help" 253 219 40 14
  static 98 "" 249 7 1 226 sunken
end
