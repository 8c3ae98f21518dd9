# The items-set forms of the cataloguing client: the set's list above its item form.

# The items of the set (list screen) and the server's result file (result screen).
dialog 4133 ItemsSet 0 0 480 150 font "Tahoma" 8 child
  static 6029 "" 8 2 390 10
  tabstrip 6057 "" 2 14 402 134
  listbox 6058 "" 8 32 390 110 tabstop vscroll notify ownerdrawvariable hasstrings extendedsel
  html 6026 "" 8 32 390 110
  button 6059 "Send" 412 16 64 14 tabstop
  button 6060 "Delete" 412 32 64 14 tabstop
  button 2 "Cancel" 412 48 64 14 tabstop
end

# One item of the set on four screens: general, notes and acquisition, serial issue,
# enumeration and chronology.
dialog 4137 ItemSetExpand 0 0 480 160 font "Tahoma" 8 child
  tabstrip 6881 "" 2 2 402 156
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
  static 6056 "LastInvRptDate" 200 106 66 8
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
  edit 7112 "" 98 90 226 12 autohscroll tabstop
  edit 7150 "" 98 104 226 12 autohscroll tabstop
  button 6031 "Refresh" 412 4 64 14 tabstop
  button 6027 "Prev" 412 20 64 14 tabstop
  button 6028 "Next" 412 36 64 14 tabstop
end
