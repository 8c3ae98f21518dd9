# The sub-libraries (or order units) of one record: the record's own codes on the left,
# the codes that can be chosen on the right, and the arrows between them (add, picture
# 512, points left; remove, 516, right).
dialog 3082 RecordSubLibrary 0 0 330 180 caption "Sub-libraries of the Record" font "Tahoma" 8 sysmenu thickframe
  listbox 6182 "" 139 7 130 166 border vscroll notify ownerdrawvariable hasstrings extendedsel
  bitmapbutton 6484 "" 113 60 20 16
  bitmapbutton 6483 "" 113 82 20 16
  listbox 6068 "" 7 7 100 166 border vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 1 "OK" 273 7 50 14
  button 2 "Cancel" 273 142 50 14
  button 9 "Help" 273 159 50 14
end

# The form-format editor: screen 0 holds the title, signature, address blocks and the
# kind of each section; screens 1 to 10 the line list of one section each.
dialog 3127 XslCreator 0 0 420 240 caption "Printout Form Format" font "Tahoma" 8 sysmenu thickframe
  static 6814 "Title" 10 24 60 8
  edit 6813 "" 72 22 260 12 autohscroll
  static 6810 "Signature" 10 40 60 8
  check 6811 "" 72 40 10 10
  edit 6812 "" 86 38 246 28 multiline vscroll
  static 6827 "Section1" 10 76 50 8
  combo 6837 "" 62 74 90 80 dropdownlist vscroll
  static 6828 "Section2" 10 92 50 8
  combo 6838 "" 62 90 90 80 dropdownlist vscroll
  static 6829 "Section3" 10 108 50 8
  combo 6839 "" 62 106 90 80 dropdownlist vscroll
  static 6830 "Section4" 10 124 50 8
  combo 6840 "" 62 122 90 80 dropdownlist vscroll
  static 6831 "Section5" 10 140 50 8
  combo 6841 "" 62 138 90 80 dropdownlist vscroll
  static 6832 "Section6" 180 76 50 8
  combo 6842 "" 232 74 90 80 dropdownlist vscroll
  static 6833 "Section7" 180 92 50 8
  combo 6843 "" 232 90 90 80 dropdownlist vscroll
  static 6834 "Section8" 180 108 50 8
  combo 6844 "" 232 106 90 80 dropdownlist vscroll
  static 6835 "Section9" 180 124 50 8
  combo 6845 "" 232 122 90 80 dropdownlist vscroll
  static 6836 "Section10" 180 140 50 8
  combo 6846 "" 232 138 90 80 dropdownlist vscroll
  static 6815 "Sublibaddress" 10 162 100 8
  check 6882 "" 112 162 10 10
  static 6880 "Patronaddress" 10 176 100 8
  check 6883 "" 112 176 10 10
  static 6881 "Vendoraddress" 180 162 100 8
  check 6884 "" 282 162 10 10
  static 6885 "Transferaddress" 180 176 100 8
  check 6886 "" 282 176 10 10
  reportlist 6816 "" 10 22 322 210 border
  reportlist 6817 "" 10 22 322 210 border
  reportlist 6818 "" 10 22 322 210 border
  reportlist 6819 "" 10 22 322 210 border
  reportlist 6820 "" 10 22 322 210 border
  reportlist 6821 "" 10 22 322 210 border
  reportlist 6822 "" 10 22 322 210 border
  reportlist 6823 "" 10 22 322 210 border
  reportlist 6824 "" 10 22 322 210 border
  reportlist 6825 "" 10 22 322 210 border
  bitmapbutton 6848 "" 340 60 20 16
  bitmapbutton 6849 "" 340 80 20 16
  check 6851 "Bold" 340 104 70 10
  check 6853 "Italic" 340 118 70 10
  check 6852 "Underline" 340 132 70 10
  defbutton 6861 "OK" 360 22 54 14
  button 522 "Preview" 360 40 54 14
  button 2 "Cancel" 360 200 54 14
  button 9 "Help" 360 218 54 14
end
