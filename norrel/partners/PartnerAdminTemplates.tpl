# The partner administration forms: the partner list over the partner's seven
# screens, and the kind of a new partner. Labels of the detail form's fields carry
# the field's id + 1000.

dialog 5010 AdminPartners 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6724 "" 2 2 476 196
  group 6689 "Filter" 8 20 200 174
  static 6690 "Sort" 14 34 40 10
  combo 6691 "" 56 32 146 100 dropdownlist vscroll tabstop
  edit 6692 "" 14 50 188 12 tabstop autohscroll
  reportlist 6693 "" 14 66 188 90 border tabstop
  check 6702 "OnlyUnits" 14 160 120 10 tabstop
  button 6694 "Go" 14 176 60 14 tabstop
  button 6695 "Clear" 80 176 60 14 tabstop
  listbox 6696 "" 214 20 196 174 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6697 "New" 414 20 60 14 tabstop
  button 6698 "Duplicate" 414 38 60 14 tabstop
  button 6699 "Delete" 414 56 60 14 tabstop
end

dialog 5013 AdminPartnersExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6703 "" 2 2 408 196
  defbutton 1 "Update" 414 20 60 14 tabstop
  button 2 "Cancel" 414 38 60 14 tabstop
  static 7012 "OpenDate" 8 24 70 10
  edit 6012 "" 80 22 70 12 readonly
  static 7357 "UpdateDate" 8 40 70 10
  edit 6357 "" 80 38 70 12 readonly
  static 7205 "Cataloger" 8 56 70 10
  edit 6205 "" 80 54 120 12 tabstop autohscroll
  static 7669 "Code" 8 72 70 10
  edit 6669 "" 80 70 120 12 tabstop autohscroll
  static 7652 "AddCode" 8 88 70 10
  edit 6652 "" 80 86 120 12 tabstop autohscroll
  static 7670 "Name" 8 104 70 10
  edit 6670 "" 80 102 120 12 tabstop autohscroll
  static 7672 "DelDelay" 8 120 70 10
  edit 6672 "" 80 118 120 12 tabstop autohscroll
  static 7676 "ReturnDelay" 208 24 70 10
  edit 6676 "" 280 22 120 12 tabstop autohscroll
  static 7678 "Currency" 208 40 70 10
  edit 6678 "" 280 38 120 12 tabstop autohscroll
  static 7682 "Status" 208 56 70 10
  combo 6682 "" 280 54 120 100 dropdownlist vscroll tabstop
  static 7674 "Language" 208 72 70 10
  edit 6674 "" 280 70 120 12 tabstop autohscroll
  static 7547 "Note" 208 88 70 10
  edit 6547 "" 280 86 120 12 tabstop autohscroll
  static 7551 "Copyright" 208 104 70 10
  edit 6551 "" 280 102 120 12 tabstop autohscroll
  static 7685 "Alias" 208 120 70 10
  edit 6685 "" 280 118 120 12 tabstop autohscroll
  static 7036 "Protocol" 8 24 70 10
  combo 6036 "" 80 22 120 100 dropdownlist vscroll tabstop
  static 7038 "ServerAddress" 8 40 70 10
  edit 6038 "" 80 38 120 12 tabstop autohscroll
  static 7030 "ProtocolCode" 8 56 70 10
  edit 6030 "" 80 54 120 12 tabstop autohscroll
  static 7687 "SendMethod" 8 72 70 10
  edit 6687 "" 80 70 120 12 tabstop autohscroll
  static 7666 "MailAttach" 8 88 70 10
  edit 6666 "" 80 86 120 12 tabstop autohscroll
  static 7705 "LetterFormat" 8 104 70 10
  edit 6705 "" 80 102 120 12 tabstop autohscroll
  static 7655 "LocateType" 208 24 70 10
  edit 6655 "" 280 22 120 12 tabstop autohscroll
  static 7535 "CatType" 208 40 70 10
  combo 6535 "" 280 38 120 100 dropdownlist vscroll tabstop
  static 7657 "LocateServer" 208 56 70 10
  edit 6657 "" 280 54 120 12 tabstop autohscroll
  static 7659 "LocateBase" 208 72 70 10
  edit 6659 "" 280 70 120 12 tabstop autohscroll
  static 7661 "LocateLib" 208 88 70 10
  edit 6661 "" 280 86 120 12 tabstop autohscroll
  group 6688 "Locate" 204 14 204 100
  check 6633 "AllowBor" 8 22 180 10 tabstop
  check 6637 "BorAutoLoc" 8 38 180 10 tabstop
  static 7634 "CheckProc" 8 56 70 10
  combo 6634 "" 80 54 120 100 dropdownlist vscroll tabstop
  static 7325 "PickupSubLib" 208 22 120 10
  reportlist 6325 "" 208 34 196 158 border tabstop
  check 6019 "AllowLend" 8 22 180 10 tabstop
  check 6640 "LendAutoLoc" 8 38 180 10 tabstop
  group 6649 "Return" 4 54 200 50
  group 6650 "NonReturn" 4 106 200 50
  static 7642 "LocateLStat" 8 68 64 10
  combo 6642 "" 74 66 126 100 dropdownlist vscroll tabstop
  static 7644 "AvailLStatus" 8 86 64 10
  combo 6644 "" 74 84 126 100 dropdownlist vscroll tabstop
  static 7645 "LocateCStat" 8 120 64 10
  combo 6645 "" 74 118 126 100 dropdownlist vscroll tabstop
  static 7648 "AvailCStatus" 8 138 64 10
  combo 6648 "" 74 136 126 100 dropdownlist vscroll tabstop
  static 7639 "PelvoSubLib" 208 22 120 10
  reportlist 6639 "" 208 34 196 158 border tabstop
  static 7192 "Address" 8 24 70 10
  edit 6192 "" 80 22 120 12 tabstop autohscroll
  edit 6193 "" 80 38 120 12 tabstop autohscroll
  edit 6194 "" 80 54 120 12 tabstop autohscroll
  edit 6195 "" 80 70 120 12 tabstop autohscroll
  edit 6196 "" 80 86 120 12 tabstop autohscroll
  static 7197 "EMail" 8 104 70 10
  edit 6197 "" 80 102 120 12 tabstop autohscroll
  static 7198 "Contact1" 8 120 70 10
  edit 6198 "" 80 118 120 12 tabstop autohscroll
  static 7199 "Contact2" 8 136 70 10
  edit 6199 "" 80 134 120 12 tabstop autohscroll
  static 7200 "Contact3" 208 24 70 10
  edit 6200 "" 280 22 120 12 tabstop autohscroll
  static 7201 "City" 208 40 70 10
  edit 6201 "" 280 38 120 12 tabstop autohscroll
  static 7202 "State" 208 56 70 10
  edit 6202 "" 280 54 120 12 tabstop autohscroll
  static 7157 "Country" 208 72 70 10
  edit 6157 "" 280 70 120 12 tabstop autohscroll
  static 7158 "PostCode" 208 88 70 10
  edit 6158 "" 280 86 120 12 tabstop autohscroll
  static 7159 "Phone" 208 104 70 10
  edit 6159 "" 280 102 120 12 tabstop autohscroll
  static 7160 "Fax" 208 120 70 10
  edit 6160 "" 280 118 120 12 tabstop autohscroll
  static 7172 "Address" 8 24 70 10
  edit 6172 "" 80 22 120 12 tabstop autohscroll
  edit 6173 "" 80 38 120 12 tabstop autohscroll
  edit 6174 "" 80 54 120 12 tabstop autohscroll
  edit 6175 "" 80 70 120 12 tabstop autohscroll
  edit 6176 "" 80 86 120 12 tabstop autohscroll
  static 7177 "EMail" 8 104 70 10
  edit 6177 "" 80 102 120 12 tabstop autohscroll
  static 7147 "Contact1" 8 120 70 10
  edit 6147 "" 80 118 120 12 tabstop autohscroll
  static 7148 "Contact2" 8 136 70 10
  edit 6148 "" 80 134 120 12 tabstop autohscroll
  static 7149 "Contact3" 208 24 70 10
  edit 6149 "" 280 22 120 12 tabstop autohscroll
  static 7179 "City" 208 40 70 10
  edit 6179 "" 280 38 120 12 tabstop autohscroll
  static 7180 "State" 208 56 70 10
  edit 6180 "" 280 54 120 12 tabstop autohscroll
  static 7155 "Country" 208 72 70 10
  edit 6155 "" 280 70 120 12 tabstop autohscroll
  static 7144 "PostCode" 208 88 70 10
  edit 6144 "" 280 86 120 12 tabstop autohscroll
  static 7145 "Phone" 208 104 70 10
  edit 6145 "" 280 102 120 12 tabstop autohscroll
  static 7146 "Fax" 208 120 70 10
  edit 6146 "" 280 118 120 12 tabstop autohscroll
  static 7137 "Address" 8 24 70 10
  edit 6137 "" 80 22 120 12 tabstop autohscroll
  edit 6133 "" 80 38 120 12 tabstop autohscroll
  edit 6134 "" 80 54 120 12 tabstop autohscroll
  edit 6135 "" 80 70 120 12 tabstop autohscroll
  edit 6125 "" 80 86 120 12 tabstop autohscroll
  static 7126 "EMail" 8 104 70 10
  edit 6126 "" 80 102 120 12 tabstop autohscroll
  static 7111 "Contact1" 8 120 70 10
  edit 6111 "" 80 118 120 12 tabstop autohscroll
  static 7112 "Contact2" 8 136 70 10
  edit 6112 "" 80 134 120 12 tabstop autohscroll
  static 7113 "Contact3" 208 24 70 10
  edit 6113 "" 280 22 120 12 tabstop autohscroll
  static 7122 "City" 208 40 70 10
  edit 6122 "" 280 38 120 12 tabstop autohscroll
  static 7123 "State" 208 56 70 10
  edit 6123 "" 280 54 120 12 tabstop autohscroll
  static 7120 "Country" 208 72 70 10
  edit 6120 "" 280 70 120 12 tabstop autohscroll
  static 7118 "PostCode" 208 88 70 10
  edit 6118 "" 280 86 120 12 tabstop autohscroll
  static 7115 "Phone" 208 104 70 10
  edit 6115 "" 280 102 120 12 tabstop autohscroll
  static 7116 "Fax" 208 120 70 10
  edit 6116 "" 280 118 120 12 tabstop autohscroll
end

dialog 5015 AddAdminPartner 0 0 230 80 caption "New partner" font "Tahoma" 8 sysmenu
  group 6668 "PartnerType" 7 5 150 68
  radio 6663 "Unit" 15 20 130 10 tabstop group
  radio 6665 "ExtShared" 15 36 130 10
  radio 6667 "ExtNonShared" 15 52 130 10
  defbutton 1 "OK" 166 7 56 14 tabstop
  button 2 "Cancel" 166 25 56 14 tabstop
  button 9 "Help" 166 43 56 14 tabstop
end

# The customer accounts the unit holds at partners: the list over one account.
dialog 5096 CustomerID 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6047 "" 2 2 476 196
  listbox 6048 "" 8 20 396 174 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6041 "New" 410 20 64 14 tabstop
  button 6043 "Delete" 410 38 64 14 tabstop
end

dialog 5097 CustomerIDExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6042 "" 2 2 408 196
  static 7007 "PartnerName" 8 24 70 10
  edit 6007 "" 80 22 110 12 tabstop uppercase autohscroll
  bitmapbutton 6008 "" 192 21 16 14 tabstop
  static 7035 "CustomerId" 8 42 70 10
  edit 6035 "" 80 40 128 12 tabstop uppercase autohscroll
  static 7066 "Name" 8 60 70 10
  edit 6066 "" 80 58 220 12 tabstop autohscroll
  static 7067 "UserCode" 8 78 70 10
  edit 6067 "" 80 76 128 12 tabstop autohscroll
  static 7178 "Password" 8 96 70 10
  edit 6178 "" 80 94 128 12 tabstop uppercase password autohscroll
  static 7094 "EMail" 8 114 70 10
  edit 6094 "" 80 112 220 12 tabstop autohscroll
  static 7152 "Phone" 8 132 70 10
  edit 6152 "" 80 130 128 12 tabstop autohscroll
  defbutton 1 "OK" 414 20 60 14 tabstop
  button 2 "Cancel" 414 38 60 14 tabstop
end

# The log of a request: the entries, filtered by logger type, over one entry.
dialog 5036 RequestLog 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6326 "" 2 2 476 196
  reportlist 6497 "" 8 20 120 154 border tabstop
  button 6051 "Filter" 8 178 60 14 tabstop
  listbox 6204 "" 134 20 272 174 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6683 "Add" 410 20 64 14 tabstop
  button 6027 "DeleteActionDate" 410 38 64 14 tabstop
end

dialog 5037 RequestLogExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6647 "" 2 2 408 196
  static 6075 "ActionDate" 8 24 60 10
  edit 6739 "" 70 22 70 12 tabstop
  static 6707 "Type" 160 24 40 10
  combo 6706 "" 202 22 150 100 dropdownlist vscroll tabstop
  static 6347 "SystemNote" 8 42 120 10
  edit 6377 "" 8 54 396 56 readonly multiline vscroll
  static 6121 "UserNote" 8 114 120 10
  edit 6343 "" 8 126 396 66 tabstop multiline vscroll wantreturn
  defbutton 1 "Modify" 414 20 60 14 tabstop
  button 2 "Cancel" 414 38 60 14 tabstop
end

# The rosters of potential partners: the entries with their filters and the
# reordering tools, over one entry.
dialog 5027 AdminPotentialPartner 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6590 "" 2 2 476 196
  group 6528 "Responder" 8 18 120 34
  edit 6009 "" 14 32 88 12 tabstop uppercase autohscroll
  bitmapbutton 6013 "" 104 31 16 14 tabstop
  group 6529 "MediaLevel" 8 54 120 52
  combo 6530 "" 14 68 108 100 dropdownlist vscroll tabstop
  combo 6531 "" 14 86 108 100 dropdownlist vscroll tabstop
  button 6532 "Go" 8 110 58 14 tabstop
  button 6533 "Clear" 70 110 58 14 tabstop
  listbox 6591 "" 134 18 272 176 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6592 "Add" 410 18 64 14 tabstop
  button 6593 "Delete" 410 36 64 14 tabstop
  button 6580 "RandomEmpty" 410 54 64 14 tabstop
  group 6536 "Rearrange" 8 128 120 66
  static 6248 "Level" 14 142 50 10
  combo 6538 "" 66 140 56 100 dropdownlist vscroll tabstop
  static 6249 "Sequence" 14 158 50 10
  combo 6540 "" 66 156 56 100 dropdownlist vscroll tabstop
  button 6523 "Rearrange" 14 174 108 14 tabstop
end

dialog 5028 AdminPotPartnerExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6586 "" 2 2 408 196
  html 6527 "" 8 20 396 172
  static 7552 "Media" 8 24 70 10
  combo 6552 "" 80 22 150 100 dropdownlist vscroll tabstop
  static 7583 "Level" 8 42 70 10
  combo 6583 "" 80 40 60 100 dropdownlist vscroll tabstop
  static 7392 "Name" 8 60 70 10
  edit 6392 "" 80 58 110 12 tabstop uppercase autohscroll
  bitmapbutton 6376 "" 192 57 16 14 tabstop
  static 7543 "Base" 8 78 70 10
  combo 6543 "" 80 76 150 100 dropdownlist vscroll tabstop
  static 7574 "AvSupDays" 8 96 70 10
  edit 6574 "" 80 94 40 12 tabstop number
  static 7554 "ExpiryDate" 8 114 70 10
  edit 6554 "" 80 112 40 12 tabstop number
  static 7555 "DelDelay" 8 132 70 10
  edit 6555 "" 80 130 40 12 tabstop number
  defbutton 1 "Update" 414 20 60 14 tabstop
  button 2 "Cancel" 414 38 60 14 tabstop
end

# The protocol units the partners sent that the server set aside: the list over one
# unit with its text.
dialog 5085 APDU 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6107 "" 2 2 476 196
  static 6004 "SortType" 8 22 50 10
  combo 6005 "" 60 20 150 100 dropdownlist vscroll tabstop
  static 6006 "" 220 22 180 10
  listbox 6106 "" 8 38 464 156 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
end

dialog 5086 APDUExpand 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6108 "" 2 2 408 196
  static 6109 "Status" 8 22 50 10
  combo 6110 "" 60 20 110 100 dropdownlist vscroll tabstop
  static 6101 "Responder" 176 22 50 10
  edit 6015 "" 228 20 70 12 tabstop uppercase autohscroll
  bitmapbutton 6016 "" 300 19 16 14 tabstop
  static 6102 "Requester" 8 40 50 10
  edit 6001 "" 60 38 90 12 tabstop uppercase autohscroll
  bitmapbutton 6002 "" 152 37 16 14 tabstop
  edit 6103 "" 8 56 396 136 readonly multiline vscroll hscroll
  defbutton 1 "OK" 414 20 60 14 tabstop
  button 2 "Cancel" 414 38 60 14 tabstop
end

# The bulk forms: one request at a time by its number, the server's result beside it.
dialog 5063 BulkUnfilled 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7256 "Reason" 14 50 70 10
  combo 6256 "" 86 48 110 100 dropdownlist vscroll tabstop
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end

dialog 5076 BulkCheckIn 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7245 "ItemBarcode" 14 50 70 10
  edit 6245 "" 86 48 110 12 tabstop autohscroll
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end

dialog 5077 BulkShipRet 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7373 "SendMethod" 14 50 70 10
  combo 6373 "" 86 48 110 100 dropdownlist vscroll tabstop
  static 7071 "Media" 14 68 70 10
  combo 6071 "" 86 66 110 100 dropdownlist vscroll tabstop
  static 7245 "ItemBarcode" 14 86 70 10
  edit 6245 "" 86 84 110 12 tabstop autohscroll
  static 7235 "ExpRetDate" 14 104 70 10
  edit 6235 "" 86 102 110 12 tabstop autohscroll
  check 6076 "SendLetter" 14 120 180 10 tabstop
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end

dialog 5078 BulkShipNonRet 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7373 "SendMethod" 14 50 70 10
  combo 6373 "" 86 48 110 100 dropdownlist vscroll tabstop
  static 7071 "Media" 14 68 70 10
  combo 6071 "" 86 66 110 100 dropdownlist vscroll tabstop
  static 7207 "NumPages" 14 86 70 10
  edit 6207 "" 86 84 110 12 tabstop autohscroll
  static 7072 "TypePages" 14 104 70 10
  combo 6072 "" 86 102 110 100 dropdownlist vscroll tabstop
  check 6076 "SendLetter" 14 120 180 10 tabstop
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end

dialog 5079 BulkShipElec 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7373 "SendMethod" 14 50 70 10
  combo 6373 "" 86 48 110 100 dropdownlist vscroll tabstop
  static 7071 "Media" 14 68 70 10
  combo 6071 "" 86 66 110 100 dropdownlist vscroll tabstop
  static 7209 "URL" 14 86 70 10
  edit 6209 "" 86 84 110 12 tabstop autohscroll
  static 7254 "Note" 14 104 70 10
  edit 6254 "" 86 102 110 12 tabstop autohscroll
  check 6210 "SendMail" 14 120 180 10 tabstop
  check 6076 "SendLetter" 14 136 180 10 tabstop
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end

dialog 5072 BulkReturn 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7245 "ItemBarcode" 14 50 70 10
  edit 6245 "" 86 48 110 12 tabstop autohscroll
  check 6076 "SendLetter" 14 66 180 10 tabstop
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end

dialog 5105 BulkReceiveRet 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7239 "ItemStatus" 14 50 70 10
  combo 6239 "" 86 48 110 100 dropdownlist vscroll tabstop
  static 7235 "ExpRetDate" 14 68 70 10
  edit 6235 "" 86 66 110 12 tabstop autohscroll
  static 7071 "Media" 14 86 70 10
  combo 6071 "" 86 84 110 100 dropdownlist vscroll tabstop
  check 6076 "SendLetter" 14 102 180 10 tabstop
  listbox 6778 "" 8 22 396 150 tabstop vscroll hscroll notify ownerdrawvariable hasstrings
  button 6779 "Add" 410 22 60 14 tabstop
  button 6782 "Modify" 410 40 60 14 tabstop
  button 6780 "Delete" 410 58 60 14 tabstop
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end

dialog 5074 BulkReceiveNonRet 0 0 480 200 font "Tahoma" 8 child
  tabstrip 6250 "" 2 2 476 196
  group 6252 "Data" 8 18 200 150
  static 6261 "RequestNum" 14 32 70 10
  edit 6262 "" 86 30 110 12 tabstop autohscroll
  static 7071 "Media" 14 50 70 10
  combo 6071 "" 86 48 110 100 dropdownlist vscroll tabstop
  static 7207 "NumPages" 14 68 70 10
  edit 6207 "" 86 66 110 12 tabstop autohscroll
  static 7072 "TypePages" 14 86 70 10
  combo 6072 "" 86 84 110 100 dropdownlist vscroll tabstop
  check 6076 "SendLetter" 14 102 180 10 tabstop
  defbutton 1 "OK" 8 174 60 14 tabstop
  static 100 "" 212 18 1 176
  html 6085 "" 218 18 254 176
end
