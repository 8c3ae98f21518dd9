# The photocopy and title-request forms and dialogs of the circulation desk.

# One photocopy request of the current item.
dialog 5028 ItemPhotoExpand 0 0 460 200 font "Tahoma" 8 child
  tabstrip 7414 "" 2 2 390 196
  static 6662 "ID" 8 22 62 8
  edit 6663 "" 72 20 70 12 readonly
  edit 6684 "" 146 20 240 12 readonly autohscroll
  static 6637 "Description" 8 36 62 8
  edit 6636 "" 72 34 314 12 readonly autohscroll
  static 6563 "Author" 8 50 62 8
  edit 6564 "" 72 48 314 12 autohscroll tabstop
  static 6808 "Title" 8 64 62 8
  edit 6809 "" 72 62 314 12 autohscroll tabstop
  static 6766 "Pages" 8 78 62 8
  edit 6765 "" 72 76 120 12 autohscroll tabstop
  static 6707 "Note1" 8 92 62 8
  edit 6708 "" 72 90 150 12 autohscroll tabstop
  static 6727 "Note2" 228 92 40 8
  edit 6728 "" 270 90 116 12 autohscroll tabstop
  static 6823 "PickupLocation" 8 108 62 8
  edit 6822 "" 72 106 60 12 uppercase tabstop
  static 6603 "Charge" 140 108 60 8
  edit 6602 "" 202 106 30 12 uppercase tabstop
  static 6798 "Status" 8 122 62 8
  edit 6797 "" 72 120 30 12 uppercase tabstop
  static 6783 "PrintStatus" 140 122 60 8
  edit 6782 "" 202 120 30 12 uppercase tabstop
  static 6812 "AddlInfo" 8 138 62 8
  edit 6810 "" 72 136 314 28 multiline autovscroll vscroll tabstop
  static 6813 "RequesterName" 8 170 62 8
  edit 6811 "" 72 168 314 12 autohscroll tabstop
  button 7261 "Update" 398 20 58 14 tabstop
  button 2 "Cancel" 398 37 58 14 tabstop
end

# A new photocopy request on the current item.
dialog 5023 ItemCreatePhoto 0 0 400 210 caption "Create Photocopy Request" font "Tahoma" 8 sysmenu
  static 6646 "ID" 8 10 62 8
  edit 6645 "" 72 8 90 12 tabstop autohscroll
  bitmapbutton 7106 "" 166 7 16 14 tabstop
  edit 6671 "" 186 8 150 12 readonly autohscroll
  static 6577 "Author" 8 26 62 8
  edit 6576 "" 72 24 264 12 autohscroll tabstop
  static 6767 "Title" 8 40 62 8
  edit 6768 "" 72 38 264 12 autohscroll tabstop
  static 6734 "Pages" 8 54 62 8
  edit 6733 "" 72 52 120 12 autohscroll tabstop
  static 6694 "Note1" 8 68 62 8
  edit 6693 "" 72 66 120 12 autohscroll tabstop
  static 6714 "Note2" 198 68 36 8
  edit 6713 "" 236 66 100 12 autohscroll tabstop
  static 6751 "PickupLocation" 8 84 62 8
  edit 6750 "" 72 82 60 12 uppercase tabstop
  static 6616 "Charge" 152 84 46 8
  edit 6615 "" 200 82 30 12 uppercase tabstop
  static 6771 "AddlInfo" 8 100 62 8
  edit 6769 "" 72 98 264 40 multiline autovscroll vscroll tabstop
  static 6772 "RequesterName" 8 146 62 8
  edit 6770 "" 72 144 264 12 autohscroll tabstop
  static 6088 "" 8 166 328 20 sunken
  defbutton 6969 "OK" 344 7 50 14 tabstop
  button 2 "Cancel" 344 24 50 14 tabstop
  button 9 "Help" 344 41 50 14 tabstop
end

# The photocopy requests of the current patron: the active ones and the history.
dialog 5069 UserPhoto 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7401 "" 2 2 360 116
  static 7633 "SortType" 8 21 50 8
  combo 7632 "" 60 19 140 120 dropdownlist vscroll tabstop
  listbox 6543 "" 8 36 348 78 tabstop vscroll notify extendedsel ownerdrawvariable hasstrings
  listbox 7634 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7077 "Delete" 368 20 58 14 tabstop
  button 7079 "Shipping" 368 37 58 14 tabstop
  button 7080 "Supply" 368 54 58 14 tabstop
  button 7078 "Goitem" 368 71 58 14 tabstop
end

# One photocopy request of the patron, and the summary of its title.
dialog 5094 UserPhotoExpand 0 0 460 200 font "Tahoma" 8 child
  tabstrip 7246 "" 2 2 390 196
  static 7251 "Description" 8 22 62 8
  edit 7252 "" 72 20 314 12 readonly autohscroll
  static 6579 "Author" 8 36 62 8
  edit 6578 "" 72 34 314 12 autohscroll tabstop
  static 6787 "Title" 8 50 62 8
  edit 6788 "" 72 48 314 12 autohscroll tabstop
  static 6737 "Pages" 8 64 62 8
  edit 6736 "" 72 62 120 12 autohscroll tabstop
  static 6674 "Note1" 8 78 62 8
  edit 6673 "" 72 76 150 12 autohscroll tabstop
  static 6697 "Note2" 228 78 40 8
  edit 6696 "" 270 76 116 12 autohscroll tabstop
  static 6803 "PickupLocat" 8 94 62 8
  edit 6802 "" 72 92 60 12 uppercase tabstop
  static 6621 "Charge" 140 94 60 8
  edit 6620 "" 202 92 30 12 uppercase tabstop
  static 6773 "Status" 8 108 62 8
  edit 6772 "" 72 106 30 12 uppercase tabstop
  static 6755 "PrintStatus" 140 108 60 8
  edit 6754 "" 202 106 30 12 uppercase tabstop
  static 6791 "AddlInfo" 8 124 62 8
  edit 6789 "" 72 122 314 36 multiline autovscroll vscroll tabstop
  static 6792 "RequesterName" 8 166 62 8
  edit 6790 "" 72 164 314 12 autohscroll tabstop
  html 7386 "" 8 20 378 172
  button 7264 "Update" 398 20 58 14 tabstop
  button 2 "Cancel" 398 37 58 14 tabstop
end

# A photocopy request chosen by its number.
dialog 5053 UtilUpdatePhoto 0 0 420 250 caption "Photocopy Request" font "Tahoma" 8 sysmenu
  static 6953 "Doc" 8 8 62 8
  listbox 6952 "" 72 6 280 40 vscroll ownerdrawvariable hasstrings
  static 6779 "Item" 8 52 62 8
  edit 6778 "" 72 50 100 12 readonly
  static 6792 "ID" 8 66 62 8
  edit 6791 "" 72 64 80 12 readonly
  edit 6584 "" 156 64 196 12 readonly autohscroll
  static 6719 "Author" 8 82 62 8
  edit 6718 "" 72 80 280 12 autohscroll tabstop
  static 6875 "Title" 8 96 62 8
  edit 6876 "" 72 94 280 12 autohscroll tabstop
  static 6830 "Pages" 8 110 62 8
  edit 6829 "" 72 108 120 12 autohscroll tabstop
  static 6804 "Note1" 8 124 62 8
  edit 6803 "" 72 122 130 12 autohscroll tabstop
  static 6818 "Note2" 208 124 36 8
  edit 6817 "" 246 122 106 12 autohscroll tabstop
  static 6758 "PickupLocation" 8 140 62 8
  edit 6757 "" 72 138 60 12 uppercase tabstop
  static 6739 "Charge" 140 140 54 8
  edit 6738 "" 196 138 30 12 uppercase tabstop
  static 6855 "Status" 8 154 62 8
  edit 6854 "" 72 152 30 12 uppercase tabstop
  static 6843 "PrintStatus" 140 154 54 8
  edit 6842 "" 196 152 30 12 uppercase tabstop
  static 6879 "AddlInfo" 8 170 62 8
  edit 6877 "" 72 168 280 30 multiline autovscroll vscroll tabstop
  static 6880 "RequesterName" 8 206 62 8
  edit 6878 "" 72 204 280 12 autohscroll tabstop
  static 6092 "" 8 224 344 20 sunken
  defbutton 6975 "Update" 360 6 54 14 tabstop
  button 2 "Cancel" 360 23 54 14 tabstop
  button 9 "Help" 360 40 54 14 tabstop
end

# A new photocopy request for a patron and an item.
dialog 5042 UtilCreatePhoto 0 0 420 250 caption "Create Photocopy Request" font "Tahoma" 8 sysmenu
  static 6496 "Doc" 8 8 62 8
  listbox 6495 "" 72 6 280 40 vscroll ownerdrawvariable hasstrings
  static 6776 "Item" 8 52 62 8
  edit 6777 "" 72 50 100 12 readonly
  static 6789 "ID" 8 66 62 8
  edit 6790 "" 72 64 80 12 readonly
  edit 6591 "" 156 64 196 12 readonly autohscroll
  static 6716 "Author" 8 82 62 8
  edit 6715 "" 72 80 280 12 autohscroll tabstop
  static 6865 "Title" 8 96 62 8
  edit 6866 "" 72 94 280 12 autohscroll tabstop
  static 6842 "Pages" 8 110 62 8
  edit 6841 "" 72 108 120 12 autohscroll tabstop
  static 6815 "Note1" 8 124 62 8
  edit 6816 "" 72 122 130 12 autohscroll tabstop
  static 6827 "Note2" 208 124 36 8
  edit 6828 "" 246 122 106 12 autohscroll tabstop
  static 6756 "PickupLocation" 8 140 62 8
  edit 6755 "" 72 138 60 12 uppercase tabstop
  static 6002 "Charge" 140 140 54 8
  edit 6001 "" 196 138 30 12 uppercase tabstop
  static 6869 "AddlInfo" 8 156 62 8
  edit 6867 "" 72 154 280 40 multiline autovscroll vscroll tabstop
  static 6870 "RequesterName" 8 202 62 8
  edit 6868 "" 72 200 280 12 autohscroll tabstop
  static 6365 "" 8 222 344 20 sunken
  defbutton 1 "OK" 360 6 54 14 tabstop
  button 2 "Cancel" 360 23 54 14 tabstop
  button 9 "Help" 360 40 54 14 tabstop
end

# The letter of a filled photocopy request: the request and its paper, then the patron.
dialog 5089 PhotoLetter 0 0 420 262 caption "Photocopy Letter" font "Tahoma" 8 sysmenu
  static 6503 "Doc" 8 28 62 8
  listbox 6502 "" 72 26 274 36 vscroll ownerdrawvariable hasstrings
  static 6760 "Docno" 8 68 62 8
  edit 6759 "" 72 66 80 12 readonly
  static 6722 "Author" 8 82 62 8
  edit 6721 "" 72 80 274 12 readonly autohscroll
  static 6867 "Title" 8 96 62 8
  edit 6868 "" 72 94 274 12 readonly autohscroll
  static 6833 "Pages" 8 110 62 8
  edit 6832 "" 72 108 120 12 readonly autohscroll
  static 6807 "Note1" 8 124 62 8
  edit 6806 "" 72 122 120 12 readonly autohscroll
  static 6820 "Note2" 198 124 36 8
  edit 6819 "" 236 122 110 12 readonly autohscroll
  static 6741 "Charge" 8 140 62 8
  edit 6740 "" 72 138 30 12 uppercase tabstop
  static 6851 "PaperSize" 8 156 62 8
  combo 6845 "" 72 154 110 80 dropdownlist vscroll tabstop
  edit 6792 "" 186 154 30 12 number tabstop
  combo 6847 "" 72 168 110 80 dropdownlist vscroll tabstop
  edit 6793 "" 186 168 30 12 number tabstop
  combo 6848 "" 72 182 110 80 dropdownlist vscroll tabstop
  edit 6794 "" 186 182 30 12 number tabstop
  combo 6846 "" 222 154 90 80 dropdownlist vscroll tabstop
  edit 6795 "" 316 154 30 12 number tabstop
  combo 6849 "" 222 168 90 80 dropdownlist vscroll tabstop
  edit 7636 "" 316 168 30 12 number tabstop
  combo 6850 "" 222 182 90 80 dropdownlist vscroll tabstop
  edit 6797 "" 316 182 30 12 number tabstop
  static 6776 "ID" 8 30 62 8
  edit 6775 "" 72 28 80 12 readonly
  static 6591 "Address" 8 46 62 8
  edit 6590 "" 72 44 274 12 readonly autohscroll
  edit 6629 "" 72 58 274 12 readonly autohscroll
  edit 6655 "" 72 72 274 12 readonly autohscroll
  edit 6667 "" 72 86 274 12 readonly autohscroll
  edit 6702 "" 72 100 274 12 readonly autohscroll
  static 6858 "Telno" 8 118 62 8
  edit 6857 "" 72 116 120 12 readonly autohscroll
  static 6373 "" 8 240 344 10
  defbutton 6978 "Update" 360 24 54 14 tabstop
  button 2 "Cancel" 360 41 54 14 tabstop
  button 9 "Help" 360 58 54 14 tabstop
end

# The title requests of the current patron.
dialog 5132 UserTitleReq 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7312 "" 2 2 360 116
  listbox 7284 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7294 "Delete" 368 20 58 14 tabstop
end

# The hold request behind a title request, and the summary of its title.
dialog 5127 UserTitleReqExpand 0 0 460 200 font "Tahoma" 8 child
  tabstrip 7286 "" 2 2 390 196
  static 7271 "Author" 8 22 62 8
  edit 7262 "" 72 20 314 12 readonly autohscroll
  static 7272 "Title" 8 36 62 8
  edit 7263 "" 72 34 314 12 readonly autohscroll
  static 7265 "Pages" 8 50 62 8
  edit 7256 "" 72 48 120 12 readonly autohscroll
  static 7267 "Note1" 8 64 62 8
  edit 7257 "" 72 62 150 12 readonly autohscroll
  static 7268 "Note2" 228 64 40 8
  edit 7258 "" 270 62 116 12 readonly autohscroll
  static 7269 "RequesterID" 8 78 62 8
  edit 7259 "" 72 76 70 12 readonly
  edit 7254 "" 146 76 240 12 readonly autohscroll
  static 7251 "OpenDate" 8 94 62 8
  edit 7250 "" 72 92 68 12
  static 7255 "RequestDate" 146 94 52 8
  edit 7253 "" 200 92 68 12
  static 7207 "EndRequestDate" 274 94 50 8
  edit 7203 "" 326 92 68 12 tabstop
  static 7243 "HoldDate" 8 108 62 8
  edit 7242 "" 72 106 68 12
  static 7208 "EndHoldDate" 146 108 52 8
  edit 7204 "" 200 106 68 12
  static 7237 "RecallType" 274 108 50 8
  edit 7234 "" 326 106 30 12 readonly
  static 7238 "PickupLocation" 8 122 62 8
  edit 7235 "" 72 120 60 12 readonly
  static 7239 "Status" 146 122 52 8
  edit 7236 "" 200 120 30 12 readonly
  static 7209 "PrintStatus" 274 122 50 8
  edit 7206 "" 326 120 30 12 readonly
  static 7244 "Priority" 8 136 62 8
  edit 7241 "" 72 134 30 12 readonly
  static 7210 "SendAction" 146 136 52 8
  edit 7205 "" 200 134 30 12 readonly
  check 7232 "RushRequest" 274 136 110 10
  html 7197 "" 8 20 378 172
  button 7285 "Update" 398 20 58 14 tabstop
  button 2 "Cancel" 398 37 58 14 tabstop
end

# A booking of a copy for a patron.
dialog 5125 UtilCreateBooking 0 0 420 232 caption "Create Booking" font "Tahoma" 8 sysmenu
  static 7616 "ID" 8 10 62 8
  edit 7608 "" 72 8 70 12 readonly
  edit 7609 "" 146 8 200 12 readonly autohscroll
  static 7617 "Description" 8 24 62 8
  edit 7610 "" 72 22 274 12 readonly autohscroll
  static 7618 "Note1" 8 40 62 8
  edit 7611 "" 72 38 274 12 autohscroll tabstop
  static 7619 "Note2" 8 54 62 8
  edit 7612 "" 72 52 274 12 autohscroll tabstop
  static 7620 "BookDateFrom" 8 70 62 8
  edit 7613 "" 72 68 68 12 tabstop
  static 7621 "BookHourFrom" 150 70 56 8
  control "timepicker" 7504 "" 208 68 44 12 tabstop
  static 7622 "BookDateTo" 8 84 62 8
  edit 7614 "" 72 82 68 12 tabstop
  static 7623 "BookHourTo" 150 84 56 8
  control "timepicker" 7505 "" 208 82 44 12 tabstop
  check 7507 "DeliveryFlag" 8 100 120 10 tabstop
  static 7624 "PickupLoc" 8 116 62 8
  edit 7615 "" 72 114 60 12 uppercase tabstop
  static 7625 "PickupSubLoc" 150 116 56 8
  edit 7576 "" 208 114 138 12 autohscroll tabstop
  check 7508 "ReturnFlag" 8 132 120 10 tabstop
  static 7626 "ReturnLoc" 8 148 62 8
  edit 7506 "" 72 146 60 12 uppercase tabstop
  static 7627 "ReturnSubLoc" 150 148 56 8
  edit 7527 "" 208 146 138 12 autohscroll tabstop
  static 7628 "HeadTime" 8 164 62 8
  edit 7528 "" 72 162 30 12 number tabstop
  static 7629 "TailTime" 150 164 56 8
  edit 7531 "" 208 162 30 12 number tabstop
  static 7630 "DeliveryTime" 8 178 62 8
  edit 7514 "" 72 176 30 12 number tabstop
  static 7631 "ReleaseTime" 150 178 56 8
  edit 7515 "" 208 176 30 12 number tabstop
  check 7607 "ExactRequest" 8 194 120 10 tabstop
  static 7632 "DeliveryMethod" 150 194 56 8
  edit 7516 "" 208 192 30 12 uppercase tabstop
  static 6369 "" 8 210 338 10
  defbutton 1 "OK" 356 8 56 14 tabstop
  button 7384 "Browser" 356 25 56 14 tabstop
  button 2 "Cancel" 356 42 56 14 tabstop
  button 9 "Help" 356 59 56 14 tabstop
end
