# The item forms shared by the acquisitions and the cataloguing client: the items
# list and the item form.

# The items of a record, a subscription copy or an order.
dialog 4044 ItemsList 0 0 500 166 font "Tahoma" 8 child
  tabstrip 6015 "" 2 2 426 128
  listbox 6871 "" 8 20 414 106 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 6868 "New" 436 4 60 14 tabstop
  button 6870 "Duplicate" 436 20 60 14 tabstop
  button 6869 "Delete" 436 36 60 14 tabstop
  button 6875 "Label" 436 52 60 14 tabstop
  button 6988 "GlobalChanges" 436 68 60 14 tabstop
  button 6877 "BindDiscard" 436 84 60 14 tabstop
  button 6879 "CompletedVol" 436 100 60 14 tabstop
  button 7050 "Refresh" 436 116 60 14 tabstop
  button 7051 "AddToSet" 436 132 60 14 tabstop
  button 6997 "Rfid" 436 148 60 14 tabstop
  button 6874 "FilterBy" 8 136 60 14 tabstop
  button 6878 "ClearFilter" 72 136 60 14 tabstop
  static 6873 "SortType" 260 139 70 8 right
  combo 6872 "" 334 136 94 80 dropdownlist vscroll tabstop
end

# One item on six screens: history, general, notes and acquisition, serial issue,
# enumeration and chronology, holdings links.
dialog 4045 ItemExpand 0 0 480 160 font "Tahoma" 8 child
  tabstrip 6881 "" 2 2 402 156
  html 6880 "" 8 20 390 134
  static 6925 "Barcode" 8 22 66 8
  edit 6970 "" 76 20 120 12 autohscroll tabstop
  static 6941 "Copy" 200 22 66 8
  edit 6878 "" 268 20 60 12 autohscroll tabstop
  static 6923 "SubLibrary" 8 36 66 8
  edit 6968 "" 76 34 60 12 uppercase tabstop
  static 6927 "Collection" 200 36 66 8
  edit 6972 "" 268 34 60 12 uppercase tabstop
  static 6885 "Material" 8 50 66 8
  edit 6971 "" 76 48 60 12 uppercase tabstop
  static 6924 "Status" 200 50 66 8
  edit 6969 "" 268 48 40 12 uppercase tabstop
  static 6887 "ProcessStatus" 8 64 66 8
  edit 6876 "" 76 62 40 12 uppercase tabstop
  check 6882 "TempLocation" 200 62 120 10 tabstop
  static 6919 "HolLink" 8 78 66 8
  edit 6966 "" 76 76 70 12 autohscroll tabstop
  static 6922 "Link85X" 200 78 66 8
  edit 6967 "" 268 76 20 12 uppercase tabstop
  edit 6930 "" 292 76 70 12 autohscroll tabstop
  static 6918 "LocationType" 8 92 66 8
  edit 6921 "" 76 90 20 12 uppercase tabstop
  edit 6973 "" 98 90 226 12 autohscroll tabstop
  bitmapbutton 6953 "" 328 90 14 12 tabstop
  bitmapbutton 6955 "" 344 90 14 12 tabstop
  static 6932 "SecondLocationType" 8 106 66 8
  edit 6920 "" 76 104 20 12 uppercase tabstop
  edit 6926 "" 98 104 226 12 autohscroll tabstop
  bitmapbutton 6954 "" 328 104 14 12 tabstop
  bitmapbutton 6956 "" 344 104 14 12 tabstop
  static 6934 "EnumerationA" 8 120 66 8
  edit 6947 "" 76 118 120 12 autohscroll tabstop
  static 6935 "EnumerationB" 200 120 66 8
  edit 6874 "" 268 118 102 12 autohscroll tabstop
  static 6929 "Description" 8 134 66 8
  edit 6974 "" 76 132 294 12 autohscroll tabstop
  static 6888 "OpacNote" 8 22 66 8
  edit 6944 "" 76 20 294 12 autohscroll tabstop
  static 6933 "CirculationNote" 8 36 66 8
  edit 6884 "" 76 34 294 12 autohscroll tabstop
  static 6889 "InternalNote" 8 50 66 8
  edit 6945 "" 76 48 294 12 autohscroll tabstop
  static 6938 "OrderNumber" 8 64 66 8
  edit 6950 "" 76 62 100 12 autohscroll tabstop
  bitmapbutton 6960 "" 178 62 14 12 tabstop
  static 6958 "InvoiceKey" 200 64 66 8
  edit 6959 "" 268 62 86 12 autohscroll tabstop
  bitmapbutton 6961 "" 356 62 14 12 tabstop
  static 6890 "InvoiceNote" 8 78 66 8
  edit 6946 "" 76 76 294 12 autohscroll tabstop
  static 6939 "InventoryNumber" 8 92 66 8
  edit 6951 "" 76 90 100 12 autohscroll tabstop
  static 6965 "InventoryDate" 200 92 66 8
  edit 6915 "" 268 90 70 12 autohscroll tabstop
  static 6940 "Price" 8 106 66 8
  edit 6952 "" 76 104 70 12 autohscroll tabstop
  static 6056 "LastInventoryRptDate" 200 106 66 8
  edit 6957 "" 268 104 70 12 autohscroll tabstop
  static 6891 "Statistic" 8 120 66 8
  edit 6886 "" 76 118 70 12 autohscroll tabstop
  bitmapbutton 6055 "" 148 118 14 12 tabstop
  static 6892 "DepositoryID" 200 120 66 8
  edit 6883 "" 268 118 60 12 uppercase tabstop
  static 6916 "OpenDate" 8 134 66 8
  edit 6942 "" 76 132 70 12 readonly
  static 6917 "UpdateDate" 200 134 66 8
  edit 6943 "" 268 132 70 12 readonly
  static 6894 "CopySequence" 8 22 66 8
  edit 6893 "" 76 20 50 12 autohscroll tabstop
  static 6937 "Pages" 200 22 66 8
  edit 6949 "" 268 20 102 12 autohscroll tabstop
  static 6899 "Description" 8 36 66 8
  edit 6898 "" 76 34 294 12 autohscroll tabstop
  static 6895 "IssueDate" 8 50 66 8
  edit 6962 "" 76 48 70 12 autohscroll tabstop
  static 6896 "ExpectedArrivalDate" 200 50 66 8
  edit 6963 "" 268 48 70 12 autohscroll tabstop
  static 6897 "ArrivalDate" 8 64 66 8
  edit 6964 "" 76 62 70 12 autohscroll tabstop
  static 6901 "GapIndicator" 200 64 66 8
  edit 6900 "" 268 62 20 12 uppercase tabstop
  static 6903 "EnumerationA" 8 22 66 8
  edit 6909 "" 76 20 120 12 autohscroll tabstop
  static 6981 "EnumerationB" 8 36 66 8
  edit 6594 "" 76 34 120 12 autohscroll tabstop
  static 6936 "EnumerationC" 8 50 66 8
  edit 6948 "" 76 48 120 12 autohscroll tabstop
  static 6982 "EnumerationD" 8 64 66 8
  edit 6902 "" 76 62 120 12 autohscroll tabstop
  static 6914 "EnumerationE" 8 78 66 8
  edit 6904 "" 76 76 120 12 autohscroll tabstop
  static 6983 "EnumerationF" 8 92 66 8
  edit 6986 "" 76 90 120 12 autohscroll tabstop
  static 6975 "EnumerationG" 8 106 66 8
  edit 6985 "" 76 104 120 12 autohscroll tabstop
  static 6979 "EnumerationH" 8 120 66 8
  edit 6984 "" 76 118 120 12 autohscroll tabstop
  static 6980 "ChronologicalI" 200 22 66 8
  edit 6976 "" 268 20 102 12 autohscroll tabstop
  static 6907 "ChronologicalJ" 200 36 66 8
  edit 6977 "" 268 34 102 12 autohscroll tabstop
  static 6906 "ChronologicalK" 200 50 66 8
  edit 6978 "" 268 48 102 12 autohscroll tabstop
  static 6908 "ChronologicalL" 200 64 66 8
  edit 6905 "" 268 62 102 12 autohscroll tabstop
  static 6911 "ChronologicalM" 200 78 66 8
  edit 6910 "" 268 76 102 12 autohscroll tabstop
  static 6913 "SuppIndexO" 200 92 66 8
  edit 6912 "" 268 90 102 12 autohscroll tabstop
  listbox 7039 "" 8 20 320 134 tabstop vscroll notify ownerdrawvariable hasstrings
  button 6030 "EditHol" 334 20 64 14 tabstop
  button 6022 "NewHol" 334 36 64 14 tabstop
  button 6032 "LinkHol" 334 52 64 14 tabstop
  button 6005 "UnLinkHol" 334 68 64 14 tabstop
  button 6987 "Update" 412 4 64 14 tabstop
  button 7240 "AddMultiple" 412 20 64 14 tabstop
  button 6989 "SaveAsDefault" 412 36 64 14 tabstop
  button 6990 "Refresh" 412 52 64 14 tabstop
  button 7207 "GetSubDefault" 412 68 64 14 tabstop
  button 2 "Cancel" 412 84 64 14 tabstop
end

# A call number by the parts of its location field.
dialog 3030 Form852 0 0 250 104 caption "Location" font "Tahoma" 8 sysmenu
  static 6004 "Prefix" 8 10 70 8
  edit 6020 "" 80 8 90 12 tabstop
  static 6042 "CallNumber" 8 26 70 8
  edit 6064 "" 80 24 100 12 autohscroll tabstop
  static 6089 "ItemPart" 8 42 70 8
  edit 6114 "" 80 40 70 12 autohscroll tabstop
  static 6136 "Suffix" 8 58 70 8
  edit 6154 "" 80 56 90 12 tabstop
  static 6178 "Source" 8 74 70 8
  edit 6197 "" 80 72 50 12 tabstop
  defbutton 6217 "Ok" 188 8 56 14 tabstop
  button 6230 "Browse" 188 26 56 14 tabstop
  button 2 "Cancel" 188 44 56 14 tabstop
  button 9 "Help" 188 62 56 14 tabstop
end

# The item statistic by its four parts.
dialog 3063 ItemStatisticForm 0 0 230 84 caption "Statistic" font "Tahoma" 8 sysmenu
  static 6007 "Field1" 8 10 60 8
  edit 6402 "" 70 8 50 12 tabstop
  static 6028 "Field2" 8 26 60 8
  edit 6403 "" 70 24 50 12 tabstop
  static 6052 "Field3" 8 42 60 8
  edit 6412 "" 70 40 50 12 tabstop
  static 6076 "Field4" 8 58 60 8
  edit 6632 "" 70 56 50 12 tabstop
  defbutton 6459 "Ok" 166 8 56 14 tabstop
  button 2 "Cancel" 166 26 56 14 tabstop
  button 9 "Help" 166 44 56 14 tabstop
end

# The items list's filter by year and sub-library.
dialog 4138 YearSubLibFilter 0 0 240 150 caption "Filter" font "Tahoma" 8 sysmenu thickframe
  static 7236 "Year" 8 10 60 8
  edit 7237 "" 70 8 80 12 tabstop
  static 7238 "Sublibrary" 8 26 60 8
  reportlist 6868 "" 8 38 160 104 border showselalways noheader
  defbutton 1 "Ok" 176 8 56 14 tabstop
  button 2 "Cancel" 176 26 56 14 tabstop
  button 9 "Help" 176 44 56 14 tabstop
  static 98 "" 230 140 8 8
end

# The printout of the completed volumes of a subscription copy.
dialog 4056 CompletedVol 0 0 220 60 caption "Completed volumes" font "Tahoma" 8 sysmenu
  static 7036 "FilterSubLib" 8 10 70 8
  edit 7038 "" 80 8 60 12 uppercase tabstop
  static 7035 "FilterCopy" 8 26 70 8
  edit 7037 "" 80 24 60 12 tabstop
  defbutton 1 "OK" 156 8 56 14 tabstop
  button 2 "Cancel" 156 26 56 14 tabstop
  button 9 "Help" 156 44 56 14 tabstop
end

# The invoices of an order, to take one into the item.
dialog 3079 OrderInvoiceList 0 0 360 140 caption "Invoices" font "Tahoma" 8 sysmenu thickframe
  listbox 6230 "" 8 8 280 124 tabstop vscroll notify ownerdrawvariable hasstrings
  defbutton 6141 "Select" 296 8 56 14 tabstop
  button 2 "Close" 296 26 56 14 tabstop
  button 9 "Help" 296 44 56 14 tabstop
  static 98 "" 350 130 8 8
end

# Changes of several items at once: which items on the left, the new values on the right.
dialog 3114 GlobalChanges 0 0 420 250 caption "Global changes" font "Tahoma" 8 sysmenu
  static 6003 "Select" 8 6 150 8
  static 6055 "Change" 190 6 150 8
  static 6077 "HolLink" 8 22 60 8
  edit 6078 "" 70 20 60 12 autohscroll tabstop
  static 6007 "CopyNumber" 8 37 60 8
  edit 6012 "" 70 35 40 12 autohscroll tabstop
  static 6015 "Collection" 8 52 60 8
  edit 6018 "" 70 50 40 12 autohscroll tabstop
  static 6020 "SubLibrary" 8 67 60 8
  edit 6031 "" 70 65 40 12 autohscroll tabstop
  static 6028 "Status" 8 82 60 8
  edit 6076 "" 70 80 30 12 autohscroll tabstop
  static 6033 "ProcessStatus" 8 97 60 8
  edit 6035 "" 70 95 30 12 autohscroll tabstop
  static 6080 "DepositoryID" 8 112 60 8
  edit 6079 "" 70 110 40 12 autohscroll tabstop
  static 6038 "Year" 8 127 60 8
  edit 6039 "" 70 125 60 12 autohscroll tabstop
  static 6045 "Volume" 8 142 60 8
  edit 6048 "" 70 140 90 12 autohscroll tabstop
  static 6050 "Location" 8 157 60 8
  edit 6052 "" 70 155 14 12 uppercase tabstop
  edit 6053 "" 86 155 90 12 autohscroll tabstop
  static 6021 "MaterialType" 8 172 60 8
  edit 6032 "" 70 170 40 12 autohscroll tabstop
  static 6022 "ArrivalDate" 8 187 60 8
  edit 6906 "" 70 185 60 12 autohscroll tabstop
  static 6023 "OrderNumber" 8 202 60 8
  edit 6049 "" 70 200 80 12 autohscroll tabstop
  bitmapbutton 6907 "" 152 200 14 12 tabstop
  static 6025 "CopySequence" 8 217 60 8
  edit 6051 "" 70 215 40 12 autohscroll tabstop
  static 6083 "HolLinkTo" 190 22 60 8
  edit 6082 "" 252 20 60 12 autohscroll tabstop
  static 6057 "CopyNumberTo" 190 37 60 8
  edit 6059 "" 252 35 40 12 autohscroll tabstop
  static 6061 "CollectionTo" 190 52 60 8
  edit 6062 "" 252 50 40 12 autohscroll tabstop
  static 6064 "SubLibraryTo" 190 67 60 8
  edit 6066 "" 252 65 40 12 autohscroll tabstop
  static 6068 "StatusTo" 190 82 60 8
  edit 6069 "" 252 80 30 12 autohscroll tabstop
  static 6070 "ProcessStatusTo" 190 97 60 8
  edit 6071 "" 252 95 30 12 autohscroll tabstop
  static 6084 "DepositoryIDTo" 190 112 60 8
  edit 6081 "" 252 110 40 12 autohscroll tabstop
  static 6075 "TempLocationTo" 190 127 60 8
  combo 6151 "" 252 125 80 80 dropdownlist vscroll tabstop
  static 6072 "LocationTo" 190 142 60 8
  edit 6073 "" 252 140 14 12 uppercase tabstop
  edit 6074 "" 268 140 90 12 autohscroll tabstop
  static 6026 "MaterialTypeTo" 190 157 60 8
  edit 6034 "" 252 155 40 12 autohscroll tabstop
  static 6027 "ArrivalDateTo" 190 172 60 8
  edit 6908 "" 252 170 60 12 autohscroll tabstop
  static 6029 "OrderNumberTo" 190 187 60 8
  edit 6054 "" 252 185 80 12 autohscroll tabstop
  bitmapbutton 6909 "" 334 185 14 12 tabstop
  static 6030 "CopySequenceTo" 190 202 60 8
  edit 6056 "" 252 200 40 12 autohscroll tabstop
  defbutton 1 "Ok" 362 6 52 14 tabstop
  button 6024 "Clear" 362 24 52 14 tabstop
  button 2 "Cancel" 362 42 52 14 tabstop
  button 9 "Help" 362 60 52 14 tabstop
end

# The issues of a record on the left, those chosen for one bound volume on the right.
dialog 4052 BindList 0 0 440 170 caption "Bind issues" font "Tahoma" 8 sysmenu thickframe
  listbox 6993 "" 8 8 180 154 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  button 6995 "" 194 60 20 14 tabstop
  button 6996 "" 194 80 20 14 tabstop
  listbox 6994 "" 220 8 150 154 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 1 "Bind" 378 8 56 14 tabstop
  button 6992 "GlobalChanges" 378 26 56 14 tabstop
  button 2 "Cancel" 378 44 56 14 tabstop
  button 9 "Help" 378 62 56 14 tabstop
  static 98 "" 430 160 8 8
end

# A call number with an author and a chronology number the server can compute.
dialog 3145 Form852_2 0 0 300 120 caption "Location" font "Tahoma" 8 sysmenu
  static 6004 "Prefix" 8 10 70 8
  edit 6020 "" 80 8 140 12 tabstop
  static 6042 "CallNumber" 8 26 70 8
  edit 6064 "" 80 24 140 12 autohscroll tabstop
  static 6043 "AuthorNum" 8 42 70 8
  button 6918 "" 80 40 14 12 tabstop
  edit 6916 "" 96 40 124 12 autohscroll tabstop
  static 6044 "ChronNum" 8 58 70 8
  edit 6917 "" 80 56 140 12 autohscroll tabstop
  static 6136 "Suffix" 8 74 70 8
  edit 6154 "" 80 72 140 12 tabstop
  static 6178 "Source" 8 90 70 8
  edit 6197 "" 80 88 60 12 tabstop
  defbutton 1 "OK" 238 8 56 14 tabstop
  button 6230 "Browse" 238 26 56 14 tabstop
  button 2 "Cancel" 238 44 56 14 tabstop
  button 9 "Help" 238 62 56 14 tabstop
end
