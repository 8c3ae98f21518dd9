# The sample forms of the form view tests. A form's template is its layout: its size is
# the form's scroll range, and every control the form registers has a line here.

# A record on two screens: title, author and photograph; notes and the record display.
dialog 9701 SampleForm 0 0 300 190 font "Tahoma" 8 child
  tabstrip 90 "" 4 4 292 16
  static 101 "Title" 10 28 50 10
  edit 102 "" 64 26 150 12 tabstop autohscroll
  static 103 "Author" 10 46 50 10
  edit 104 "" 64 44 150 12 tabstop autohscroll
  picture 110 "" 224 26 66 80 border
  static 105 "Notes" 10 28 50 10
  edit 106 "" 64 26 150 40 tabstop multiline wantreturn vscroll
  html 120 "" 10 74 280 90
  defbutton 1 "Update" 130 170 50 14 tabstop
  button 107 "Save" 130 170 50 14 tabstop
  button 2 "Cancel" 186 170 50 14 tabstop hidden
end

# A list above which the sample form sits in the form-hosting dialog.
dialog 9702 SampleListForm 0 0 300 80 font "Tahoma" 8 child
  static 201 "Records" 10 6 100 10
  listbox 202 "" 10 18 200 56 tabstop vscroll
  button 203 "Open" 220 18 60 14 tabstop
end
