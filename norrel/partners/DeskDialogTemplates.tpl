# The receipt, shipment and answer dialogs of one request.

dialog 5100 ReceiveReturn 0 0 420 200 caption "Receive" font "Tahoma" 8 sysmenu
  static 6414 "Date" 7 24 70 10
  edit 6415 "" 79 22 70 12 tabstop
  static 6424 "Media" 7 39 70 10
  combo 6423 "" 79 37 100 120 dropdownlist vscroll tabstop
  static 6053 "ExpReturnDate" 7 54 70 10
  edit 6054 "" 79 52 70 12 tabstop
  static 6398 "ItemStatus" 7 69 70 10
  combo 6397 "" 79 67 100 120 dropdownlist vscroll tabstop
  static 6416 "ItemBarcode" 7 84 70 10
  edit 6422 "" 79 82 100 12 tabstop autohscroll
  static 6400 "PelvoNote" 7 99 70 10
  edit 6399 "" 79 97 100 12 tabstop autohscroll
  static 6410 "shelving" 7 114 70 10
  edit 6411 "" 79 112 100 12 tabstop autohscroll
  static 6418 "Currency" 190 24 70 10
  edit 6419 "" 262 22 85 12 tabstop autohscroll
  static 6420 "SupCost" 190 39 70 10
  edit 6421 "" 262 37 70 12 tabstop
  static 6402 "SupLocalCost" 190 54 70 10
  edit 6403 "" 262 52 70 12 tabstop
  static 6404 "PatronCost" 190 69 70 10
  edit 6405 "" 262 67 70 12 tabstop
  static 6406 "Note" 190 84 70 10
  edit 6407 "" 262 82 85 12 tabstop autohscroll
  check 6211 "SendLetter" 190 97 180 10 tabstop
  listbox 6778 "" 7 22 290 150 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6779 "Add" 302 22 56 14 tabstop
  button 6782 "Modify" 302 40 56 14 tabstop
  button 6780 "Delete" 302 58 56 14 tabstop
  defbutton 1 "OK" 362 22 54 14 tabstop
  button 6000 "Refresh" 362 40 54 14 tabstop
  button 2 "Cancel" 362 58 54 14 tabstop
  button 9 "Help" 362 76 54 14 tabstop
  static 6775 "" 7 184 400 10
end

dialog 5055 ReceiveNonReturn 0 0 420 170 caption "Receive" font "Tahoma" 8 sysmenu
  static 6414 "Date" 7 12 70 10
  edit 6415 "" 79 10 70 12 tabstop
  static 6424 "Media" 7 27 70 10
  combo 6423 "" 79 25 100 120 dropdownlist vscroll tabstop
  static 6416 "NumPages" 7 42 70 10
  edit 6417 "" 79 40 100 12 tabstop autohscroll
  static 6056 "TypePages" 7 57 70 10
  combo 6055 "" 79 55 100 120 dropdownlist vscroll tabstop
  static 6406 "Note" 7 72 70 10
  edit 6407 "" 79 70 100 12 tabstop autohscroll
  static 6418 "Currency" 190 12 70 10
  edit 6419 "" 262 10 80 12 tabstop autohscroll
  static 6420 "SupCost" 190 27 70 10
  edit 6421 "" 262 25 70 12 tabstop
  static 6402 "SupLocalCost" 190 42 70 10
  edit 6403 "" 262 40 70 12 tabstop
  static 6404 "PatronCost" 190 57 70 10
  edit 6405 "" 262 55 70 12 tabstop
  check 6211 "SendLetter" 190 70 180 10 tabstop
  defbutton 1 "OK" 362 10 54 14 tabstop
  button 6000 "Refresh" 362 28 54 14 tabstop
  button 2 "Cancel" 362 46 54 14 tabstop
  button 9 "Help" 362 64 54 14 tabstop
  static 6775 "" 7 154 400 10
end

dialog 5104 ReceiveMultiInput 0 0 300 70 caption "Item" font "Tahoma" 8 sysmenu
  static 6377 "Barcode" 7 9 60 10
  edit 6378 "" 70 7 160 12 tabstop autohscroll
  static 6430 "Note" 7 27 60 10
  edit 6431 "" 70 25 160 12 tabstop autohscroll
  defbutton 1 "OK" 240 7 54 14 tabstop
  button 2 "Close" 240 25 54 14 tabstop
  button 9 "Help" 240 43 54 14 tabstop
end

dialog 5058 ShipReturnDlg 0 0 420 170 caption "Ship" font "Tahoma" 8 sysmenu
  static 6369 "SendDate" 7 12 70 10
  edit 6370 "" 79 10 70 12 tabstop
  static 6372 "SendMethod" 7 27 70 10
  combo 6373 "" 79 25 200 120 dropdownlist vscroll tabstop
  static 6353 "SuppMedia" 7 42 70 10
  combo 6354 "" 79 40 200 120 dropdownlist vscroll tabstop
  static 6347 "ItemBarcode" 7 57 70 10
  edit 6348 "" 79 55 200 12 tabstop autohscroll
  static 6337 "ExpRetDate" 7 72 70 10
  edit 6338 "" 79 70 70 12 tabstop
  static 6344 "Note" 7 87 70 10
  edit 6345 "" 79 85 200 12 tabstop autohscroll
  static 6331 "Price" 7 102 70 10
  edit 6332 "" 79 100 70 12 tabstop
  check 6056 "SendLetter" 7 115 180 10 tabstop
  defbutton 1 "OK" 362 10 54 14 tabstop
  button 2 "Cancel" 362 28 54 14 tabstop
  button 9 "Help" 362 46 54 14 tabstop
  static 6775 "" 7 154 400 10
end

dialog 5059 ShipNonReturnDlg 0 0 420 170 caption "Ship" font "Tahoma" 8 sysmenu
  static 6369 "SendDate" 7 12 70 10
  edit 6370 "" 79 10 70 12 tabstop
  static 6372 "SendMethod" 7 27 70 10
  combo 6373 "" 79 25 200 120 dropdownlist vscroll tabstop
  static 6353 "SuppMedia" 7 42 70 10
  combo 6354 "" 79 40 200 120 dropdownlist vscroll tabstop
  static 6334 "NumPages" 7 57 70 10
  edit 6333 "" 79 55 200 12 tabstop autohscroll
  static 6350 "PageSize" 7 72 70 10
  combo 6349 "" 79 70 200 120 dropdownlist vscroll tabstop
  static 6344 "Note" 7 87 70 10
  edit 6345 "" 79 85 200 12 tabstop autohscroll
  static 6331 "Price" 7 102 70 10
  edit 6332 "" 79 100 70 12 tabstop
  check 6056 "SendLetter" 7 115 180 10 tabstop
  defbutton 1 "OK" 362 10 54 14 tabstop
  button 6000 "Refresh" 362 28 54 14 tabstop
  button 2 "Cancel" 362 46 54 14 tabstop
  button 9 "Help" 362 64 54 14 tabstop
  static 6775 "" 7 154 400 10
end

dialog 5060 ShipElectronicDlg 0 0 420 170 caption "Ship" font "Tahoma" 8 sysmenu
  static 6369 "SendDate" 7 12 70 10
  edit 6370 "" 79 10 70 12 tabstop
  static 6372 "SendMethod" 7 27 70 10
  combo 6373 "" 79 25 200 120 dropdownlist vscroll tabstop
  static 6353 "SuppMedia" 7 42 70 10
  combo 6354 "" 79 40 200 120 dropdownlist vscroll tabstop
  static 6323 "URL" 7 57 70 10
  edit 6324 "" 79 55 200 12 tabstop autohscroll
  static 6344 "Note" 7 72 70 10
  edit 6345 "" 79 70 200 12 tabstop autohscroll
  static 6331 "Price" 7 87 70 10
  edit 6332 "" 79 85 70 12 tabstop
  check 6351 "SendMail" 7 100 180 10 tabstop
  check 6056 "SendLetter" 7 115 180 10 tabstop
  defbutton 1 "OK" 362 10 54 14 tabstop
  button 2 "Cancel" 362 28 54 14 tabstop
  button 9 "Help" 362 46 54 14 tabstop
  static 6775 "" 7 154 400 10
end

dialog 5066 AnswerUnfilledDlg 0 0 340 90 caption "Unfilled" font "Tahoma" 8 sysmenu
  static 6304 "Reason" 7 9 60 10
  combo 6292 "" 70 7 200 120 dropdownlist vscroll tabstop
  static 6294 "Note" 7 27 60 10
  edit 6296 "" 70 25 200 40 tabstop multiline vscroll wantreturn
  defbutton 1 "OK" 280 7 54 14 tabstop
  button 2 "Cancel" 280 25 54 14 tabstop
  button 9 "Help" 280 43 54 14 tabstop
  static 6775 "" 7 74 320 10
end
