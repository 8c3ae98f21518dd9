# The request lists and their detail forms: a list above its detail form in the
# request page of each tree. Labels of a detail form's fields carry the field's id + 1000.

dialog 5004 BorRequestList 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6709 "" 2 2 476 196
  static 6274 "SortType" 8 34 50 10
  combo 6283 "" 60 32 150 100 dropdownlist vscroll tabstop
  listbox 6721 "" 8 50 326 144 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6711 "Locate" 340 50 64 14 tabstop
  button 6787 "Duplicate" 340 68 64 14 tabstop
  button 6212 "Send" 340 86 64 14 tabstop
  button 6480 "Receive" 340 104 64 14 tabstop
  button 6481 "Return" 340 122 64 14 tabstop
  button 6213 "Response" 340 140 64 14 tabstop
  button 6712 "PrintCancel" 340 158 64 14 tabstop
  button 6708 "Delete" 408 50 64 14 tabstop
  button 6717 "ChangeStatus" 408 68 64 14 tabstop
  button 6718 "Copyright" 408 86 64 14 tabstop
  button 6735 "PushPelvo" 408 104 64 14 tabstop
  button 6737 "PushItem" 408 122 64 14 tabstop
  button 6738 "PushPatron" 408 140 64 14 tabstop
end

dialog 5007 LendRequestList 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6716 "" 2 2 476 196
  static 6277 "SortType" 8 34 50 10
  combo 6271 "" 60 32 150 100 dropdownlist vscroll tabstop
  listbox 6715 "" 8 50 326 144 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6482 "Locate" 340 50 64 14 tabstop
  button 6723 "Ship" 340 68 64 14 tabstop
  button 6704 "Unfilled" 340 86 64 14 tabstop
  button 6714 "CheckIn" 340 104 64 14 tabstop
  button 6219 "Response" 340 122 64 14 tabstop
  button 6483 "Print" 408 50 64 14 tabstop
  button 6720 "Delete" 408 68 64 14 tabstop
  button 6719 "ChangeStatus" 408 86 64 14 tabstop
  button 6203 "Refer" 408 104 64 14 tabstop
end

dialog 5005 BorRequestListExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6710 "" 2 2 476 196
  html 6589 "" 8 32 394 162
  static 7731 "Format" 8 36 72 10
  combo 6731 "" 82 34 142 120 dropdownlist vscroll tabstop
  static 7478 "Title" 8 51 72 10
  edit 6478 "" 82 49 142 12 tabstop autohscroll
  static 7454 "Subtitle" 8 66 72 10
  edit 6454 "" 82 64 142 12 tabstop autohscroll
  static 7447 "Publisher" 8 81 72 10
  edit 6447 "" 82 79 142 12 tabstop autohscroll
  static 7786 "PubPlace" 8 96 72 10
  edit 6786 "" 82 94 142 12 tabstop autohscroll
  static 7452 "Volume" 8 111 72 10
  edit 6452 "" 82 109 142 12 tabstop autohscroll
  static 7446 "Pages" 8 126 72 10
  edit 6446 "" 82 124 142 12 tabstop autohscroll
  static 7784 "Series" 8 141 72 10
  edit 6784 "" 82 139 142 12 tabstop autohscroll
  static 7741 "Source" 8 156 72 10
  edit 6741 "" 82 154 142 12 tabstop autohscroll
  static 7470 "ISBN" 244 36 72 10
  edit 6470 "" 318 34 142 12 tabstop autohscroll
  static 7451 "PubYear" 244 51 72 10
  edit 6451 "" 318 49 142 12 tabstop autohscroll
  static 7472 "Edition" 244 66 72 10
  edit 6472 "" 318 64 142 12 tabstop autohscroll
  static 7458 "ReportNum" 244 81 72 10
  edit 6458 "" 318 79 142 12 tabstop autohscroll
  static 7467 "MainAuthor" 244 96 72 10
  edit 6467 "" 318 94 142 12 tabstop autohscroll
  static 7466 "PartAuthor" 244 111 72 10
  edit 6466 "" 318 109 142 12 tabstop autohscroll
  static 7464 "TitlePart" 244 126 72 10
  edit 6464 "" 318 124 142 12 tabstop autohscroll
  static 7065 "ISSN" 244 36 72 10
  edit 6065 "" 318 34 142 12 tabstop autohscroll
  static 7444 "Issue" 244 51 72 10
  edit 6444 "" 318 49 142 12 tabstop autohscroll
  static 7449 "Year" 244 66 72 10
  edit 6449 "" 318 64 142 12 tabstop autohscroll
  static 7727 "Month" 244 81 72 10
  combo 6727 "" 318 79 142 120 dropdownlist vscroll tabstop
  static 7729 "Day" 244 96 72 10
  combo 6729 "" 318 94 142 120 dropdownlist vscroll tabstop
  static 7230 "TitleArt" 244 111 72 10
  edit 6230 "" 318 109 142 12 tabstop autohscroll
  static 7229 "Author" 244 126 72 10
  edit 6229 "" 318 124 142 12 tabstop autohscroll
  static 7625 "PatronNote" 8 36 72 10
  edit 6625 "" 82 34 142 12 tabstop autohscroll
  static 7627 "StaffNote" 8 51 72 10
  edit 6627 "" 82 49 142 12 tabstop autohscroll
  static 7629 "ReqMedia" 8 66 72 10
  combo 6629 "" 82 64 142 120 dropdownlist vscroll tabstop
  static 7631 "SendMethod" 8 81 72 10
  combo 6631 "" 82 79 142 120 dropdownlist vscroll tabstop
  static 7598 "NeedBDate" 8 96 72 10
  edit 6598 "" 82 94 70 12 tabstop
  static 7595 "Level" 8 111 72 10
  combo 6595 "" 82 109 142 120 dropdownlist vscroll tabstop
  static 7597 "Pickup" 8 126 72 10
  combo 6597 "" 82 124 142 120 dropdownlist vscroll tabstop
  check 6512 "SendDirectly" 244 34 200 10 tabstop
  check 6517 "PayFee" 244 49 200 10 tabstop
  check 6518 "Copyright" 244 64 200 10 tabstop
  check 6003 "OtherMedia" 244 79 200 10 tabstop
  listbox 6600 "" 8 32 394 162 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6601 "Add" 408 32 64 14 tabstop
  button 6534 "Modify" 408 50 64 14 tabstop
  button 6604 "Delete" 408 68 64 14 tabstop
  button 6609 "Rearrange" 408 86 64 14 tabstop
  button 6607 "Unfilled" 408 104 64 14 tabstop
  listbox 6441 "" 8 32 394 162 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6400 "Dismiss" 408 32 64 14 tabstop
  defbutton 1 "OK" 408 160 64 14 tabstop
  button 2 "Cancel" 408 178 64 14 tabstop
end

dialog 5008 LendRequestListExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6722 "" 2 2 476 196
  html 6599 "" 8 32 394 162
  static 7730 "Format" 8 36 72 10
  combo 6730 "" 82 34 142 120 dropdownlist vscroll tabstop
  static 7478 "Title" 8 51 72 10
  edit 6478 "" 82 49 142 12 tabstop autohscroll
  static 7454 "Subtitle" 8 66 72 10
  edit 6454 "" 82 64 142 12 tabstop autohscroll
  static 7447 "Publisher" 8 81 72 10
  edit 6447 "" 82 79 142 12 tabstop autohscroll
  static 7452 "Volume" 8 96 72 10
  edit 6452 "" 82 94 142 12 tabstop autohscroll
  static 7446 "Pages" 8 111 72 10
  edit 6446 "" 82 109 142 12 tabstop autohscroll
  static 7470 "ISBN" 8 126 72 10
  edit 6470 "" 82 124 142 12 tabstop autohscroll
  static 7451 "PubYear" 8 141 72 10
  edit 6451 "" 82 139 142 12 tabstop autohscroll
  static 7472 "Edition" 8 156 72 10
  edit 6472 "" 82 154 142 12 tabstop autohscroll
  static 7458 "ReportNum" 244 36 72 10
  edit 6458 "" 318 34 142 12 tabstop autohscroll
  static 7467 "MainAuthor" 244 51 72 10
  edit 6467 "" 318 49 142 12 tabstop autohscroll
  static 7466 "PartAuthor" 244 66 72 10
  edit 6466 "" 318 64 142 12 tabstop autohscroll
  static 7464 "TitlePart" 244 81 72 10
  edit 6464 "" 318 79 142 12 tabstop autohscroll
  static 7065 "ISSN" 8 126 72 10
  edit 6065 "" 82 124 142 12 tabstop autohscroll
  static 7449 "Year" 8 141 72 10
  edit 6449 "" 82 139 142 12 tabstop autohscroll
  static 7230 "TitleArt" 8 156 72 10
  edit 6230 "" 82 154 142 12 tabstop autohscroll
  static 7229 "Author" 244 36 72 10
  edit 6229 "" 318 34 142 12 tabstop autohscroll
  static 7444 "Issue" 244 51 72 10
  edit 6444 "" 318 49 142 12 tabstop autohscroll
  static 7382 "OpenDate" 8 36 72 10
  edit 6382 "" 82 34 70 12 readonly
  static 7100 "ReqMedia" 8 51 72 10
  combo 6100 "" 82 49 142 120 dropdownlist vscroll tabstop
  static 7732 "ReqShipMeth" 8 66 72 10
  edit 6732 "" 82 64 142 12 tabstop autohscroll
  static 7733 "ReqShipMI" 8 81 72 10
  edit 6733 "" 82 79 142 12 readonly autohscroll
  static 7385 "ReqNote" 8 96 72 10
  edit 6385 "" 82 94 142 12 tabstop autohscroll
  static 7396 "ReqEmail" 8 111 72 10
  edit 6396 "" 82 109 142 12 tabstop autohscroll
  static 7387 "Level" 8 126 72 10
  combo 6387 "" 82 124 142 120 dropdownlist vscroll tabstop
  static 7389 "NeedBDate" 8 141 72 10
  edit 6389 "" 82 139 70 12 tabstop
  static 7391 "ExpiryDate" 8 156 72 10
  edit 6391 "" 82 154 70 12 tabstop
  group 6375 "SupInfo" 240 28 234 100
  static 7374 "SupMedia" 244 42 72 10
  edit 6374 "" 318 40 142 12 readonly autohscroll
  static 7359 "ShipBarcode" 244 57 72 10
  edit 6359 "" 318 55 142 12 readonly autohscroll
  static 7361 "ExpRetDate" 244 72 72 10
  edit 6361 "" 318 70 70 12 readonly
  static 7365 "SupNote" 244 87 72 10
  edit 6365 "" 318 85 142 12 readonly autohscroll
  static 7221 "ShipMethod" 244 102 72 10
  edit 6221 "" 318 100 142 12 readonly autohscroll
  listbox 6081 "" 8 50 394 144 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  check 6040 "Filter" 8 34 132 10 tabstop
  static 6025 "SortType" 146 34 50 10
  combo 6029 "" 198 32 150 100 dropdownlist vscroll tabstop
  button 6080 "Hold" 408 50 64 14 tabstop
  button 6082 "DeHold" 408 68 64 14 tabstop
  button 6083 "PushPelvo" 408 86 64 14 tabstop
  button 6084 "Print" 408 104 64 14 tabstop
  listbox 6442 "" 8 32 394 162 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6380 "Dismiss" 408 32 64 14 tabstop
  defbutton 1 "OK" 408 160 64 14 tabstop
  button 2 "Cancel" 408 178 64 14 tabstop
end
