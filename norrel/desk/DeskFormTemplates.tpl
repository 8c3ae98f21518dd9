# The request lists and their detail forms: a list above its detail form in the
# request page of each tree. Labels of a detail form's fields carry the field's id + 1000.

dialog 5004 BorRequestList 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6709 "" 2 2 476 196
  static 6274 "SortType" 8 22 50 10
  combo 6283 "" 60 20 150 100 dropdownlist vscroll tabstop
  listbox 6721 "" 8 38 326 154 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6711 "Locate" 340 38 64 14 tabstop
  button 6787 "Duplicate" 340 56 64 14 tabstop
  button 6212 "Send" 340 74 64 14 tabstop
  button 6480 "Receive" 340 92 64 14 tabstop
  button 6481 "Return" 340 110 64 14 tabstop
  button 6213 "Response" 340 128 64 14 tabstop
  button 6712 "PrintCancel" 340 146 64 14 tabstop
  button 6708 "Delete" 408 38 64 14 tabstop
  button 6717 "ChangeStatus" 408 56 64 14 tabstop
  button 6718 "Copyright" 408 74 64 14 tabstop
  button 6735 "PushPelvo" 408 92 64 14 tabstop
  button 6737 "PushItem" 408 110 64 14 tabstop
  button 6738 "PushPatron" 408 128 64 14 tabstop
end

dialog 5007 LendRequestList 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6716 "" 2 2 476 196
  static 6277 "SortType" 8 22 50 10
  combo 6271 "" 60 20 150 100 dropdownlist vscroll tabstop
  listbox 6715 "" 8 38 326 154 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6482 "Locate" 340 38 64 14 tabstop
  button 6723 "Ship" 340 56 64 14 tabstop
  button 6704 "Unfilled" 340 74 64 14 tabstop
  button 6714 "CheckIn" 340 92 64 14 tabstop
  button 6219 "Response" 340 110 64 14 tabstop
  button 6483 "Print" 408 38 64 14 tabstop
  button 6720 "Delete" 408 56 64 14 tabstop
  button 6719 "ChangeStatus" 408 74 64 14 tabstop
  button 6203 "Refer" 408 92 64 14 tabstop
end

dialog 5005 BorRequestListExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6710 "" 2 2 476 196
  html 6589 "" 8 20 464 172
  static 7731 "Format" 8 24 72 10
  combo 6731 "" 82 22 142 120 dropdownlist vscroll tabstop
  static 7478 "Title" 8 39 72 10
  edit 6478 "" 82 37 142 12 tabstop autohscroll
  static 7454 "Subtitle" 8 54 72 10
  edit 6454 "" 82 52 142 12 tabstop autohscroll
  static 7447 "Publisher" 8 69 72 10
  edit 6447 "" 82 67 142 12 tabstop autohscroll
  static 7786 "PubPlace" 8 84 72 10
  edit 6786 "" 82 82 142 12 tabstop autohscroll
  static 7452 "Volume" 8 99 72 10
  edit 6452 "" 82 97 142 12 tabstop autohscroll
  static 7446 "Pages" 8 114 72 10
  edit 6446 "" 82 112 142 12 tabstop autohscroll
  static 7784 "Series" 8 129 72 10
  edit 6784 "" 82 127 142 12 tabstop autohscroll
  static 7741 "Source" 8 144 72 10
  edit 6741 "" 82 142 142 12 tabstop autohscroll
  static 7470 "ISBN" 244 24 72 10
  edit 6470 "" 318 22 142 12 tabstop autohscroll
  static 7451 "PubYear" 244 39 72 10
  edit 6451 "" 318 37 142 12 tabstop autohscroll
  static 7472 "Edition" 244 54 72 10
  edit 6472 "" 318 52 142 12 tabstop autohscroll
  static 7458 "ReportNum" 244 69 72 10
  edit 6458 "" 318 67 142 12 tabstop autohscroll
  static 7467 "MainAuthor" 244 84 72 10
  edit 6467 "" 318 82 142 12 tabstop autohscroll
  static 7466 "PartAuthor" 244 99 72 10
  edit 6466 "" 318 97 142 12 tabstop autohscroll
  static 7464 "TitlePart" 244 114 72 10
  edit 6464 "" 318 112 142 12 tabstop autohscroll
  static 7065 "ISSN" 244 24 72 10
  edit 6065 "" 318 22 142 12 tabstop autohscroll
  static 7444 "Issue" 244 39 72 10
  edit 6444 "" 318 37 142 12 tabstop autohscroll
  static 7449 "Year" 244 54 72 10
  edit 6449 "" 318 52 142 12 tabstop autohscroll
  static 7727 "Month" 244 69 72 10
  combo 6727 "" 318 67 142 120 dropdownlist vscroll tabstop
  static 7729 "Day" 244 84 72 10
  combo 6729 "" 318 82 142 120 dropdownlist vscroll tabstop
  static 7230 "TitleArt" 244 99 72 10
  edit 6230 "" 318 97 142 12 tabstop autohscroll
  static 7229 "Author" 244 114 72 10
  edit 6229 "" 318 112 142 12 tabstop autohscroll
  static 7625 "PatronNote" 8 24 72 10
  edit 6625 "" 82 22 142 12 tabstop autohscroll
  static 7627 "StaffNote" 8 39 72 10
  edit 6627 "" 82 37 142 12 tabstop autohscroll
  static 7629 "ReqMedia" 8 54 72 10
  combo 6629 "" 82 52 142 120 dropdownlist vscroll tabstop
  static 7631 "SendMethod" 8 69 72 10
  combo 6631 "" 82 67 142 120 dropdownlist vscroll tabstop
  static 7598 "NeedBDate" 8 84 72 10
  edit 6598 "" 82 82 70 12 tabstop
  static 7595 "Level" 8 99 72 10
  combo 6595 "" 82 97 142 120 dropdownlist vscroll tabstop
  static 7597 "Pickup" 8 114 72 10
  combo 6597 "" 82 112 142 120 dropdownlist vscroll tabstop
  check 6512 "SendDirectly" 244 22 200 10 tabstop
  check 6517 "PayFee" 244 37 200 10 tabstop
  check 6518 "Copyright" 244 52 200 10 tabstop
  check 6003 "OtherMedia" 244 67 200 10 tabstop
  listbox 6600 "" 8 20 394 172 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6601 "Add" 408 20 64 14 tabstop
  button 6534 "Modify" 408 38 64 14 tabstop
  button 6604 "Delete" 408 56 64 14 tabstop
  button 6609 "Rearrange" 408 74 64 14 tabstop
  button 6607 "Unfilled" 408 92 64 14 tabstop
  listbox 6441 "" 8 20 394 172 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6400 "Dismiss" 408 20 64 14 tabstop
  defbutton 1 "OK" 408 160 64 14 tabstop
  button 2 "Cancel" 408 178 64 14 tabstop
end

dialog 5008 LendRequestListExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6722 "" 2 2 476 196
  html 6599 "" 8 20 464 172
  static 7730 "Format" 8 24 72 10
  combo 6730 "" 82 22 142 120 dropdownlist vscroll tabstop
  static 7478 "Title" 8 39 72 10
  edit 6478 "" 82 37 142 12 tabstop autohscroll
  static 7454 "Subtitle" 8 54 72 10
  edit 6454 "" 82 52 142 12 tabstop autohscroll
  static 7447 "Publisher" 8 69 72 10
  edit 6447 "" 82 67 142 12 tabstop autohscroll
  static 7452 "Volume" 8 84 72 10
  edit 6452 "" 82 82 142 12 tabstop autohscroll
  static 7446 "Pages" 8 99 72 10
  edit 6446 "" 82 97 142 12 tabstop autohscroll
  static 7470 "ISBN" 8 114 72 10
  edit 6470 "" 82 112 142 12 tabstop autohscroll
  static 7451 "PubYear" 8 129 72 10
  edit 6451 "" 82 127 142 12 tabstop autohscroll
  static 7472 "Edition" 8 144 72 10
  edit 6472 "" 82 142 142 12 tabstop autohscroll
  static 7458 "ReportNum" 244 24 72 10
  edit 6458 "" 318 22 142 12 tabstop autohscroll
  static 7467 "MainAuthor" 244 39 72 10
  edit 6467 "" 318 37 142 12 tabstop autohscroll
  static 7466 "PartAuthor" 244 54 72 10
  edit 6466 "" 318 52 142 12 tabstop autohscroll
  static 7464 "TitlePart" 244 69 72 10
  edit 6464 "" 318 67 142 12 tabstop autohscroll
  static 7065 "ISSN" 8 114 72 10
  edit 6065 "" 82 112 142 12 tabstop autohscroll
  static 7449 "Year" 8 129 72 10
  edit 6449 "" 82 127 142 12 tabstop autohscroll
  static 7230 "TitleArt" 8 144 72 10
  edit 6230 "" 82 142 142 12 tabstop autohscroll
  static 7229 "Author" 244 24 72 10
  edit 6229 "" 318 22 142 12 tabstop autohscroll
  static 7444 "Issue" 244 39 72 10
  edit 6444 "" 318 37 142 12 tabstop autohscroll
  static 7382 "OpenDate" 8 24 72 10
  edit 6382 "" 82 22 70 12 readonly
  static 7100 "ReqMedia" 8 39 72 10
  combo 6100 "" 82 37 142 120 dropdownlist vscroll tabstop
  static 7732 "ReqShipMeth" 8 54 72 10
  edit 6732 "" 82 52 142 12 tabstop autohscroll
  static 7733 "ReqShipMI" 8 69 72 10
  edit 6733 "" 82 67 142 12 readonly autohscroll
  static 7385 "ReqNote" 8 84 72 10
  edit 6385 "" 82 82 142 12 tabstop autohscroll
  static 7396 "ReqEmail" 8 99 72 10
  edit 6396 "" 82 97 142 12 tabstop autohscroll
  static 7387 "Level" 8 114 72 10
  combo 6387 "" 82 112 142 120 dropdownlist vscroll tabstop
  static 7389 "NeedBDate" 8 129 72 10
  edit 6389 "" 82 127 70 12 tabstop
  static 7391 "ExpiryDate" 8 144 72 10
  edit 6391 "" 82 142 70 12 tabstop
  group 6375 "SupInfo" 240 16 234 100
  static 7374 "SupMedia" 244 30 72 10
  edit 6374 "" 318 28 142 12 readonly autohscroll
  static 7359 "ShipBarcode" 244 45 72 10
  edit 6359 "" 318 43 142 12 readonly autohscroll
  static 7361 "ExpRetDate" 244 60 72 10
  edit 6361 "" 318 58 70 12 readonly
  static 7365 "SupNote" 244 75 72 10
  edit 6365 "" 318 73 142 12 readonly autohscroll
  static 7221 "ShipMethod" 244 90 72 10
  edit 6221 "" 318 88 142 12 readonly autohscroll
  listbox 6081 "" 8 38 394 154 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  check 6040 "Filter" 8 22 80 10 tabstop
  static 6025 "SortType" 100 22 50 10
  combo 6029 "" 152 20 150 100 dropdownlist vscroll tabstop
  button 6080 "Hold" 408 38 64 14 tabstop
  button 6082 "DeHold" 408 56 64 14 tabstop
  button 6083 "PushPelvo" 408 74 64 14 tabstop
  button 6084 "Print" 408 92 64 14 tabstop
  listbox 6442 "" 8 20 394 172 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6380 "Dismiss" 408 20 64 14 tabstop
  defbutton 1 "OK" 408 160 64 14 tabstop
  button 2 "Cancel" 408 178 64 14 tabstop
end
