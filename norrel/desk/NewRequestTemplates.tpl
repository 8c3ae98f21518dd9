# The new borrowing and lending request dialogs: one layout per dialog, made from the
# dialogs' control table (labels at the left, fields beside them, the delivery
# controls in their group box, Send at the top right, the status line at the bottom).

dialog 5032 BorBlankReqSer 0 0 570 308 caption "BorBlankReqSer" font "Tahoma" 8 sysmenu
  static 6156 "PatronId" 7 9 80 10
  edit 6544 "" 91 7 138 12 tabstop autohscroll uppercase
  bitmapbutton 6579 "" 231 6 16 14 tabstop
  static 6331 "PatronName" 7 24 80 10
  edit 6316 "" 91 22 158 12 readonly autohscroll
  static 6334 "Level" 7 39 80 10
  combo 6506 "" 91 37 158 120 dropdownlist vscroll tabstop
  static 6011 "Title" 7 54 80 10
  edit 6224 "" 91 52 158 12 tabstop autohscroll
  static 6503 "ISSN" 7 69 80 10
  edit 6501 "" 91 67 158 12 tabstop autohscroll
  static 6044 "YearJournal" 7 84 80 10
  edit 6227 "" 91 82 158 12 tabstop autohscroll
  static 6023 "VolumeJournal" 7 99 80 10
  edit 6225 "" 91 97 158 12 tabstop autohscroll
  static 6028 "IssueJournal" 7 114 80 10
  edit 6226 "" 91 112 158 12 tabstop autohscroll
  static 6777 "Pages" 257 9 80 10
  edit 6228 "" 341 7 158 12 tabstop autohscroll
  static 6045 "MonthJournal" 257 24 80 10
  combo 6507 "" 341 22 90 120 dropdownlist vscroll tabstop
  static 6046 "DayJournal" 257 39 80 10
  combo 6508 "" 341 37 90 120 dropdownlist vscroll tabstop
  static 6090 "TitleArticle" 257 54 80 10
  edit 6230 "" 341 52 158 12 tabstop autohscroll
  static 6074 "Author" 257 69 80 10
  edit 6229 "" 341 67 158 12 tabstop autohscroll
  static 6541 "Source" 257 84 80 10
  edit 6524 "" 341 82 158 12 tabstop autohscroll
  static 6128 "PatronNote" 257 99 80 10
  edit 6236 "" 341 97 158 12 tabstop autohscroll
  static 6127 "Note" 257 114 80 10
  edit 6233 "" 341 112 158 12 tabstop autohscroll
  group 6520 "DelInfo" 7 130 493 76
  static 6129 "PickupLocation" 13 144 80 10
  combo 6509 "" 97 142 148 120 dropdownlist vscroll tabstop
  static 6130 "NeedByDate" 13 159 80 10
  edit 6510 "" 97 157 148 12 tabstop
  static 6514 "Language" 13 174 80 10
  edit 6515 "" 97 172 40 12 tabstop
  static 6131 "Media" 255 144 80 10
  combo 6511 "" 339 142 146 120 dropdownlist vscroll tabstop
  static 6132 "SendMethod" 255 159 80 10
  combo 6513 "" 339 157 146 120 dropdownlist vscroll tabstop
  check 6512 "SendDirectly" 13 187 116 10 tabstop
  check 6517 "PayFee" 133 187 116 10 tabstop
  check 6518 "Copyright" 253 187 116 10 tabstop
  check 6003 "OtherMedia" 373 187 116 10 tabstop
  defbutton 1 "Send" 508 7 56 14 tabstop
  button 2 "Cancel" 508 256 56 14 tabstop
  button 9 "Help" 508 274 56 14 tabstop
  static 6775 "" 7 294 556 10 center
end

dialog 5033 BorBlankReqNonSer 0 0 570 308 caption "BorBlankReqNonSer" font "Tahoma" 8 sysmenu
  static 6156 "PatronId" 7 9 80 10
  edit 6544 "" 91 7 138 12 tabstop autohscroll uppercase
  bitmapbutton 6579 "" 231 6 16 14 tabstop
  static 6331 "PatronName" 7 24 80 10
  edit 6316 "" 91 22 158 12 readonly autohscroll
  static 6334 "Level" 7 39 80 10
  combo 6506 "" 91 37 158 120 dropdownlist vscroll tabstop
  static 6241 "Title" 7 54 80 10
  edit 6436 "" 91 52 158 12 tabstop autohscroll
  static 6243 "SubTitle" 7 69 80 10
  edit 6437 "" 91 67 158 12 tabstop autohscroll
  static 6138 "ISBN" 7 84 80 10
  edit 6456 "" 91 82 158 12 tabstop autohscroll
  static 6037 "Author" 7 99 80 10
  edit 6434 "" 91 97 158 12 tabstop autohscroll
  static 6587 "VolumeBook" 7 114 80 10
  edit 6588 "" 91 112 158 12 tabstop autohscroll
  static 6284 "Pages" 7 129 80 10
  edit 6460 "" 91 127 158 12 tabstop autohscroll
  static 6246 "Edition" 7 144 80 10
  edit 6439 "" 91 142 158 12 tabstop autohscroll
  static 6272 "Series" 257 9 80 10
  edit 6455 "" 341 7 158 12 tabstop autohscroll
  static 6257 "Publisher" 257 24 80 10
  edit 6447 "" 341 22 158 12 tabstop autohscroll
  static 6251 "PublPlace" 257 39 80 10
  edit 6443 "" 341 37 158 12 tabstop autohscroll
  static 6264 "PublYear" 257 54 80 10
  edit 6451 "" 341 52 158 12 tabstop autohscroll
  static 6265 "TitlePart" 257 69 80 10
  edit 6438 "" 341 67 158 12 tabstop autohscroll
  static 6034 "AuthorPart" 257 84 80 10
  edit 6435 "" 341 82 158 12 tabstop autohscroll
  static 6039 "Source" 257 99 80 10
  edit 6519 "" 341 97 158 12 tabstop autohscroll
  static 6300 "PatronNote" 257 114 80 10
  edit 6469 "" 341 112 158 12 tabstop autohscroll
  static 6298 "Note" 257 129 80 10
  edit 6740 "" 341 127 158 12 tabstop autohscroll
  group 6520 "DelInfo" 7 160 493 76
  static 6129 "PickupLocation" 13 174 80 10
  combo 6509 "" 97 172 148 120 dropdownlist vscroll tabstop
  static 6130 "NeedByDate" 13 189 80 10
  edit 6510 "" 97 187 148 12 tabstop
  static 6514 "Language" 13 204 80 10
  edit 6515 "" 97 202 40 12 tabstop
  static 6131 "Media" 255 174 80 10
  combo 6511 "" 339 172 146 120 dropdownlist vscroll tabstop
  static 6132 "SendMethod" 255 189 80 10
  combo 6513 "" 339 187 146 120 dropdownlist vscroll tabstop
  check 6512 "SendDirectly" 13 217 116 10 tabstop
  check 6517 "PayFee" 133 217 116 10 tabstop
  check 6518 "Copyright" 253 217 116 10 tabstop
  check 6003 "OtherMedia" 373 217 116 10 tabstop
  defbutton 1 "Send" 508 7 56 14 tabstop
  button 2 "Cancel" 508 256 56 14 tabstop
  button 9 "Help" 508 274 56 14 tabstop
  static 6775 "" 7 294 556 10 center
end

dialog 5034 BorBibReqSerial 0 0 546 321 caption "BorBibReqSerial" font "Tahoma" 8 sysmenu thickframe
  static 6156 "PatronId" 7 9 80 10
  edit 6544 "" 91 7 169 12 tabstop autohscroll uppercase
  bitmapbutton 6579 "" 262 6 16 14 tabstop
  static 6331 "PatronName" 7 22 80 10
  edit 6316 "" 91 20 189 12 readonly autohscroll
  static 6334 "Level" 7 35 80 10
  combo 6506 "" 91 33 189 120 dropdownlist vscroll tabstop
  static 6044 "YearJournal" 7 48 80 10
  edit 6227 "" 91 46 189 12 tabstop autohscroll
  static 6023 "VolumeJournal" 7 61 80 10
  edit 6225 "" 91 59 189 12 tabstop autohscroll
  static 6028 "IssueJournal" 7 74 80 10
  edit 6226 "" 91 72 189 12 tabstop autohscroll
  static 6777 "Pages" 7 87 80 10
  edit 6228 "" 91 85 189 12 tabstop autohscroll
  static 6045 "MonthJournal" 7 100 80 10
  combo 6507 "" 91 98 90 120 dropdownlist vscroll tabstop
  static 6046 "DayJournal" 7 113 80 10
  combo 6508 "" 91 111 90 120 dropdownlist vscroll tabstop
  static 6090 "TitleArticle" 7 126 80 10
  edit 6230 "" 91 124 189 12 tabstop autohscroll
  static 6074 "Author" 7 139 80 10
  edit 6229 "" 91 137 189 12 tabstop autohscroll
  static 6064 "Source" 7 152 80 10
  edit 6052 "" 91 150 189 12 tabstop autohscroll
  static 6128 "PatronNote" 7 165 80 10
  edit 6236 "" 91 163 189 12 tabstop autohscroll
  static 6127 "Note" 7 178 80 10
  edit 6233 "" 91 176 189 12 tabstop autohscroll
  group 6520 "DelInfo" 7 192 274 94
  static 6129 "PickupLocation" 13 206 80 10
  combo 6509 "" 97 204 174 120 dropdownlist vscroll tabstop
  static 6130 "NeedByDate" 13 219 80 10
  edit 6510 "" 97 217 80 12 tabstop
  static 6514 "Language" 13 232 80 10
  edit 6515 "" 97 230 40 12 tabstop
  static 6131 "Media" 13 245 80 10
  combo 6511 "" 97 243 87 120 dropdownlist vscroll tabstop
  check 6003 "OtherMedia" 190 244 83 10 tabstop
  static 6132 "SendMethod" 13 258 80 10
  combo 6513 "" 97 256 87 120 dropdownlist vscroll tabstop
  check 6512 "SendDirectly" 190 257 83 10 tabstop
  check 6517 "PayFee" 13 269 127 10 tabstop
  check 6518 "Copyright" 144 269 127 10 tabstop
  static 6494 "BibInfo" 286 7 190 10
  html 6521 "" 286 19 190 262
  defbutton 1 "Send" 484 7 56 14 tabstop
  button 2 "Cancel" 484 269 56 14 tabstop
  button 9 "Help" 484 287 56 14 tabstop
  static 6775 "" 7 307 532 10 center
end

dialog 5035 BorBibReqNonSerial 0 0 546 277 caption "BorBibReqNonSerial" font "Tahoma" 8 sysmenu thickframe
  static 6156 "PatronId" 7 9 80 10
  edit 6544 "" 91 7 169 12 tabstop autohscroll uppercase
  bitmapbutton 6579 "" 262 6 16 14 tabstop
  static 6331 "PatronName" 7 23 80 10
  edit 6316 "" 91 21 189 12 readonly autohscroll
  static 6334 "Level" 7 37 80 10
  combo 6506 "" 91 35 189 120 dropdownlist vscroll tabstop
  static 6587 "VolumeBook" 7 51 80 10
  edit 6588 "" 91 49 189 12 tabstop autohscroll
  static 6284 "Pages" 7 65 80 10
  edit 6460 "" 91 63 189 12 tabstop autohscroll
  static 6265 "TitlePart" 7 79 80 10
  edit 6438 "" 91 77 189 12 tabstop autohscroll
  static 6034 "AuthorPart" 7 93 80 10
  edit 6435 "" 91 91 189 12 tabstop autohscroll
  static 6064 "Source" 7 107 80 10
  edit 6052 "" 91 105 189 12 tabstop autohscroll
  static 6300 "PatronNote" 7 121 80 10
  edit 6469 "" 91 119 189 12 tabstop autohscroll
  static 6298 "Note" 7 135 80 10
  edit 6740 "" 91 133 189 12 tabstop autohscroll
  group 6520 "DelInfo" 7 150 274 100
  static 6129 "PickupLocation" 13 164 80 10
  combo 6509 "" 97 162 174 120 dropdownlist vscroll tabstop
  static 6130 "NeedByDate" 13 178 80 10
  edit 6510 "" 97 176 80 12 tabstop
  static 6514 "Language" 13 192 80 10
  edit 6515 "" 97 190 40 12 tabstop
  static 6131 "Media" 13 206 80 10
  combo 6511 "" 97 204 87 120 dropdownlist vscroll tabstop
  check 6003 "OtherMedia" 190 205 83 10 tabstop
  static 6132 "SendMethod" 13 220 80 10
  combo 6513 "" 97 218 87 120 dropdownlist vscroll tabstop
  check 6512 "SendDirectly" 190 219 83 10 tabstop
  check 6517 "PayFee" 13 232 127 10 tabstop
  check 6518 "Copyright" 144 232 127 10 tabstop
  static 6494 "BibInfo" 286 7 190 10
  html 6521 "" 286 19 190 218
  defbutton 1 "Send" 484 7 56 14 tabstop
  button 2 "Cancel" 484 225 56 14 tabstop
  button 9 "Help" 484 243 56 14 tabstop
  static 6775 "" 7 263 532 10 center
end

dialog 5045 LendBlankReqSer 0 0 445 307 caption "LendBlankReqSer" font "Tahoma" 8 sysmenu
  static 6156 "ReqId" 7 9 80 10
  edit 6544 "" 91 7 75 12 tabstop autohscroll uppercase
  bitmapbutton 6736 "" 168 6 16 14 tabstop
  static 6334 "Level" 7 24 80 10
  combo 6506 "" 91 22 95 120 dropdownlist vscroll tabstop
  static 6011 "Title" 7 39 80 10
  edit 6224 "" 91 37 95 12 tabstop autohscroll
  static 6503 "ISSN" 7 54 80 10
  edit 6501 "" 91 52 95 12 tabstop autohscroll
  static 6044 "YearJournal" 7 69 80 10
  edit 6227 "" 91 67 95 12 tabstop autohscroll
  static 6023 "VolumeJournal" 7 84 80 10
  edit 6225 "" 91 82 95 12 tabstop autohscroll
  static 6028 "IssueJournal" 7 99 80 10
  edit 6226 "" 91 97 95 12 tabstop autohscroll
  static 6777 "Pages" 7 114 80 10
  edit 6228 "" 91 112 95 12 tabstop autohscroll
  static 6045 "MonthJournal" 194 9 80 10
  combo 6507 "" 278 7 90 120 dropdownlist vscroll tabstop
  static 6046 "DayJournal" 194 24 80 10
  combo 6508 "" 278 22 90 120 dropdownlist vscroll tabstop
  static 6090 "TitleArticle" 194 39 80 10
  edit 6230 "" 278 37 95 12 tabstop autohscroll
  static 6074 "Author" 194 54 80 10
  edit 6229 "" 278 52 95 12 tabstop autohscroll
  static 6064 "Source" 194 69 80 10
  edit 6052 "" 278 67 95 12 tabstop autohscroll
  static 6032 "GrQualifier" 194 84 80 10
  edit 6440 "" 278 82 95 12 tabstop autohscroll
  static 6484 "ReqNote" 194 99 80 10
  edit 6485 "" 278 97 95 12 tabstop autohscroll
  group 6520 "DelInfo" 7 130 368 76
  static 6130 "NeedByDate" 13 144 80 10
  edit 6510 "" 97 142 80 12 tabstop
  static 6131 "Media" 13 159 80 10
  combo 6511 "" 97 157 268 120 dropdownlist vscroll tabstop
  static 6132 "SendMethod" 13 174 80 10
  combo 6513 "" 97 172 268 120 dropdownlist vscroll tabstop
  check 6517 "PayFee" 13 187 174 10 tabstop
  defbutton 1 "Send" 383 7 56 14 tabstop
  button 2 "Cancel" 383 255 56 14 tabstop
  button 9 "Help" 383 273 56 14 tabstop
  static 6775 "" 7 293 431 10 center
end

dialog 5046 LendBlankReqNonSer 0 0 445 307 caption "LendBlankReqNonSer" font "Tahoma" 8 sysmenu
  static 6156 "ReqId" 7 9 80 10
  edit 6544 "" 91 7 75 12 tabstop autohscroll uppercase
  bitmapbutton 6736 "" 168 6 16 14 tabstop
  static 6334 "Level" 7 24 80 10
  combo 6506 "" 91 22 95 120 dropdownlist vscroll tabstop
  static 6241 "Title" 7 39 80 10
  edit 6436 "" 91 37 95 12 tabstop autohscroll
  static 6243 "SubTitle" 7 54 80 10
  edit 6437 "" 91 52 95 12 tabstop autohscroll
  static 6138 "ISBN" 7 69 80 10
  edit 6456 "" 91 67 95 12 tabstop autohscroll
  static 6037 "Author" 7 84 80 10
  edit 6434 "" 91 82 95 12 tabstop autohscroll
  static 6587 "VolumeBook" 7 99 80 10
  edit 6588 "" 91 97 95 12 tabstop autohscroll
  static 6284 "Pages" 7 114 80 10
  edit 6460 "" 91 112 95 12 tabstop autohscroll
  static 6246 "Edition" 7 129 80 10
  edit 6439 "" 91 127 95 12 tabstop autohscroll
  static 6272 "Series" 194 9 80 10
  edit 6455 "" 278 7 95 12 tabstop autohscroll
  static 6257 "Publisher" 194 24 80 10
  edit 6447 "" 278 22 95 12 tabstop autohscroll
  static 6251 "PublPlace" 194 39 80 10
  edit 6443 "" 278 37 95 12 tabstop autohscroll
  static 6264 "PublYear" 194 54 80 10
  edit 6451 "" 278 52 95 12 tabstop autohscroll
  static 6265 "TitlePart" 194 69 80 10
  edit 6438 "" 278 67 95 12 tabstop autohscroll
  static 6034 "AuthorPart" 194 84 80 10
  edit 6435 "" 278 82 95 12 tabstop autohscroll
  static 6064 "Source" 194 99 80 10
  edit 6052 "" 278 97 95 12 tabstop autohscroll
  static 6032 "GrQualifier" 194 114 80 10
  edit 6440 "" 278 112 95 12 tabstop autohscroll
  static 6487 "ReqNote" 194 129 80 10
  edit 6486 "" 278 127 95 12 tabstop autohscroll
  group 6520 "DelInfo" 7 145 368 76
  static 6130 "NeedByDate" 13 159 80 10
  edit 6510 "" 97 157 80 12 tabstop
  static 6131 "Media" 13 174 80 10
  combo 6511 "" 97 172 268 120 dropdownlist vscroll tabstop
  static 6132 "SendMethod" 13 189 80 10
  combo 6513 "" 97 187 268 120 dropdownlist vscroll tabstop
  check 6517 "PayFee" 13 202 174 10 tabstop
  defbutton 1 "Send" 383 7 56 14 tabstop
  button 2 "Cancel" 383 255 56 14 tabstop
  button 9 "Help" 383 273 56 14 tabstop
  static 6775 "" 7 293 431 10 center
end

dialog 5043 LendBibReqSerial 0 0 546 264 caption "LendBibReqSerial" font "Tahoma" 8 sysmenu thickframe
  static 6156 "ReqId" 7 9 80 10
  edit 6544 "" 91 7 169 12 tabstop autohscroll uppercase
  bitmapbutton 6736 "" 262 6 16 14 tabstop
  static 6334 "Level" 7 22 80 10
  combo 6506 "" 91 20 189 120 dropdownlist vscroll tabstop
  static 6044 "YearJournal" 7 35 80 10
  edit 6227 "" 91 33 189 12 tabstop autohscroll
  static 6023 "VolumeJournal" 7 48 80 10
  edit 6225 "" 91 46 189 12 tabstop autohscroll
  static 6028 "IssueJournal" 7 61 80 10
  edit 6226 "" 91 59 189 12 tabstop autohscroll
  static 6777 "Pages" 7 74 80 10
  edit 6228 "" 91 72 189 12 tabstop autohscroll
  static 6045 "MonthJournal" 7 87 80 10
  combo 6507 "" 91 85 90 120 dropdownlist vscroll tabstop
  static 6046 "DayJournal" 7 100 80 10
  combo 6508 "" 91 98 90 120 dropdownlist vscroll tabstop
  static 6090 "TitleArticle" 7 113 80 10
  edit 6230 "" 91 111 189 12 tabstop autohscroll
  static 6074 "Author" 7 126 80 10
  edit 6229 "" 91 124 189 12 tabstop autohscroll
  static 6032 "GrQualifier" 7 139 80 10
  edit 6440 "" 91 137 189 12 tabstop autohscroll
  static 6484 "ReqNote" 7 152 80 10
  edit 6485 "" 91 150 189 12 tabstop autohscroll
  group 6520 "DelInfo" 7 166 274 68
  static 6130 "NeedByDate" 13 180 80 10
  edit 6510 "" 97 178 80 12 tabstop
  static 6131 "Media" 13 193 80 10
  combo 6511 "" 97 191 174 120 dropdownlist vscroll tabstop
  static 6132 "SendMethod" 13 206 80 10
  combo 6513 "" 97 204 174 120 dropdownlist vscroll tabstop
  check 6517 "PayFee" 13 217 127 10 tabstop
  static 6494 "BibInfo" 286 7 190 10
  html 6521 "" 286 19 190 205
  defbutton 1 "Send" 484 7 56 14 tabstop
  button 2 "Cancel" 484 212 56 14 tabstop
  button 9 "Help" 484 230 56 14 tabstop
  static 6775 "" 7 250 532 10 center
end

dialog 5044 LendBibReqNonSerial 0 0 546 217 caption "LendBibReqNonSerial" font "Tahoma" 8 sysmenu thickframe
  static 6156 "ReqId" 7 9 80 10
  edit 6544 "" 91 7 169 12 tabstop autohscroll uppercase
  bitmapbutton 6736 "" 262 6 16 14 tabstop
  static 6334 "Level" 7 23 80 10
  combo 6506 "" 91 21 189 120 dropdownlist vscroll tabstop
  static 6587 "VolumeBook" 7 37 80 10
  edit 6588 "" 91 35 189 12 tabstop autohscroll
  static 6284 "Pages" 7 51 80 10
  edit 6460 "" 91 49 189 12 tabstop autohscroll
  static 6265 "TitlePart" 7 65 80 10
  edit 6438 "" 91 63 189 12 tabstop autohscroll
  static 6034 "AuthorPart" 7 79 80 10
  edit 6435 "" 91 77 189 12 tabstop autohscroll
  static 6032 "GrQualifier" 7 93 80 10
  edit 6440 "" 91 91 189 12 tabstop autohscroll
  static 6487 "ReqNote" 7 107 80 10
  edit 6486 "" 91 105 189 12 tabstop autohscroll
  group 6520 "DelInfo" 7 122 274 72
  static 6130 "NeedByDate" 13 136 80 10
  edit 6510 "" 97 134 80 12 tabstop
  static 6131 "Media" 13 150 80 10
  combo 6511 "" 97 148 174 120 dropdownlist vscroll tabstop
  static 6132 "SendMethod" 13 164 80 10
  combo 6513 "" 97 162 174 120 dropdownlist vscroll tabstop
  check 6517 "PayFee" 13 176 127 10 tabstop
  static 6494 "BibInfo" 286 7 190 10
  html 6521 "" 286 19 190 158
  defbutton 1 "Send" 484 7 56 14 tabstop
  button 2 "Cancel" 484 165 56 14 tabstop
  button 9 "Help" 484 183 56 14 tabstop
  static 6775 "" 7 203 532 10 center
end
