# The hold forms and dialogs of the circulation desk.

# The hold and title requests of the current item.
dialog 5024 ItemHoldList 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7177 "" 2 2 360 116
  check 7311 "Filter" 8 20 200 10 tabstop
  listbox 6608 "" 8 34 348 80 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6964 "Delete" 368 20 58 14 tabstop
  button 7275 "Borrower" 368 37 58 14 tabstop
  button 7000 "Print" 368 54 58 14 tabstop
  button 7002 "SlipPrint" 368 71 58 14 tabstop
  button 7003 "PelvoLog" 368 88 58 14 tabstop
end

# One request of the item: the request on the first screen, the item it asks for on the second.
dialog 5088 ItemHoldExpand 0 0 460 200 font "Tahoma" 8 child
  tabstrip 7179 "" 2 2 390 196
  static 6747 "ID" 8 22 62 8
  edit 6746 "" 72 20 70 12 readonly
  edit 6798 "" 146 20 240 12 readonly autohscroll
  static 6666 "Description" 8 36 62 8
  edit 6665 "" 72 34 314 12 readonly autohscroll
  static 6566 "Author" 8 50 62 8
  edit 6565 "" 72 48 314 12 autohscroll tabstop
  static 6937 "Title" 8 64 62 8
  edit 6936 "" 72 62 314 12 autohscroll tabstop
  static 6850 "Pages" 8 78 62 8
  edit 6849 "" 72 76 120 12 autohscroll tabstop
  static 6811 "Note1" 8 92 62 8
  edit 6810 "" 72 90 150 12 autohscroll tabstop
  static 6825 "Note2" 228 92 40 8
  edit 6823 "" 270 90 116 12 autohscroll tabstop
  static 6828 "RequesterName" 8 106 62 8
  edit 6824 "" 72 104 314 12 autohscroll tabstop
  static 6836 "OpenDate" 8 122 62 8
  edit 6835 "" 72 120 60 12
  static 6915 "RequestDate" 140 122 60 8
  edit 6914 "" 202 120 60 12 tabstop
  static 6710 "EndRequestDate" 270 122 56 8
  edit 6709 "" 328 120 58 12 tabstop
  static 6730 "HoldDate" 8 136 62 8
  edit 6729 "" 72 134 60 12
  static 6688 "EndHoldDate" 140 136 60 8
  edit 6687 "" 202 134 60 12 tabstop
  static 6872 "PickupLocation" 270 136 56 8
  edit 6871 "" 328 134 58 12 uppercase tabstop
  static 6923 "SendAction" 8 150 62 8
  edit 6922 "" 72 148 30 12 readonly
  static 6927 "Status" 140 150 60 8
  edit 6926 "" 202 148 30 12 uppercase tabstop
  static 6883 "PrintStatus" 270 150 56 8
  edit 6882 "" 328 148 30 12 uppercase tabstop
  static 6908 "RecallType" 8 164 62 8
  edit 6907 "" 72 162 30 12 tabstop
  static 6893 "Priority" 140 164 60 8
  edit 6892 "" 202 162 30 12 tabstop
  check 6482 "RushRequest" 270 164 110 10 tabstop
  static 6934 "SubLibrary" 8 22 62 8
  edit 6935 "" 72 20 60 12 uppercase tabstop
  static 6788 "ItemStatus" 8 36 62 8
  edit 6787 "" 72 34 30 12 uppercase tabstop
  static 6904 "ProcessStatus" 8 50 62 8
  edit 6903 "" 72 48 30 12 uppercase tabstop
  static 6620 "Collection" 8 64 62 8
  edit 6619 "" 72 62 60 12 uppercase tabstop
  static 6651 "Copy" 8 78 62 8
  edit 6649 "" 72 76 40 12 tabstop
  static 6946 "Year" 8 92 62 8
  edit 6945 "" 72 90 60 12 tabstop
  static 6941 "Volume" 8 106 62 8
  edit 6940 "" 72 104 120 12 tabstop
  static 6866 "Part" 8 120 62 8
  edit 6865 "" 72 118 120 12 tabstop
  static 6772 "IssueNumber" 8 134 62 8
  edit 6771 "" 72 132 120 12 tabstop
  button 7260 "Update" 398 20 58 14 tabstop
  button 2 "Cancel" 398 37 58 14 tabstop
end

# The hold and title requests of the current patron.
dialog 5065 UserHold 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7400 "" 2 2 360 116
  listbox 6534 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7046 "Delete" 368 20 58 14 tabstop
  button 7047 "GoItem" 368 37 58 14 tabstop
  button 7049 "GoItemRequests" 368 54 58 14 tabstop
  button 7631 "PrintSlip" 368 71 58 14 tabstop
  button 7633 "PelvoLog" 368 88 58 14 tabstop
end

# One request of the patron: the request, the item it asks for, the title's summary.
dialog 5093 UserHoldExpand 0 0 460 200 font "Tahoma" 8 child
  tabstrip 7233 "" 2 2 390 196
  static 6564 "Author" 8 22 62 8
  edit 6563 "" 72 20 314 12 autohscroll tabstop
  static 6923 "Title" 8 36 62 8
  edit 6921 "" 72 34 314 12 autohscroll tabstop
  static 6809 "Pages" 8 50 62 8
  edit 6808 "" 72 48 120 12 autohscroll tabstop
  static 6765 "Note1" 8 64 62 8
  edit 6764 "" 72 62 150 12 autohscroll tabstop
  static 6783 "Note2" 228 64 40 8
  edit 6781 "" 270 62 116 12 autohscroll tabstop
  static 6784 "RequesterName" 8 78 62 8
  edit 6782 "" 72 76 314 12 autohscroll tabstop
  static 6837 "RequesterID" 8 92 62 8
  edit 6833 "" 72 90 70 12 readonly
  edit 6880 "" 146 90 240 12 readonly autohscroll
  static 6797 "OpenDate" 8 108 62 8
  edit 6796 "" 72 106 60 12
  static 6895 "RequestDate" 140 108 60 8
  edit 6891 "" 202 106 60 12 tabstop
  static 6686 "EndRequestDate" 270 108 56 8
  edit 6685 "" 328 106 58 12 tabstop
  static 6708 "HoldDate" 8 122 62 8
  edit 6707 "" 72 120 60 12
  static 6662 "EndHoldDate" 140 122 60 8
  edit 6661 "" 202 120 60 12 tabstop
  static 6838 "PickupLocation" 270 122 56 8
  edit 6834 "" 328 120 58 12 uppercase tabstop
  static 6909 "Status" 8 136 62 8
  edit 6906 "" 72 134 30 12 uppercase tabstop
  static 6851 "PrintStatus" 140 136 60 8
  edit 6848 "" 202 134 30 12 uppercase tabstop
  static 6884 "RecallType" 270 136 56 8
  edit 6881 "" 328 134 30 12 tabstop
  static 6862 "Priority" 8 150 62 8
  edit 6861 "" 72 148 30 12 tabstop
  static 6899 "SendAction" 140 150 60 8
  edit 6898 "" 202 148 30 12 readonly
  check 6481 "RushRequest" 270 150 110 10 tabstop
  static 6916 "SubLibrary" 8 22 62 8
  edit 6917 "" 72 20 60 12 uppercase tabstop
  static 6753 "ItemStatus" 8 36 62 8
  edit 6752 "" 72 34 30 12 uppercase tabstop
  static 6009 "ProcessStatus" 8 50 62 8
  edit 6008 "" 72 48 30 12 uppercase tabstop
  static 6616 "Collection" 8 64 62 8
  edit 6618 "" 72 62 60 12 uppercase tabstop
  static 6647 "Copy" 8 78 62 8
  edit 6648 "" 72 76 40 12 tabstop
  static 6933 "Year" 8 92 62 8
  edit 6934 "" 72 90 60 12 tabstop
  static 6931 "Volume" 8 106 62 8
  edit 6930 "" 72 104 120 12 tabstop
  static 6016 "Part" 8 120 62 8
  edit 6015 "" 72 118 120 12 tabstop
  static 6736 "IssueNumber" 8 134 62 8
  edit 6735 "" 72 132 120 12 tabstop
  html 7385 "" 8 20 378 172
  button 7266 "Update" 398 20 58 14 tabstop
  button 2 "Cancel" 398 37 58 14 tabstop
end

# A new hold or title request on the current item.
dialog 5022 ItemCreateHold 0 0 420 292 caption "Create Hold Request" font "Tahoma" 8 sysmenu
  static 7319 "SysNo" 8 26 60 8
  edit 7316 "" 70 24 50 12 readonly
  edit 7317 "" 124 24 34 12 readonly
  static 7320 "Item" 8 40 60 8
  listbox 7318 "" 70 38 276 34 border vscroll notify ownerdrawvariable hasstrings
  static 6695 "ID" 8 78 60 8
  edit 6694 "" 70 76 70 12 uppercase tabstop
  edit 6753 "" 144 76 202 12 readonly autohscroll
  static 6578 "Author" 8 92 60 8
  edit 6577 "" 70 90 276 12 autohscroll tabstop
  static 6897 "Title" 8 106 60 8
  edit 6896 "" 70 104 276 12 autohscroll tabstop
  static 6815 "Pages" 8 120 60 8
  edit 6814 "" 70 118 120 12 autohscroll tabstop
  static 6786 "Note1" 8 134 60 8
  edit 6785 "" 70 132 130 12 autohscroll tabstop
  static 6800 "Note2" 206 134 40 8
  edit 6801 "" 248 132 98 12 autohscroll tabstop
  static 6803 "RequesterName" 8 148 60 8
  edit 6802 "" 70 146 276 12 autohscroll tabstop
  static 6673 "FromDate" 8 162 60 8
  edit 6672 "" 70 160 60 12 tabstop
  static 6905 "ToDate" 136 162 64 8
  edit 6904 "" 202 160 60 12 tabstop
  static 6841 "PickupLocation" 8 176 60 8
  edit 6840 "" 70 174 60 12 uppercase tabstop
  static 6876 "RecallType" 136 176 64 8
  edit 6875 "" 202 174 30 12 tabstop
  static 6853 "Priority" 8 190 60 8
  edit 6852 "" 70 188 30 12 tabstop
  static 6770 "NoRequests" 136 190 64 8
  edit 6769 "" 202 188 30 12 tabstop
  check 6485 "RushRequest" 8 204 120 10 tabstop
  check 7198 "TitleRequest" 140 204 120 10 tabstop
  static 7321 "OriginalDue" 8 220 60 8
  edit 7324 "" 70 218 60 12
  control "timepicker" 7327 "" 134 218 44 12
  static 7322 "NewDueDate" 8 234 60 8
  edit 7325 "" 70 232 60 12 tabstop
  static 7323 "NewDueHour" 136 234 64 8
  control "timepicker" 7326 "" 202 232 44 12 tabstop
  check 6468 "ExactRequest" 8 78 120 10 tabstop
  static 6887 "SubLibrary" 8 94 68 8
  edit 6886 "" 78 92 60 12 uppercase tabstop
  static 6726 "ItemStatus" 8 108 68 8
  edit 6725 "" 78 106 30 12 uppercase tabstop
  static 6860 "ProcessStatus" 8 122 68 8
  edit 6859 "" 78 120 30 12 uppercase tabstop
  static 6599 "Collection" 8 136 68 8
  edit 6598 "" 78 134 60 12 uppercase tabstop
  static 6651 "Copy" 8 150 60 8
  edit 6650 "" 70 148 40 12 tabstop
  static 6921 "Year" 8 164 60 8
  edit 6918 "" 70 162 60 12 tabstop
  static 6922 "Month" 140 164 40 8
  edit 6919 "" 182 162 60 12 tabstop
  static 6923 "Day" 250 164 30 8
  edit 6920 "" 282 162 60 12 tabstop
  static 6913 "Volume" 8 178 60 8
  edit 6912 "" 70 176 120 12 tabstop
  static 6827 "Part" 8 192 60 8
  edit 6826 "" 70 190 120 12 tabstop
  static 6715 "IssueNumber" 8 206 60 8
  edit 6714 "" 70 204 120 12 tabstop
  static 7313 "" 8 250 338 10
  defbutton 6970 "OK" 356 24 56 14 tabstop
  button 2 "Cancel" 356 41 56 14 tabstop
  button 9 "Help" 356 58 56 14 tabstop
end

# The hold requests of a scanned item, for deletion.
dialog 5044 UtilDeleteHold 0 0 360 220 caption "Delete Hold Requests" font "Tahoma" 8 sysmenu thickframe
  listbox 6568 "" 7 7 286 50 border vscroll notify ownerdrawvariable hasstrings
  listbox 6606 "" 7 63 286 150 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Delete" 303 7 50 14
  button 6986 "Print" 303 24 50 14
  button 6963 "Expand" 303 41 50 14
  button 7001 "Update" 303 58 50 14
  button 2 "Close" 303 182 50 14
  button 9 "Help" 303 199 50 14
end

# The criteria of a bulk deletion of hold requests.
dialog 5043 DeleteHolds 0 0 300 150 caption "Delete Hold Requests" font "Tahoma" 8 sysmenu
  static 6698 "ReqDate" 8 10 77 8
  edit 6697 "" 87 8 60 12 tabstop
  check 7006 "Active" 150 10 46 10 tabstop
  check 7018 "Wait" 196 10 44 10 tabstop
  static 6625 "EndReqDate" 8 26 77 8
  edit 6624 "" 87 24 60 12 tabstop
  check 6974 "Active" 150 26 46 10 tabstop
  check 6994 "Wait" 196 26 44 10 tabstop
  static 6643 "HoldDate" 8 42 77 8
  edit 6642 "" 87 40 60 12 tabstop
  static 6717 "Sublib" 8 58 77 8
  edit 6716 "" 87 56 60 12 uppercase tabstop
  static 6675 "ItemStatus" 8 74 77 8
  edit 6674 "" 87 72 30 12 uppercase tabstop
  static 6583 "BorStatus" 8 90 77 8
  edit 6582 "" 87 88 30 12 uppercase tabstop
  static 6496 "" 8 130 220 10
  defbutton 1 "OK" 240 8 52 14 tabstop
  button 2 "Cancel" 240 25 52 14 tabstop
  button 9 "Help" 240 42 52 14 tabstop
end

# One hold request changed from the desk's hold lists.
dialog 5019 HoldUpdate 0 0 400 250 caption "Hold Request" font "Tahoma" 8 sysmenu
  static 6275 "Author" 8 10 60 8
  edit 6561 "" 70 8 260 12 autohscroll tabstop
  static 6145 "Title" 8 24 60 8
  edit 6890 "" 70 22 260 12 autohscroll tabstop
  static 6077 "Pages" 8 38 60 8
  edit 6762 "" 70 36 120 12 autohscroll tabstop
  static 6294 "Note1" 8 52 60 8
  edit 6726 "" 70 50 260 12 autohscroll tabstop
  static 6205 "Note2" 8 66 60 8
  edit 6744 "" 70 64 260 12 autohscroll tabstop
  static 6179 "RequestDate" 8 80 60 8
  edit 6860 "" 70 78 60 12 tabstop
  static 6192 "EndRequestDate" 140 80 60 8
  edit 6660 "" 202 78 60 12 tabstop
  static 6231 "Status" 8 94 60 8
  edit 6870 "" 70 92 30 12 uppercase tabstop
  static 6343 "PrintStatus" 140 94 60 8
  edit 6807 "" 202 92 30 12 uppercase tabstop
  static 6242 "PickupLocation" 8 108 60 8
  edit 6795 "" 70 106 60 12 uppercase tabstop
  static 6270 "RecallType" 140 108 60 8
  edit 6847 "" 202 106 30 12 tabstop
  static 6252 "Priority" 8 122 60 8
  edit 6821 "" 70 120 30 12 tabstop
  check 6480 "RushRequest" 140 122 120 10 tabstop
  check 6474 "ExactRequest" 260 122 70 10 tabstop
  group 6346 "Filter" 4 138 330 90
  static 6290 "SubLibrary" 8 152 60 8
  edit 6885 "" 70 150 60 12 uppercase tabstop
  static 6281 "ItemStatus" 140 152 60 8
  edit 6706 "" 202 150 30 12 uppercase tabstop
  static 6264 "ProcessStatus" 8 166 60 8
  edit 6839 "" 70 164 30 12 uppercase tabstop
  static 6112 "Collection" 140 166 60 8
  edit 6617 "" 202 164 60 12 uppercase tabstop
  static 6133 "Copy" 8 180 60 8
  edit 6644 "" 70 178 40 12 tabstop
  static 6310 "Year" 140 180 60 8
  edit 6911 "" 202 178 60 12 tabstop
  static 6302 "Volume" 8 194 60 8
  edit 6902 "" 70 192 120 12 tabstop
  static 6222 "Part" 8 208 60 8
  edit 6786 "" 70 206 120 12 tabstop
  static 6169 "IssueNumber" 200 208 50 8
  edit 6695 "" 252 206 76 12 tabstop
  static 6357 "" 8 234 320 10
  defbutton 6958 "OK" 340 8 52 14 tabstop
  button 2 "Cancel" 340 25 52 14 tabstop
  button 9 "Help" 340 42 52 14 tabstop
end

# The new due date of a recalled loan.
dialog 5112 RecallDates 0 0 260 90 caption "Recall" font "Tahoma" 8 sysmenu
  static 7460 "OriginalDue" 8 10 70 8
  edit 7461 "" 80 8 60 12
  control "timepicker" 7465 "" 144 8 44 12
  static 7463 "NewDueDate" 8 26 70 8
  edit 7464 "" 80 24 60 12 tabstop
  static 7466 "NewDueHour" 8 42 70 8
  control "timepicker" 7467 "" 80 40 44 12 tabstop
  check 7468 "RushRecall" 8 60 120 10 tabstop
  defbutton 1 "OK" 200 8 52 14 tabstop
  button 2 "Cancel" 200 25 52 14 tabstop
  button 9 "Help" 200 42 52 14 tabstop
end

# The note that goes into the letter on a deleted hold or booking.
dialog 5124 DeletionNote 0 0 260 60 caption "Deletion note" font "Tahoma" 8 sysmenu
  static 7135 "Note" 8 10 40 8
  edit 7136 "" 50 8 200 12 autohscroll tabstop
  defbutton 1 "OK" 146 36 50 14 tabstop
  button 9 "Help" 200 36 50 14 tabstop
end

# The patron, and in its second mode the item, before a request is made.
dialog 5039 UserItemDialog 0 0 250 64 caption "Patron and item" font "Tahoma" 8 sysmenu
  static 6385 "ID" 8 10 52 8
  edit 6623 "" 62 8 106 12 tabstop autohscroll
  bitmapbutton 7108 "" 172 7 16 14 tabstop
  static 6364 "Doc" 8 28 52 8
  edit 6581 "" 62 26 106 12 tabstop autohscroll
  bitmapbutton 7102 "" 172 25 16 14 tabstop
  defbutton 1 "OK" 194 7 50 14 tabstop
  button 2 "Cancel" 194 24 50 14 tabstop
  button 9 "Help" 194 41 50 14 tabstop
end

# The patron's interlibrary requests.
dialog 5071 UserNORREL 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7402 "" 2 2 360 116
  listbox 6541 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7125 "Send" 368 20 58 14 tabstop
  button 7126 "Cancel" 368 37 58 14 tabstop
  button 7127 "Renew" 368 54 58 14 tabstop
end

# The bookings of the current item.
dialog 5115 ItemBookingList 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7470 "" 2 2 360 116
  listbox 7479 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7462 "Delete" 368 20 58 14 tabstop
  button 6491 "Borrower" 368 37 58 14 tabstop
  button 6800 "Deliver" 368 54 58 14 tabstop
  button 7481 "Loan" 368 71 58 14 tabstop
  button 7482 "Reallocate" 368 88 58 14 tabstop
  button 7483 "Print" 368 105 58 14 tabstop
end

# The hold requests or bookings of an item in hand, one of which is refused with a note.
dialog 5175 RefuseList 0 0 360 220 caption "Refusal" font "Tahoma" 8 sysmenu thickframe
  listbox 7642 "" 7 7 286 50 border vscroll notify ownerdrawvariable hasstrings
  listbox 7641 "" 7 63 286 150 border vscroll notify ownerdrawvariable hasstrings
  button 7638 "Refusal" 303 7 50 14
  defbutton 7639 "Print" 303 24 50 14
  button 7640 "Expand" 303 41 50 14
  button 2 "Close" 303 182 50 14
  button 9 "Help" 303 199 50 14
  static 98 "" 298 7 1 206 sunken
end

# The note that goes with a refused request.
dialog 5176 RequestNote 0 0 330 58 caption "Note" font "Tahoma" 8 sysmenu thickframe
  static 6342 "Note" 7 7 200 8
  edit 6036 "" 7 19 256 12 autohscroll tabstop
  defbutton 1 "OK" 273 7 50 14 tabstop
  button 2 "Cancel" 273 24 50 14 tabstop
  button 9 "Help" 273 41 50 14 tabstop
  static 98 "" 268 7 1 46 sunken
end

# The station report: a period and how it is grouped.
dialog 5038 StationReport 0 0 270 122 caption "Station Report" font "Tahoma" 8 sysmenu
  static 6057 "FromDate" 7 9 60 8
  edit 6056 "" 70 7 60 12 tabstop
  static 6055 "FromHour" 150 9 34 8
  control "timepicker" 6054 "" 188 7 44 12 tabstop
  static 6053 "ToDate" 7 25 60 8
  edit 6052 "" 70 23 60 12 tabstop
  static 6035 "ToHour" 150 25 34 8
  control "timepicker" 6034 "" 188 23 44 12 tabstop
  group 6069 "IdIp" 7 42 120 44
  radio 6046 "Id" 14 55 100 10 group tabstop
  radio 6025 "Ip" 14 69 100 10
  group 6044 "SubLibraryTarget" 134 42 129 44
  radio 6031 "SubLibrary" 141 55 110 10 group tabstop
  radio 6041 "Target" 141 69 110 10
  defbutton 1 "OK" 103 100 50 14 tabstop
  button 2 "Cancel" 158 100 50 14 tabstop
  button 9 "Help" 213 100 50 14 tabstop
end

# The reading-room report of a sub-library in the order asked for.
dialog 5035 RRReport 0 0 250 92 caption "Reading Room Report" font "Tahoma" 8 sysmenu
  static 6644 "SubLib" 7 9 92 8
  edit 6643 "" 102 7 60 12 uppercase tabstop
  static 6574 "PrimarySort" 7 25 92 8
  edit 6573 "" 102 23 90 12 uppercase tabstop
  static 6611 "SecondarySort" 7 41 92 8
  edit 6610 "" 102 39 90 12 uppercase tabstop
  defbutton 1 "OK" 83 70 50 14 tabstop
  button 2 "Cancel" 138 70 50 14 tabstop
  button 9 "Help" 193 70 50 14 tabstop
end

# The reading-room shelf report: items not picked up for a number of days.
dialog 5036 RRShelfReport 0 0 250 124 caption "Reading Room Shelf Report" font "Tahoma" 8 sysmenu
  static 7115 "SubLib" 7 9 92 8
  edit 7114 "" 102 7 60 12 uppercase tabstop
  static 7101 "PrimarySort" 7 25 92 8
  edit 7100 "" 102 23 90 12 uppercase tabstop
  static 7117 "SecondarySort" 7 41 92 8
  edit 7118 "" 102 39 90 12 uppercase tabstop
  static 7120 "DaysNotPicked" 7 57 92 8
  edit 7119 "" 102 55 24 12 number tabstop
  check 7137 "UpdateDatabase" 7 73 160 10 tabstop
  defbutton 1 "OK" 83 102 50 14 tabstop
  button 2 "Cancel" 138 102 50 14 tabstop
  button 9 "Help" 193 102 50 14 tabstop
end

# The reading-room sub-library the selected items move to.
dialog 5100 SubLibsRrDlg 0 0 220 62 caption "Reroute" font "Tahoma" 8 sysmenu
  static 7289 "SubLib" 7 9 70 8
  edit 7288 "" 80 7 60 12 uppercase tabstop
  defbutton 1 "OK" 53 40 50 14 tabstop
  button 2 "Close" 108 40 50 14 tabstop
  button 9 "Help" 163 40 50 14 tabstop
end

# The library's bookings under the booking filters.
dialog 5119 PelvoAdminBkList 0 0 430 120 font "Tahoma" 8 child
  tabstrip 6782 "" 2 2 360 116
  listbox 6611 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6124 "Delete" 368 20 58 14 tabstop
  button 6127 "Filters" 368 37 58 14 tabstop
  button 6078 "Deliver" 368 54 58 14 tabstop
  button 6128 "Loan" 368 71 58 14 tabstop
  button 6079 "Reallocate" 368 88 58 14 tabstop
  button 6129 "Print" 368 105 58 14 tabstop
end

# One booking: its patron, span and places on the first screen, its handling on the second.
dialog 5116 BookingExpand 0 0 460 160 font "Tahoma" 8 child
  tabstrip 6492 "" 2 2 390 156
  static 6498 "ID" 8 22 62 8
  edit 6499 "" 72 20 70 12 readonly
  edit 7484 "" 146 20 240 12 readonly autohscroll
  static 7485 "Description" 8 36 62 8
  edit 7486 "" 72 34 314 12 readonly autohscroll
  static 7493 "Note1" 8 50 62 8
  edit 7494 "" 72 48 150 12 autohscroll tabstop
  static 7495 "Note2" 228 50 40 8
  edit 7496 "" 270 48 116 12 autohscroll tabstop
  static 7524 "BookDateFrom" 8 64 62 8
  edit 7523 "" 72 62 68 12 tabstop
  static 7526 "BookHourFrom" 150 64 56 8
  control "timepicker" 7525 "" 208 62 44 12 tabstop
  static 7520 "BookDateTo" 8 78 62 8
  edit 7519 "" 72 76 68 12 tabstop
  static 7522 "BookHourTo" 150 78 56 8
  control "timepicker" 7521 "" 208 76 44 12 tabstop
  check 7328 "DeliveryFlag" 8 94 120 10 tabstop
  static 7509 "PickupLoc" 8 110 62 8
  edit 7510 "" 72 108 60 12 uppercase tabstop
  static 7500 "PickupSubLoc" 150 110 56 8
  edit 7499 "" 208 108 178 12 autohscroll tabstop
  check 7329 "ReturnFlag" 8 126 120 10 tabstop
  static 7512 "ReturnLoc" 8 142 62 8
  edit 7511 "" 72 140 60 12 uppercase tabstop
  static 7502 "ReturnSubLoc" 150 142 56 8
  edit 7501 "" 208 140 178 12 autohscroll tabstop
  static 7530 "HeadTime" 8 22 62 8
  edit 7529 "" 72 20 30 12 number tabstop
  static 7534 "TailTime" 150 22 70 8
  edit 7533 "" 224 20 30 12 number tabstop
  static 7536 "ReleaseTime" 8 36 62 8
  edit 7535 "" 72 34 30 12 number tabstop
  static 7532 "DeliveryTime" 150 36 70 8
  edit 7575 "" 224 34 30 12 number tabstop
  check 7574 "ExactRequest" 8 52 120 10 tabstop
  static 7538 "DeliveryMethod" 150 52 70 8
  edit 7537 "" 224 50 30 12 uppercase tabstop
  button 6494 "Update" 398 20 58 14 tabstop
  button 2 "Cancel" 398 37 58 14 tabstop
end

# The filters of the library's booking list.
dialog 5017 BookingFiltersDlg 0 0 330 190 caption "Booking Filters" font "Tahoma" 8 sysmenu
  static 6473 "SubLibrary" 8 10 70 8
  edit 6604 "" 80 8 60 12 uppercase tabstop
  static 6476 "ActiveBooking" 170 10 70 8
  edit 6605 "" 242 8 30 12 uppercase tabstop
  static 7577 "StartDate" 8 26 70 8
  edit 7584 "" 80 24 68 12 tabstop
  static 7578 "StartHour" 170 26 70 8
  control "timepicker" 7585 "" 242 24 44 12 tabstop
  static 7579 "EndDate" 8 42 70 8
  edit 7586 "" 80 40 68 12 tabstop
  static 7580 "EndHour" 170 42 70 8
  control "timepicker" 7587 "" 242 40 44 12 tabstop
  static 7596 "OpenDate" 8 58 70 8
  edit 7595 "" 80 56 68 12 tabstop
  static 7581 "DeliveryMethod" 8 74 70 8
  edit 7588 "" 80 72 30 12 uppercase tabstop
  check 7339 "DeliveryFlag" 170 74 120 10 tabstop
  static 7582 "DeliveryLoc" 8 90 70 8
  edit 7589 "" 80 88 60 12 uppercase tabstop
  static 7600 "ReturnLoc" 170 90 70 8
  edit 7599 "" 242 88 60 12 uppercase tabstop
  static 7583 "MaterialType" 8 106 70 8
  edit 7590 "" 80 104 60 12 uppercase tabstop
  static 7592 "Collection" 170 106 70 8
  edit 7591 "" 242 104 60 12 uppercase tabstop
  static 7594 "ItemStatus" 8 122 70 8
  edit 7593 "" 80 120 30 12 uppercase tabstop
  static 7598 "Patron" 8 138 70 8
  edit 7597 "" 80 136 90 12 uppercase tabstop autohscroll
  bitmapbutton 6470 "" 174 135 16 14 tabstop
  defbutton 1 "OK" 110 166 60 14 tabstop
  button 2 "Cancel" 176 166 60 14 tabstop
  button 9 "Help" 242 166 60 14 tabstop
end
