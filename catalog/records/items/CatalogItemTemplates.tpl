# One item's information: a tab control over its browser pane.
dialog 5017 ItemInfo 0 0 300 200 font "Tahoma" 8 child
  tabstrip 6203 "" 0 0 300 200
  html 6079 "" 4 18 292 178
end

# The holdings items of a record.
dialog 5023 HolItemsList 0 0 420 120 font "Tahoma" 8 child
  tabstrip 6261 "" 2 2 350 116
  listbox 6267 "" 8 20 338 76 tabstop vscroll notify ownerdrawvariable hasstrings
  static 6269 "SortType" 8 102 50 8
  combo 6268 "" 60 100 120 80 tabstop dropdownlist vscroll
  button 6080 "New" 358 20 56 14 tabstop
  button 6260 "Duplicate" 358 36 56 14 tabstop
  button 6126 "Delete" 358 52 56 14 tabstop
end

# One holdings item: its fields, and the record's text on the second screen.
dialog 5019 HolItemExpand 0 0 480 190 font "Tahoma" 8 child
  tabstrip 6193 "" 2 2 402 186
  html 6195 "" 8 20 390 164
  static 6232 "SubLibrary" 8 22 66 8
  edit 6209 "" 76 20 50 12 uppercase tabstop
  static 6233 "Barcode" 200 22 66 8
  edit 6208 "" 268 20 120 12 autohscroll tabstop
  static 6234 "Collection" 8 36 66 8
  edit 6210 "" 76 34 50 12 uppercase tabstop
  static 6235 "Material" 200 36 66 8
  edit 6212 "" 268 34 50 12 uppercase tabstop
  static 6236 "LocationType" 8 50 66 8
  edit 6225 "" 76 48 20 12 uppercase tabstop
  static 6237 "Location" 200 50 66 8
  edit 6243 "" 268 48 110 12 autohscroll tabstop
  bitmapbutton 6249 "" 380 48 12 12 tabstop
  static 6238 "SecondLocationType" 8 64 66 8
  edit 6228 "" 76 62 20 12 uppercase tabstop
  static 6239 "SecondLocation" 200 64 66 8
  edit 6229 "" 268 62 110 12 autohscroll tabstop
  bitmapbutton 6250 "" 380 62 12 12 tabstop
  static 6241 "Status" 8 78 66 8
  edit 6230 "" 76 76 30 12 uppercase tabstop
  static 6244 "Description" 200 78 66 8
  edit 6218 "" 268 76 120 12 autohscroll tabstop
  static 6245 "InventoryNumber" 8 92 66 8
  edit 6242 "" 76 90 110 12 autohscroll tabstop
  static 6251 "InventoryDate" 200 92 66 8
  edit 6240 "" 268 90 60 12 tabstop
  static 6252 "Enumeration" 8 106 66 8
  edit 6213 "" 76 104 110 12 autohscroll tabstop
  static 6254 "EnumerationSort" 200 106 66 8
  edit 6231 "" 268 104 120 12 autohscroll tabstop
  static 6255 "OrderNumber" 8 120 66 8
  edit 6247 "" 76 118 96 12 autohscroll tabstop
  bitmapbutton 6248 "" 174 118 12 12 tabstop
  static 6256 "OpacNote" 200 120 66 8
  edit 6246 "" 268 118 120 12 autohscroll tabstop
  static 6262 "CirculationNote" 8 134 66 8
  edit 6259 "" 76 132 110 12 autohscroll tabstop
  static 6263 "InternalNote" 200 134 66 8
  edit 6253 "" 268 132 120 12 autohscroll tabstop
  static 6264 "OpenDate" 8 148 66 8
  static 6257 "" 76 148 60 8
  static 6265 "UpdateDate" 200 148 66 8
  static 6258 "" 268 148 60 8
  button 6194 "Update" 410 20 64 14 tabstop
  button 6187 "SaveAsDefault" 410 36 64 14 tabstop
  button 6205 "Refresh" 410 52 64 14 tabstop
  button 2 "Cancel" 410 68 64 14 tabstop
end

# The local owners of a record.
dialog 5028 LocalOwnerList 0 0 260 150 caption "Local owners" font "Tahoma" 8 sysmenu thickframe
  listbox 6201 "" 7 7 186 136 border vscroll notify ownerdrawvariable hasstrings tabstop
  button 6214 "Add" 200 7 54 14 tabstop
  button 6204 "Delete" 200 23 54 14 tabstop
  button 2 "Cancel" 200 113 54 14 tabstop
  button 9 "Help" 200 129 54 14 tabstop
end

# The owners offered for adding or deleting.
dialog 5029 LocalOwnerDlg 0 0 220 150 caption "Local owners" font "Tahoma" 8 sysmenu thickframe
  reportlist 6217 "" 7 7 146 136 border tabstop
  defbutton 1 "Apply" 160 7 54 14 tabstop
  button 2 "Cancel" 160 23 54 14 tabstop
  button 9 "Help" 160 39 54 14 tabstop
end

# The own text of a new holdings record.
dialog 5000 HolOwnText 0 0 280 76 caption "Holdings record" font "Tahoma" 8 sysmenu
  static 6036 "Library" 7 9 82 8
  edit 6041 "" 92 7 60 12 uppercase tabstop
  static 6037 "SubLibrary" 7 25 82 8
  edit 6043 "" 92 23 60 12 uppercase tabstop
  static 6044 "Note" 7 41 82 8
  edit 6045 "" 92 39 120 12 autohscroll tabstop
  defbutton 1 "Ok" 224 7 48 14 tabstop
  button 6046 "SaveDefaults" 224 23 48 14 tabstop
  button 2 "Cancel" 224 39 48 14 tabstop
  button 9 "Help" 224 55 48 14 tabstop
end

# The parameters of an inventory marking pass.
dialog 5030 InvMarkParams 0 0 320 200 caption "Inventory marking" font "Tahoma" 8 sysmenu thickframe
  static 6188 "ShelfRepNum" 7 9 100 8
  edit 6189 "" 110 7 100 12 autohscroll tabstop
  bitmapbutton 6190 "" 212 7 12 12 tabstop
  static 6185 "ProcStatuses" 7 25 100 8
  reportlist 6169 "" 7 35 230 80 border tabstop
  static 6234 "" 7 120 230 1 sunken
  static 6176 "ErrorList" 7 126 200 8
  check 6170 "PopupMessage" 7 138 115 10 tabstop
  check 6171 "PrintReport" 125 138 115 10 tabstop
  check 6172 "ItemOnLoan" 7 152 115 10 tabstop
  check 6173 "NotInPlace" 125 152 115 10 tabstop
  check 6174 "LostMissing" 7 166 115 10 tabstop
  check 6175 "ItemNotInDB" 125 166 115 10 tabstop
  defbutton 1 "OK" 260 7 54 14 tabstop
  button 2 "Cancel" 260 23 54 14 tabstop
  button 9 "Help" 260 39 54 14 tabstop
end

# Items found on the shelf, barcode by barcode.
dialog 5031 Marking 0 0 260 80 caption "Inventory marking" font "Tahoma" 8 sysmenu
  static 6177 "TotalItems" 7 9 90 8
  edit 6181 "" 100 7 70 12 readonly
  static 6178 "ItemsFound" 7 25 90 8
  edit 6182 "" 100 23 70 12 readonly
  static 6179 "ItemsToProcess" 7 41 90 8
  edit 6183 "" 100 39 70 12 readonly
  static 6180 "Barcode" 7 61 90 8
  edit 6184 "" 100 59 100 12 uppercase autohscroll tabstop
  defbutton 1 "OK" 200 7 54 14 tabstop
  button 2 "Close" 200 23 54 14 tabstop
  button 9 "Help" 200 39 54 14 tabstop
end

# The digital objects of a record.
dialog 5032 ObjectsList 0 0 420 120 font "Tahoma" 8 child
  tabstrip 6166 "" 2 2 350 116
  listbox 6160 "" 8 20 338 92 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6161 "New" 358 20 56 14 tabstop
  button 6162 "Duplicate" 358 36 56 14 tabstop
  button 6163 "Delete" 358 52 56 14 tabstop
  button 6164 "Thumbnail" 358 68 56 14 tabstop
  button 6165 "Indexing" 358 84 56 14 tabstop
end

# One digital object: its description, storage, technical data, copyright,
# access and the play page, each on its screen.
dialog 5033 ObjectsListExpand 0 0 520 200 font "Tahoma" 8 child
  tabstrip 6167 "" 2 2 440 196
  html 6263 "" 8 20 428 174
  group 6117 "Location" 6 22 432 64
  static 6127 "StoragePath" 12 36 64 8
  edit 6119 "" 80 34 200 12 autohscroll tabstop
  bitmapbutton 6265 "" 298 34 12 12 tabstop
  static 6128 "FilePath" 12 52 64 8
  edit 6129 "" 80 50 230 12 autohscroll readonly
  static 6130 "Url" 12 68 64 8
  edit 6131 "" 80 66 330 12 autohscroll tabstop
  bitmapbutton 6266 "" 414 66 12 12 tabstop
  static 6132 "CatSublib" 8 96 70 8
  edit 6025 "" 80 94 50 12 uppercase tabstop
  static 6138 "UsageType" 220 96 68 8
  combo 6118 "" 290 94 120 80 tabstop dropdownlist vscroll
  static 6133 "Title" 8 112 70 8
  edit 6134 "" 80 110 330 12 autohscroll tabstop
  static 6135 "Extension" 8 128 70 8
  combo 6110 "" 80 126 70 80 tabstop dropdownlist vscroll
  static 6136 "FileSize" 220 128 68 8
  edit 6137 "" 290 126 80 12 readonly
  static 6139 "Charset" 8 22 70 8
  combo 6140 "" 80 20 120 80 tabstop dropdownlist vscroll
  static 6141 "Color" 220 22 68 8
  edit 6108 "" 290 20 120 12 autohscroll tabstop
  static 6142 "Resolution" 8 38 70 8
  combo 6143 "" 80 36 120 80 tabstop dropdownlist vscroll
  static 6144 "Dimensions" 220 38 68 8
  edit 6145 "" 290 36 120 12 autohscroll tabstop
  static 6146 "CompresRatio" 8 54 70 8
  edit 6147 "" 80 52 120 12 autohscroll tabstop
  static 6148 "CreatDate" 220 54 68 8
  edit 6264 "" 290 52 60 12 readonly
  static 6149 "CreatHardware" 8 70 70 8
  edit 6150 "" 80 68 120 12 autohscroll tabstop
  static 6124 "CreatSoftware" 220 70 68 8
  edit 6085 "" 290 68 120 12 autohscroll tabstop
  static 6151 "Note1" 8 86 70 8
  edit 6152 "" 80 84 330 12 autohscroll tabstop
  static 6153 "Note2" 8 102 70 8
  edit 6154 "" 80 100 330 12 autohscroll tabstop
  static 6155 "Note3" 8 118 70 8
  edit 6156 "" 80 116 330 12 autohscroll tabstop
  static 6157 "Note4" 8 134 70 8
  edit 6159 "" 80 132 330 12 autohscroll tabstop
  static 6121 "Note5" 8 150 70 8
  edit 6123 "" 80 148 330 12 autohscroll tabstop
  static 6086 "CRContact" 8 22 70 8
  edit 6087 "" 80 20 100 12 uppercase tabstop
  bitmapbutton 6109 "" 182 20 12 12 tabstop
  static 6088 "CROwner" 8 38 70 8
  combo 6089 "" 80 36 200 80 tabstop dropdownlist vscroll
  static 6090 "CRType" 8 54 70 8
  combo 6091 "" 80 52 200 80 tabstop dropdownlist vscroll
  static 6092 "CRNote" 8 70 70 8
  edit 6093 "" 80 68 330 12 autohscroll tabstop
  check 6114 "CRNotice" 80 86 150 10 tabstop
  static 6094 "CRNoticeType" 8 104 70 8
  combo 6095 "" 80 102 120 80 tabstop dropdownlist vscroll
  check 6115 "ShowInOpac" 8 22 150 10 tabstop
  check 6116 "GuestAllowed" 220 22 150 10 tabstop
  static 6096 "ExpiryDate" 8 40 70 8
  edit 6097 "" 80 38 60 12 readonly
  static 6098 "IPAddress" 8 56 70 8
  edit 6099 "" 80 54 330 12 autohscroll tabstop
  static 6100 "Course" 8 72 70 8
  edit 6101 "" 80 70 330 12 autohscroll tabstop
  static 6102 "UserStatus" 8 88 70 8
  edit 6103 "" 80 86 150 12 autohscroll tabstop
  static 6104 "Sublibrary" 8 104 70 8
  edit 6105 "" 80 102 50 12 uppercase tabstop
  static 6106 "NumOfCopies" 8 120 70 8
  edit 6107 "" 80 118 30 12 tabstop
  static 6112 "ViewTime" 220 120 68 8
  edit 6113 "" 290 118 30 12 tabstop
  html 6111 "" 8 20 428 150
  button 6120 "Play" 8 176 56 14 tabstop
  button 1 "Update" 448 20 64 14 tabstop
  button 6168 "SaveDefaults" 448 36 64 14 tabstop
  button 2 "Cancel" 448 52 64 14 tabstop
end
