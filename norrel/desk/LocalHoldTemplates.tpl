# The local hold on an item of the lending library for a lending request.

dialog 5000 ItemCreateHold 0 0 430 252 caption "Hold on a local item" font "Tahoma" 8 sysmenu
  static 6555 "ID" 8 10 60 8
  edit 6556 "" 70 8 70 12 uppercase tabstop
  edit 6559 "" 144 8 208 12 readonly autohscroll
  static 6543 "Author" 8 24 60 8
  edit 6542 "" 70 22 282 12 autohscroll tabstop
  static 6575 "Title" 8 38 60 8
  edit 6570 "" 70 36 282 12 autohscroll tabstop
  static 6544 "Pages" 8 52 60 8
  edit 6563 "" 70 50 120 12 autohscroll tabstop
  static 6545 "Note1" 8 66 60 8
  edit 6561 "" 70 64 282 12 autohscroll tabstop
  static 6546 "Note2" 8 80 60 8
  edit 6562 "" 70 78 282 12 autohscroll tabstop
  static 6547 "RequesterName" 8 94 60 8
  edit 6574 "" 70 92 282 12 autohscroll tabstop
  static 6550 "FromDate" 8 108 60 8
  edit 6553 "" 70 106 72 12 tabstop
  static 6551 "ToDate" 160 108 28 8
  edit 6571 "" 192 106 72 12 tabstop
  static 6552 "PickupLocation" 8 122 60 8
  edit 6565 "" 70 120 50 12 uppercase tabstop
  static 6554 "RecallType" 140 122 50 8
  edit 6568 "" 192 120 30 12 tabstop
  static 6577 "Priority" 8 136 60 8
  edit 6566 "" 70 134 30 12 tabstop
  static 6578 "NoRequests" 140 136 50 8
  edit 6560 "" 192 134 30 12 tabstop
  check 6504 "RushRequest" 276 122 90 10 tabstop
  check 6502 "ExactRequest" 276 136 76 10 tabstop
  group 6474 "Filter" 8 152 344 74
  static 6579 "SubLibrary" 14 166 54 8
  edit 6569 "" 70 164 50 12 uppercase tabstop
  static 6580 "ItemStatus" 140 166 50 8
  edit 6558 "" 192 164 30 12 uppercase tabstop
  static 6581 "ProcessStatus" 234 166 64 8
  edit 6567 "" 310 164 30 12 uppercase tabstop
  static 6582 "Collection" 14 180 54 8
  edit 6548 "" 70 178 50 12 uppercase tabstop
  static 6583 "Copy" 140 180 50 8
  edit 6549 "" 192 178 40 12 tabstop
  static 6584 "Year" 14 194 54 8
  edit 6573 "" 70 192 60 12 tabstop
  static 6585 "Volume" 140 194 50 8
  edit 6572 "" 192 192 100 12 tabstop
  static 6586 "Part" 14 208 54 8
  edit 6564 "" 70 206 60 12 tabstop
  static 6587 "IssueNumber" 140 208 50 8
  edit 6557 "" 192 206 100 12 tabstop
  static 6516 "" 8 234 414 10
  defbutton 6576 "OK" 364 8 58 14 tabstop
  button 2 "Cancel" 364 26 58 14 tabstop
  button 9 "Help" 364 44 58 14 tabstop
end
