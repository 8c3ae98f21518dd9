# The administration client's dialogs. The Print Configuration dialog lays its controls
# out again in pixels whenever it is sized; these positions are its first layout.

# Print Configuration: applications, the profile's print.ini above, the default below.
dialog 5033 PrintConfig 0 0 520 300 caption "Print Configuration" font "Tahoma" 8 sysmenu thickframe
  static 6113 "Applications" 7 7 60 10
  listbox 6106 "" 7 20 60 100 tabstop vscroll notify
  static 6114 "" 70 7 1 286 sunken
  static 6117 "CurrentPrint.ini" 75 7 380 10
  reportlist 6109 "" 75 20 380 125 tabstop report showselalways singlesel
  static 6116 "ZandrethPrint.ini" 75 150 380 10
  reportlist 6110 "" 75 163 380 125 tabstop report showselalways singlesel
  static 6115 "" 458 7 1 286 sunken
  button 6261 "Save" 463 20 50 14 tabstop
  button 6111 "DefValue" 463 38 50 14 tabstop
  button 2 "Cancel" 463 256 50 14 tabstop
  button 9 "Help" 463 274 50 14 tabstop
end

# A notice that closes itself after ten seconds.
dialog 5008 MsgDlg 0 0 220 70 font "Tahoma" 8 sysmenu
  static 6214 "" 10 12 20 20 icon
  static 6215 "" 38 10 175 34
  defbutton 1 "OK" 85 50 50 14 tabstop
end

# A user name and a directory, with a folder chooser.
dialog 5031 NetDlg 0 0 300 90 caption "Dialog" font "Tahoma" 8 sysmenu
  group 6155 "UserName" 7 7 90 40
  edit 6156 "" 14 20 76 12 tabstop autohscroll
  group 6160 "ChooseDir" 103 7 190 40
  edit 6157 "" 110 20 176 12 tabstop autohscroll
  button 6158 "Browse" 236 50 50 14 tabstop
  defbutton 1 "OK" 183 70 50 14 tabstop
  button 2 "Cancel" 243 70 50 14 tabstop
end

# The Find command's text and its two options.
dialog 5006 FindDlg 0 0 272 87 caption "Find" font "Tahoma" 8 sysmenu
  static 6208 "Find" 7 12 41 11
  edit 6074 "" 50 11 160 14 tabstop autohscroll
  defbutton 1 "FindNext" 216 11 50 14 tabstop
  button 2 "Cancel" 216 30 50 14 tabstop
  group 6078 "" 7 29 203 51
  check 6077 "Case" 16 43 79 10 tabstop
  check 6075 "WholeString" 16 60 111 11 tabstop
end

# Application Configuration: the applications, and each one's settings file beside its
# standard copy.
dialog 5000 AppConfig 0 0 626 286 caption "Application Configuration" font "Tahoma" 8 sysmenu thickframe
  static 6113 "Applications" 7 7 60 10
  listbox 6106 "" 7 20 60 100 tabstop vscroll notify
  static 6246 "" 75 7 480 10
  reportlist 6108 "" 75 20 480 260 tabstop report showselalways singlesel
  button 6261 "Save" 565 20 55 14 tabstop
  button 6112 "DefValue" 565 38 55 14 tabstop
  button 2 "Cancel" 565 248 55 14 tabstop
  button 9 "Help" 565 266 55 14 tabstop
end

# The progress window of list printing: the job, the page, the percentage, Cancel.
dialog 5034 PrintProgressDlg 0 0 220 92 caption "Printing .." font "Tahoma" 8
  static 6139 "" 7 7 20 20
  static 6140 "Job" 32 7 181 18
  static 6141 "PageLine" 32 27 181 10
  static 6142 "Percent" 32 39 181 10
  progress 6143 "" 7 52 206 10
  defbutton 2 "Cancel" 85 70 50 14 tabstop
end

# The ini report: what changed in the settings files and print.ini since the copies.
dialog 5036 Report 0 0 560 280 caption "Report Application and Print INI" font "Tahoma" 8 sysmenu thickframe
  static 6118 "Applications" 7 7 60 10
  listbox 6106 "" 7 20 60 100 tabstop vscroll notify
  tabstrip 6144 "" 75 7 420 266
  reportlist 6002 "" 80 30 350 240 tabstop report singlesel nosortheader
  button 6119 "Print" 435 30 55 14 tabstop
  button 2 "Close" 500 240 55 14 tabstop
  button 9 "Help" 500 258 55 14 tabstop
end

# The two files the server-table tools compare.
dialog 5002 BrowseDlg 0 0 300 80 caption "Choose files to compare" font "Tahoma" 8 sysmenu
  static 6207 "Src" 7 6 54 16
  edit 6161 "" 62 7 168 12 tabstop autohscroll
  button 6163 "BrowseSrc" 236 6 57 14 tabstop
  static 6205 "Tg" 7 26 54 16
  edit 6162 "" 62 27 168 12 tabstop autohscroll
  button 6164 "BrowseTg" 236 26 57 14 tabstop
  defbutton 1 "OK" 176 58 55 14 tabstop
  button 2 "Cancel" 238 58 55 14 tabstop
end

# The order of one program's library codes.
dialog 5003 ChangeOrderDlg 0 0 150 160 caption "Dialog" font "Tahoma" 8 sysmenu
  static 6206 "Help" 7 4 136 20
  button 6091 "Button1" 7 26 40 14
  reportlist 6086 "" 7 44 136 90 tabstop report singlesel showselalways nosortheader
  defbutton 1 "OK" 30 140 55 14 tabstop
  button 2 "Cancel" 89 140 55 14 tabstop
end

# The library sheet's Libraries page: the libraries of library.ini and the fields of one.
dialog 5019 Libraries 0 0 350 200 caption "Libraries" font "Tahoma" 8
  static 6201 "Keys:" 7 4 300 10
  button 6023 "Button1" 7 15 100 14
  reportlist 6022 "" 7 32 336 100 tabstop report showselalways
  group 6178 "Description:" 7 136 150 30
  edit 6024 "" 13 148 138 12 tabstop autohscroll
  group 6248 "" 163 136 180 60
  static 6202 "Hostname:" 169 144 100 10
  static 6203 "Port:" 283 144 54 10
  edit 6025 "" 169 155 104 12 tabstop autohscroll
  static 6247 " :" 275 157 7 10
  edit 6085 "" 283 155 54 12 tabstop autohscroll
  check 6026 "ApplytoAll" 169 171 170 10 tabstop
  check 6027 "ApplytoAllSelected" 169 183 170 10 tabstop
end

# The library sheet's Bases page: the databases of locate.dat.
dialog 5001 Bases 0 0 350 200 caption "Bases" font "Tahoma" 8
  static 6201 "Keys:" 7 4 300 10
  button 6023 "Button1" 7 15 100 14
  reportlist 6029 "" 7 32 336 100 tabstop report showselalways singlesel
  group 6178 "Description:" 7 136 180 30
  edit 6024 "" 13 148 168 12 tabstop autohscroll
  group 6200 "Library Code:" 193 136 150 30
  combo 6028 "" 199 148 138 80 tabstop dropdown vscroll
end

# The library sheet's OPAC bases page: the databases of SearBase.dat.
dialog 5039 OPACBases 0 0 350 200 caption "OPAC Bases" font "Tahoma" 8
  static 6201 "Keys:" 7 4 300 10
  button 6023 "Button1" 7 15 100 14
  reportlist 6029 "" 7 32 336 100 tabstop report showselalways singlesel nosortheader
  group 6178 "Description:" 7 136 180 30
  edit 6024 "" 13 148 168 12 tabstop autohscroll
  group 6204 "Libraries:" 193 136 150 30
  combo 6028 "" 199 148 138 80 tabstop dropdown vscroll
end

# The library sheet's per-library page: the libraries by the programs.
dialog 5032 PermittedLibraries 0 0 350 200 caption "Permitted Libraries" font "Tahoma" 8
  reportlist 6020 "" 7 7 336 186 tabstop report showselalways singlesel nosortheader
end

# Mail options: the server, the login and the connection's security.
dialog 1003 MailOptionsDlg 0 0 260 176 caption "Mail Options" font "Tahoma" 8 sysmenu
  static 6040 "Server" 7 9 60 10
  edit 6041 "" 70 7 120 12 tabstop autohscroll
  static 6015 "Port" 196 9 22 10
  edit 6018 "" 220 7 33 12 tabstop number
  group 6031 "AuthOptions" 7 26 246 64
  static 6042 "AuthType" 13 40 70 10
  combo 6028 "" 86 38 90 60 tabstop dropdownlist
  static 6025 "UserName" 13 56 70 10
  edit 6023 "" 86 54 160 12 tabstop autohscroll
  static 6021 "Password" 13 72 70 10
  edit 6017 "" 86 70 160 12 tabstop autohscroll password
  group 6032 "SecureConnection" 7 96 246 52
  radio 6119 "None" 13 110 100 10 tabstop group
  radio 6120 "TLS" 13 122 100 10
  radio 6121 "SSL" 13 134 100 10
  defbutton 1 "OK" 88 156 52 14 tabstop
  button 2 "Cancel" 144 156 52 14 tabstop
  button 9 "Help" 200 156 52 14 tabstop
end

# The profile manager: the profiles of Profile.dat and their folders.
dialog 5035 ProfileConfig 0 0 330 180 caption "Profile Manager" font "Tahoma" 8 sysmenu thickframe
  reportlist 6102 "" 7 7 256 166 tabstop report showselalways singlesel
  button 6159 "New" 270 7 53 14 tabstop
  button 6093 "Delete" 270 25 53 14 tabstop
  button 6095 "Modify" 270 43 53 14 tabstop
  defbutton 1 "Apply" 270 121 53 14 tabstop
  button 2 "Cancel" 270 139 53 14 tabstop
  button 9 "Help" 270 157 53 14 tabstop
end
