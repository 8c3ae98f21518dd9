# The course reserve forms and dialogs of the circulation client.

# The library's courses: sort, start text, list; new, duplicate, delete at the right.
dialog 5149 Course 0 0 430 130 font "Tahoma" 8 child
  tabstrip 6987 "" 2 2 360 126
  group 6962 "Sort" 8 20 348 26
  radio 6959 "Department" 14 32 66 10 group tabstop
  radio 6972 "CourseName" 84 32 54 10
  radio 6980 "CourseNumber" 142 32 60 10
  radio 6982 "Instructor" 206 32 64 10
  radio 6527 "Unit" 274 32 50 10
  static 6961 "StartPoint" 8 52 56 8
  edit 6967 "" 66 50 160 12 autohscroll tabstop
  listbox 6984 "" 8 66 348 56 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6985 "NewCourse" 368 20 58 14 tabstop
  button 6981 "DupCourse" 368 37 58 14 tabstop
  button 6971 "DeleteCourse" 368 54 58 14 tabstop
end

# The server's information page of the current course.
dialog 5163 CourseInfo 0 0 430 200 font "Tahoma" 8 child
  tabstrip 6862 "" 2 2 426 196
  html 6546 "" 8 20 414 172
end

# One course: its information page, and the course record.
dialog 5153 CourseExpand 0 0 430 170 font "Tahoma" 8 child
  tabstrip 6946 "" 2 2 360 166
  html 6947 "" 8 20 348 144
  static 6948 "CourseNumber" 8 22 62 8
  edit 6941 "" 72 20 100 12 autohscroll tabstop
  static 6949 "CourseName" 8 36 62 8
  edit 6937 "" 72 34 280 12 autohscroll tabstop
  static 6943 "Department" 8 50 62 8
  edit 6938 "" 72 48 120 12 uppercase tabstop
  static 6931 "Instructor" 8 64 62 8
  edit 6932 "" 72 62 180 12 autohscroll tabstop
  check 6763 "AllInstructors" 258 63 96 10 tabstop
  static 6529 "Period" 8 78 62 8
  edit 6928 "" 72 76 180 12 uppercase tabstop
  static 6536 "From" 8 92 62 8
  edit 6924 "" 72 90 60 12 tabstop
  static 6540 "To" 140 92 30 8
  edit 6925 "" 172 90 60 12 tabstop
  static 6944 "Note" 8 106 62 8
  edit 6939 "" 72 104 280 12 autohscroll tabstop
  static 6908 "Unit" 8 120 62 8
  edit 6901 "" 72 118 80 12 uppercase tabstop
  static 6923 "WeeklyHours" 8 134 62 8
  edit 6910 "" 72 132 24 12 tabstop
  static 6916 "StudentsNum" 140 134 60 8
  edit 6909 "" 202 132 40 12 number tabstop
  defbutton 1 "Update" 368 20 58 14 tabstop
  button 7643 "Default" 368 37 58 14 tabstop
  button 2 "Cancel" 368 54 58 14 tabstop
end

# The documents of the current course (or of the common pool).
dialog 5156 CourseDoc 0 0 430 160 font "Tahoma" 8 child
  tabstrip 6933 "" 2 2 360 156
  static 6895 "SortType" 8 22 50 8
  combo 6872 "" 60 20 140 80 dropdownlist vscroll tabstop
  listbox 6532 "" 8 36 348 104 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  edit 7626 "" 8 142 348 12 readonly autohscroll
  button 6894 "Search" 368 20 58 14 tabstop
  button 6544 "CatNew" 368 35 58 14 tabstop
  button 6888 "LoadFile" 368 50 58 14 tabstop
  button 6878 "EditNotes" 368 65 58 14 tabstop
  button 6545 "Copyright" 368 80 58 14 tabstop
  button 6851 "MoveTo" 368 95 58 14 tabstop
  button 6751 "Suppress" 368 110 58 14 tabstop
  button 6883 "DeleteDoc" 368 125 58 14 tabstop
  button 6884 "PushCat" 368 140 58 14 tabstop
end

# One course document: its text, its items, the courses that hold it.
dialog 5159 CourseDocExpand 0 0 430 170 font "Tahoma" 8 child
  tabstrip 6929 "" 2 2 360 166
  html 6900 "" 8 20 348 144
  static 6895 "SortType" 8 22 50 8
  combo 6872 "" 60 20 140 80 dropdownlist vscroll tabstop
  listbox 6927 "" 8 36 348 128 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 6899 "HoldRequest" 368 20 58 14 tabstop
  button 6542 "ChangeItem" 368 37 58 14 tabstop
  button 6893 "Items" 368 54 58 14 tabstop
  listbox 6749 "" 8 20 348 144 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6632 "Course" 368 20 58 14 tabstop
end

# The four notes of a course document.
dialog 5169 CourseDocNotes 0 0 330 110 caption "" font "Tahoma" 8 sysmenu
  static 6824 "Notes" 8 6 250 8
  static 6572 "Note1" 8 22 50 8
  edit 6594 "" 60 20 200 12 autohscroll tabstop
  static 6574 "Note2" 8 38 50 8
  edit 6596 "" 60 36 200 12 autohscroll tabstop
  static 6586 "Note3" 8 54 50 8
  edit 6637 "" 60 52 200 12 autohscroll tabstop
  static 6593 "Note4" 8 70 50 8
  edit 6597 "" 60 68 200 12 autohscroll tabstop
  defbutton 1 "OK" 268 20 54 14 tabstop
  button 2 "Cancel" 268 37 54 14 tabstop
  button 9 "Help" 268 54 54 14 tabstop
end

# The copyright values of a document of a course.
dialog 5080 CopyrightValuesDlg 0 0 340 120 caption "" font "Tahoma" 8 sysmenu
  static 6734 "URL" 8 10 50 8
  edit 6732 "" 60 8 210 12 readonly autohscroll
  static 6731 "Copyright" 8 26 50 8
  combo 6727 "" 60 24 140 80 dropdownlist vscroll tabstop
  static 6712 "FeeType" 8 42 50 8
  combo 6710 "" 60 40 140 80 dropdownlist vscroll tabstop
  static 6723 "Provider" 8 58 50 8
  edit 6719 "" 60 56 210 12 autohscroll tabstop
  static 6700 "Cost" 8 74 50 8
  edit 6690 "" 60 72 210 12 autohscroll tabstop
  static 7625 "" 8 92 262 20
  defbutton 1 "OK" 278 8 54 14 tabstop
  button 2 "Cancel" 278 25 54 14 tabstop
  button 9 "Help" 278 42 54 14 tabstop
end

# The patron of course hold requests.
dialog 5170 CourseHoldReqDlg 0 0 270 70 caption "" font "Tahoma" 8 sysmenu
  static 6813 "ID" 8 10 40 8
  edit 6812 "" 50 8 150 12 autohscroll tabstop
  check 6784 "MarkPrinted" 50 28 150 10 tabstop
  check 7637 "ExactCopy" 50 42 150 10 tabstop
  defbutton 1 "OK" 208 8 54 14 tabstop
  button 2 "Cancel" 208 25 54 14 tabstop
  button 9 "Help" 208 42 54 14 tabstop
end
