# The patron tree's record forms and the patron dialogs.

# The patron's global record: identifiers, names and libraries on the first screen,
# delinquencies, free fields, notes and modification codes on the second.
dialog 5091 UserGlobalInfo 0 0 560 250 font "Tahoma" 8 child
  tabstrip 7208 "" 2 2 488 246
  static 6454 "ID" 8 22 62 8
  edit 6453 "" 72 20 90 12 uppercase tabstop
  static 6452 "ID1" 8 36 62 8
  edit 6451 "" 72 34 170 12 autohscroll tabstop
  static 6456 "Verification1" 8 50 62 8
  edit 6455 "" 72 48 90 12 tabstop
  static 6458 "Verification2" 8 64 62 8
  edit 6457 "" 72 62 90 12 tabstop
  static 6433 "Name" 8 78 62 8
  edit 6432 "" 72 76 170 12 autohscroll tabstop
  static 6460 "FirstName" 8 92 62 8
  edit 6468 "" 72 90 170 12 autohscroll tabstop
  static 7621 "Salutation" 8 106 62 8
  edit 7620 "" 72 104 250 12 autohscroll tabstop
  static 6446 "Title" 8 120 62 8
  edit 6447 "" 72 118 60 12 tabstop
  static 7625 "Gender" 140 120 43 8
  combo 7624 "" 185 118 57 80 dropdownlist vscroll tabstop
  static 6400 "BirthDate" 8 134 62 8
  edit 6401 "" 72 132 60 12 tabstop
  static 6464 "BirthPlace" 140 134 43 8
  edit 6463 "" 185 132 137 12 autohscroll tabstop
  static 6429 "Language" 8 148 62 8
  edit 6430 "" 72 146 40 12 uppercase tabstop
  static 6437 "ProfileID" 140 148 40 8
  edit 6438 "" 182 146 90 12 uppercase tabstop
  static 6415 "HomeLibrary" 8 162 62 8
  edit 6416 "" 72 160 50 12 uppercase tabstop
  static 6690 "DispatchLibrary" 140 162 40 8
  edit 6691 "" 182 160 50 12 uppercase tabstop
  static 6427 "NorrelLibrary" 8 176 62 8
  edit 6428 "" 72 174 60 12 uppercase tabstop
  static 6425 "NorrelTotal" 140 176 40 8
  edit 6426 "" 182 174 30 12 number tabstop
  static 6423 "NorrelActive" 240 176 40 8
  edit 6424 "" 292 174 30 12 number tabstop
  static 7622 "TitleReqLimit" 8 190 62 8
  edit 7623 "" 72 188 30 12 number tabstop
  static 6402 "Budget" 140 190 40 8
  edit 6403 "" 182 188 140 12 autohscroll tabstop
  static 6461 "MailAttachment" 8 204 62 8
  edit 6462 "" 72 202 30 12 uppercase tabstop
  check 6391 "SendAllLetters" 8 222 90 10 tabstop
  check 6392 "ReceiveSMS" 104 222 90 10 tabstop
  check 6390 "ExportConsent" 200 222 90 10 tabstop
  group 6377 "Dates" 330 16 156 44
  static 6431 "OpenDate" 336 28 40 8
  edit 6434 "" 380 26 60 12 readonly
  static 6448 "UpdateDate" 336 44 40 8
  edit 6449 "" 380 42 60 12 readonly
  group 6375 "Proxy" 330 64 156 58
  static 6442 "ProxyID" 336 76 40 8
  edit 6443 "" 380 74 70 12 uppercase tabstop
  static 6440 "ProxyType" 336 90 40 8
  edit 6441 "" 380 88 30 12 number tabstop
  static 6435 "PrimaryID" 336 104 40 8
  edit 6436 "" 380 102 70 12 uppercase tabstop
  picture 7255 "" 330 128 62 74 border
  bitmapbutton 7474 "" 398 128 20 16 tabstop
  static 6633 "Delinquency1" 8 22 62 8
  edit 6634 "" 72 20 30 12 tabstop
  edit 6646 "" 120 20 366 12 autohscroll tabstop
  static 6650 "Delinquency2" 8 36 62 8
  edit 6651 "" 72 34 30 12 tabstop
  edit 6664 "" 120 34 366 12 autohscroll tabstop
  static 6669 "Delinquency3" 8 50 62 8
  edit 6670 "" 72 48 30 12 tabstop
  edit 6682 "" 120 48 366 12 autohscroll tabstop
  static 6418 "Field1" 8 70 62 8
  edit 6417 "" 72 68 414 12 autohscroll tabstop
  static 6421 "Field2" 8 84 62 8
  edit 6419 "" 72 82 414 12 autohscroll tabstop
  static 6422 "Field3" 8 98 62 8
  edit 6420 "" 72 96 414 12 autohscroll tabstop
  static 7618 "Note1" 8 116 62 8
  edit 7616 "" 72 114 414 12 autohscroll tabstop
  static 7619 "Note2" 8 130 62 8
  edit 7617 "" 72 128 414 12 autohscroll tabstop
  static 6804 "PLIFModification" 8 148 62 8
  reportlist 6805 "" 72 146 414 96 border showselalways noheader
  defbutton 1 "Update" 496 20 58 14 tabstop
  button 6000 "Refresh" 496 37 58 14 tabstop
  button 7276 "Print" 496 54 58 14 tabstop
  button 7282 "Check" 496 71 58 14 tabstop
  button 7283 "UpdatePicture" 496 88 58 14 tabstop
  button 2 "Cancel" 496 105 58 14 tabstop
end

# The patron's local records, one line per sub-library.
dialog 5108 UserLocalInfo 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7455 "" 2 2 360 116
  listbox 6526 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7085 "DeleteBor" 368 20 58 14 tabstop
  button 7086 "RenewBor" 368 37 58 14 tabstop
end

# One local record: the registration, its notes and delinquencies, its privileges.
dialog 5085 UserLocalExpand 0 0 460 190 font "Tahoma" 8 child
  tabstrip 7207 "" 2 2 390 186
  static 6814 "ID" 8 22 62 8
  edit 6815 "" 72 20 90 12 readonly
  static 6904 "Sublibrary" 180 22 50 8
  edit 6905 "" 232 20 50 12 readonly
  static 6788 "ID1" 8 36 62 8
  edit 6789 "" 72 34 210 12 readonly autohscroll
  static 6826 "Name" 8 50 62 8
  edit 6827 "" 72 48 210 12 readonly autohscroll
  static 6912 "Title" 8 64 62 8
  edit 6913 "" 72 62 60 12 readonly
  static 6852 "Note" 8 78 62 8
  edit 6853 "" 72 76 280 12 autohscroll tabstop
  static 6896 "Status" 8 92 62 8
  edit 6897 "" 72 90 40 12 uppercase tabstop
  static 6914 "Type" 180 92 50 8
  edit 6915 "" 232 90 40 12 uppercase tabstop
  static 7490 "RegistrationDate" 8 106 62 8
  edit 7491 "" 72 104 70 12 tabstop
  static 6772 "ExpiryDate" 180 106 50 8
  edit 6773 "" 232 104 70 12 tabstop
  static 6621 "CashLimit" 8 120 62 8
  control "Custom" 6622 "" 72 118 70 12 tabstop
  static 6886 "PhotoCharge" 180 120 50 8
  edit 6887 "" 232 118 30 12 uppercase tabstop
  static 6835 "Note1" 8 22 62 8
  edit 6836 "" 72 20 280 12 autohscroll tabstop
  static 6862 "Note2" 8 36 62 8
  edit 6863 "" 72 34 280 12 autohscroll tabstop
  static 6873 "Note3" 8 50 62 8
  edit 6874 "" 72 48 280 12 autohscroll tabstop
  static 6637 "Delinq1" 8 68 62 8
  edit 6638 "" 72 66 30 12 tabstop
  static 6665 "Delinq1Note" 108 68 40 8
  edit 6666 "" 150 66 202 12 autohscroll tabstop
  static 6687 "Delinq2" 8 82 62 8
  edit 6688 "" 72 80 30 12 tabstop
  static 6710 "Delinq2Note" 108 82 40 8
  edit 6711 "" 150 80 202 12 autohscroll tabstop
  static 6746 "Delinq3" 8 96 62 8
  edit 6747 "" 72 94 30 12 tabstop
  static 6729 "Delinq3Note" 108 96 40 8
  edit 6730 "" 150 94 202 12 autohscroll tabstop
  static 6579 "BlockDate" 8 114 62 8
  edit 6580 "" 72 112 70 12 tabstop
  static 6233 "Loan" 8 22 96 8
  group 6234 "" 106 18 90 14 hidden
  radio 7069 "Yes" 108 21 40 10 group tabstop
  radio 7045 "No" 150 21 40 10
  static 6458 "Renewal" 8 34 96 8
  group 6459 "" 106 30 90 14 hidden
  radio 7076 "Yes" 108 33 40 10 group tabstop
  radio 7056 "No" 150 33 40 10
  static 6407 "Holds" 8 46 96 8
  group 6408 "" 106 42 90 14 hidden
  radio 7063 "Yes" 108 45 40 10 group tabstop
  radio 7036 "No" 150 45 40 10
  static 6283 "MultiHold" 8 58 96 8
  group 6284 "" 106 54 90 14 hidden
  radio 7071 "Yes" 108 57 40 10 group tabstop
  radio 7048 "No" 150 57 40 10
  static 6348 "Photos" 8 70 96 8
  group 6349 "" 106 66 90 14 hidden
  radio 7074 "Yes" 108 69 40 10 group tabstop
  radio 7053 "No" 150 69 40 10
  static 6362 "CheckTransactions" 8 82 96 8
  group 6363 "" 106 78 90 14 hidden
  radio 7059 "Yes" 108 81 40 10 group tabstop
  radio 7017 "No" 150 81 40 10
  static 6299 "Override" 8 94 96 8
  group 6300 "" 106 90 90 14 hidden
  radio 7073 "Yes" 108 93 40 10 group tabstop
  radio 7050 "No" 150 93 40 10
  static 6195 "LateReturn" 200 22 96 8
  group 6196 "" 298 18 90 14 hidden
  radio 7067 "Yes" 300 21 40 10 group tabstop
  radio 7042 "No" 342 21 40 10
  static 6151 "HoldOnShelf" 200 34 96 8
  group 6152 "" 298 30 90 14 hidden
  radio 7065 "Yes" 300 33 40 10 group tabstop
  radio 7039 "No" 342 33 40 10
  static 6465 "ReadRoomPermit" 200 46 96 8
  group 6466 "" 298 42 90 14 hidden
  radio 7091 "Yes" 300 45 40 10 group tabstop
  radio 7079 "No" 342 45 40 10
  static 6470 "BookingPermit" 200 58 96 8
  group 6471 "" 298 54 90 14 hidden
  radio 7092 "Yes" 300 57 40 10 group tabstop
  radio 7080 "No" 342 57 40 10
  static 6474 "IgnoreHoursPermit" 200 70 96 8
  group 6472 "" 298 66 90 14 hidden
  radio 7629 "Yes" 300 69 40 10 group tabstop
  radio 7081 "No" 342 69 40 10
  static 6475 "RushCatPermit" 200 82 96 8
  group 6473 "" 298 78 90 14 hidden
  radio 7630 "Yes" 300 81 40 10 group tabstop
  radio 7628 "No" 342 81 40 10
  defbutton 6993 "Update" 396 20 58 14 tabstop
  button 6957 "Defaults" 396 37 58 14 tabstop
  button 2 "Cancel" 396 54 58 14 tabstop
end

# A picture file for the patron, with its preview.
dialog 5083 PictureBrowse 0 0 220 120 caption "Patron picture" font "Tahoma" 8 sysmenu
  picture 7391 "" 8 8 90 104 border
  button 7487 "Browse" 156 8 58 14 tabstop
  defbutton 1 "OK" 156 25 58 14 tabstop disabled
  button 6609 "Delete" 156 42 58 14 tabstop
  button 2 "Cancel" 156 59 58 14 tabstop
  button 9 "Help" 156 76 58 14 tabstop
end

# The patron letters the server prints.
dialog 5010 BorPrint 0 0 300 150 caption "Patron letters" font "Tahoma" 8 sysmenu
  listbox 6559 "" 8 8 220 134 tabstop vscroll notify ownerdrawvariable hasstrings
  static 98 "" 234 8 1 134 sunken
  defbutton 6956 "Print" 238 8 56 14 tabstop
  button 2 "Close" 238 25 56 14 tabstop
  button 9 "Help" 238 42 56 14 tabstop
end

# A new patron in one step.
dialog 5000 PatronRegDlg 0 0 470 290 caption "Patron registration" font "Tahoma" 8 sysmenu
  static 7439 "ID" 8 36 62 8
  edit 7440 "" 72 34 90 12 uppercase tabstop
  static 7443 "ID1" 8 50 62 8
  edit 7441 "" 72 48 150 12 autohscroll tabstop
  static 7449 "ID2" 8 64 62 8
  edit 7450 "" 72 62 150 12 autohscroll tabstop
  static 7414 "Verification1" 230 36 60 8
  edit 7413 "" 292 34 90 12 tabstop
  static 7445 "Verification2" 230 50 60 8
  edit 7442 "" 292 48 90 12 tabstop
  static 7452 "Verification3" 230 64 60 8
  edit 7451 "" 292 62 90 12 tabstop
  static 7411 "Name" 8 82 62 8
  edit 7412 "" 72 80 150 12 autohscroll tabstop
  static 7444 "FirstName" 230 82 60 8
  edit 7455 "" 292 80 90 12 autohscroll tabstop
  static 7418 "BirthDate" 8 96 62 8
  edit 7419 "" 72 94 60 12 tabstop
  static 7625 "Gender" 140 96 30 8
  combo 7624 "" 172 94 50 80 dropdownlist vscroll tabstop
  static 6464 "BirthPlace" 230 96 60 8
  edit 6463 "" 292 94 90 12 autohscroll tabstop
  static 7421 "Address" 8 114 62 8
  edit 7420 "" 72 112 310 12 autohscroll tabstop
  edit 7422 "" 72 126 310 12 autohscroll tabstop
  edit 7423 "" 72 140 310 12 autohscroll tabstop
  edit 7398 "" 72 154 310 12 autohscroll tabstop
  static 7429 "Zip" 8 170 62 8
  edit 7433 "" 72 168 60 12 tabstop
  static 7437 "EMail" 140 170 30 8
  edit 7432 "" 172 168 210 12 autohscroll tabstop
  static 7438 "Telephone1" 8 184 62 8
  edit 7431 "" 72 182 110 12 tabstop
  static 7427 "Telephone2" 190 184 40 8
  edit 7430 "" 232 182 150 12 tabstop
  check 6036 "ReceiveSMS" 8 198 100 10 tabstop
  static 7453 "SMSNumber" 190 198 40 8
  edit 7454 "" 232 196 150 12 tabstop
  static 7416 "Sublibrary" 8 216 62 8
  edit 7415 "" 72 214 50 12 uppercase tabstop
  static 6338 "PatronStatus" 130 216 40 8
  edit 6339 "" 172 214 30 12 uppercase tabstop
  static 6357 "PatronType" 210 216 40 8
  edit 6358 "" 252 214 30 12 uppercase tabstop
  static 7426 "Language" 290 216 40 8
  edit 7428 "" 332 214 50 12 uppercase tabstop
  static 7447 "Profile" 8 230 62 8
  edit 7446 "" 72 228 90 12 uppercase tabstop
  static 6347 "HomeLibrary" 170 230 40 8
  edit 6348 "" 212 228 50 12 uppercase tabstop
  static 6351 "NorrelLibrary" 270 230 40 8
  edit 6350 "" 312 228 70 12 uppercase tabstop
  static 7425 "Note1" 8 244 62 8
  edit 7434 "" 72 242 310 12 autohscroll tabstop
  static 7424 "Note2" 8 258 62 8
  edit 7435 "" 72 256 310 12 autohscroll tabstop
  static 7417 "Note3" 8 272 62 8
  edit 7436 "" 72 270 310 12 autohscroll tabstop
  static 98 "" 390 34 1 250 sunken
  defbutton 1 "Update" 396 34 66 14 tabstop
  button 7488 "SaveDefaults" 396 51 66 14 tabstop
  button 2 "Cancel" 396 68 66 14 tabstop
  button 9 "Help" 396 85 66 14 tabstop
  static 6378 "" 396 272 66 10 noprefix
end

# The patron's proxy links.
dialog 5081 UserProxy 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7403 "" 2 2 360 116
  listbox 7277 "" 8 20 348 94 tabstop vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Patron" 368 20 58 14 tabstop
end

# The routing lists the patron is on.
dialog 5084 UserRoutList 0 0 430 120 font "Tahoma" 8 child
  tabstrip 7406 "" 2 2 426 116
  listbox 7395 "" 8 20 414 94 tabstop vscroll notify ownerdrawvariable hasstrings
end

# The patron's activity over a period.
dialog 5146 UserSummary 0 0 430 200 font "Tahoma" 8 child
  tabstrip 7010 "" 2 2 426 196
  static 7004 "FromDate" 8 22 40 8
  edit 7002 "" 50 20 70 12 tabstop
  static 6997 "ToDate" 130 22 40 8
  edit 6990 "" 172 20 70 12 tabstop
  defbutton 1 "Refresh" 252 19 58 14 tabstop
  html 6991 "" 8 38 414 156
end

# The patron profiles.
dialog 5082 UserProfile 0 0 400 220 caption "Patron profiles" font "Tahoma" 8 sysmenu
  static 6021 "Title" 8 10 50 8
  edit 6009 "" 60 8 100 12 uppercase tabstop
  check 6005 "Filter" 170 9 80 10 tabstop
  listbox 6013 "" 8 26 320 186 tabstop vscroll notify ownerdrawvariable hasstrings
  static 98 "" 334 8 1 204 sunken
  button 6026 "New" 338 8 56 14 tabstop
  button 6017 "Modify" 338 25 56 14 tabstop
  button 6024 "Duplicate" 338 42 56 14 tabstop
  button 6020 "Delete" 338 59 56 14 tabstop
  button 2 "Close" 338 181 56 14 tabstop
  button 9 "Help" 338 198 56 14 tabstop
end

# One patron profile: its settings, then its libraries.
dialog 5111 ProfileForm 0 0 420 250 caption "Patron profile" font "Tahoma" 8 sysmenu
  static 7334 "ProfileId" 8 36 70 8
  edit 7335 "" 80 34 90 12 uppercase tabstop
  static 7336 "Base" 8 50 70 8
  edit 7337 "" 80 48 100 12 uppercase tabstop
  static 7340 "SubLibrary" 8 64 70 8
  edit 7341 "" 80 62 50 12 uppercase tabstop
  static 7360 "UserLibrary" 8 78 70 8
  edit 7361 "" 80 76 50 12 uppercase tabstop
  static 7346 "ConLng" 8 92 70 8
  edit 7347 "" 80 90 40 12 uppercase tabstop
  static 7350 "NoShort" 8 106 70 8
  edit 7351 "" 80 104 30 12 number tabstop
  static 7348 "AutoFull" 8 120 70 8
  edit 7349 "" 80 118 30 12 number tabstop
  static 7342 "ShortFormat" 8 134 70 8
  edit 7343 "" 80 132 40 12 number tabstop
  static 7344 "MaxSaveMail" 8 148 70 8
  edit 7345 "" 80 146 50 12 number tabstop
  check 7352 "ScanIncludeAut" 8 164 150 10 tabstop
  check 7362 "AcqRequest" 8 178 150 10 tabstop
  group 7353 "Permission" 190 30 150 104
  check 7354 "LinkPermission" 196 42 140 10 tabstop
  check 7355 "SavePermission" 196 56 140 10 tabstop
  check 7356 "CoursePermission" 196 70 140 10 tabstop
  check 7357 "SdiPermission" 196 84 140 10 tabstop
  check 7358 "BookPermission" 196 98 140 10 tabstop
  check 7359 "UpdateAddrPermission" 196 112 140 10 tabstop
  static 6552 "LocalLibrary" 8 36 60 8
  static 6850 "DeniedLibrary" 80 36 100 8
  edit 7338 "" 8 48 60 12 uppercase tabstop
  edit 7370 "" 80 48 260 12 autohscroll tabstop
  edit 7363 "" 8 62 60 12 uppercase tabstop
  edit 7371 "" 80 62 260 12 autohscroll tabstop
  edit 7364 "" 8 76 60 12 uppercase tabstop
  edit 7372 "" 80 76 260 12 autohscroll tabstop
  edit 7365 "" 8 90 60 12 uppercase tabstop
  edit 7373 "" 80 90 260 12 autohscroll tabstop
  edit 7366 "" 8 104 60 12 uppercase tabstop
  edit 7374 "" 80 104 260 12 autohscroll tabstop
  edit 7367 "" 8 118 60 12 uppercase tabstop
  edit 7375 "" 80 118 260 12 autohscroll tabstop
  edit 7368 "" 8 132 60 12 uppercase tabstop
  edit 7376 "" 80 132 260 12 autohscroll tabstop
  edit 7369 "" 8 146 60 12 uppercase tabstop
  edit 7377 "" 80 146 260 12 autohscroll tabstop
  static 7333 "" 8 234 330 10 noprefix
  defbutton 1 "Ok" 356 30 58 14 tabstop
  button 2 "Cancel" 356 47 58 14 tabstop
  button 9 "Help" 356 64 58 14 tabstop
end

# The patron's addresses.
dialog 5109 UserAddress 0 0 430 110 font "Tahoma" 8 child
  tabstrip 7456 "" 2 2 360 106
  listbox 6508 "" 8 20 348 84 tabstop vscroll notify ownerdrawvariable hasstrings
  button 7072 "NewAddr" 368 20 58 14 tabstop
  button 7040 "DuplicateAddr" 368 37 58 14 tabstop
  button 7037 "DeleteAddr" 368 54 58 14 tabstop
end

# One address of the patron.
dialog 5060 UserAddressExpand 0 0 430 200 font "Tahoma" 8 child
  tabstrip 7457 "" 2 2 360 196
  static 6125 "UserName" 8 22 62 8
  edit 6083 "" 72 20 280 12 autohscroll tabstop
  static 6647 "UserAddress" 8 36 62 8
  edit 6099 "" 72 34 280 12 autohscroll tabstop
  edit 6104 "" 72 48 280 12 autohscroll tabstop
  edit 6635 "" 72 62 280 12 autohscroll tabstop
  edit 6641 "" 72 76 280 12 autohscroll tabstop
  static 6185 "Zip" 8 92 62 8
  edit 6172 "" 72 90 60 12 tabstop
  static 6652 "EMail" 140 92 40 8
  edit 6107 "" 182 90 170 12 autohscroll tabstop
  static 6131 "Telephone" 8 106 62 8
  edit 6683 "" 72 104 100 12 tabstop
  static 6151 "Telephone2" 180 106 50 8
  edit 6686 "" 232 104 120 12 tabstop
  static 6153 "Telephone3" 8 120 62 8
  edit 6689 "" 72 118 100 12 tabstop
  static 6161 "Telephone4" 180 120 50 8
  edit 6692 "" 232 118 120 12 tabstop
  static 6662 "ValidFrom" 8 134 62 8
  edit 6656 "" 72 132 70 12 tabstop
  static 6677 "ValidTo" 180 134 50 8
  edit 6668 "" 232 132 70 12 tabstop
  static 6167 "AddressType" 8 148 62 8
  edit 6165 "" 72 146 40 12 tabstop
  static 6616 "SMSNumber" 180 148 50 8
  edit 6613 "" 232 146 120 12 tabstop
  defbutton 1 "Update" 368 20 58 14 tabstop
  button 2 "Cancel" 368 37 58 14 tabstop
end

# The patron's additional identifiers.
dialog 5110 UserAddIDs 0 0 430 110 font "Tahoma" 8 child
  tabstrip 7458 "" 2 2 360 106
  listbox 6006 "" 8 20 348 84 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6047 "NewID" 368 20 58 14 tabstop
  button 6096 "DeleteID" 368 37 58 14 tabstop
end

# One identifier of the patron.
dialog 5113 UserAddIDsExpand 0 0 430 110 font "Tahoma" 8 child
  tabstrip 7469 "" 2 2 360 106
  static 6117 "KeyType" 8 22 62 8
  edit 6140 "" 72 20 40 12 uppercase tabstop
  static 6230 "KeyData" 8 36 62 8
  edit 6240 "" 72 34 280 12 uppercase autohscroll tabstop
  static 6260 "Verification" 8 50 62 8
  edit 6256 "" 72 48 100 12 uppercase password tabstop
  static 6160 "VerifType" 8 64 62 8
  edit 6183 "" 72 62 40 12 uppercase tabstop
  static 6201 "Status" 8 78 62 8
  edit 6223 "" 72 76 40 12 uppercase tabstop
  defbutton 1 "Update" 368 20 58 14 tabstop
  button 2 "Cancel" 368 37 58 14 tabstop
end
