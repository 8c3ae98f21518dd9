# Dialog templates of the forms framework.

# The placement of a dialog: shown from the visual-properties item of its system menu.
dialog 1023 VisualProperties 0 0 250 206 caption "Visual Properties" font "Tahoma" 8 sysmenu
  group 6036 "Position" 7 4 118 62
  static 6032 "Default:" 13 17 40 8
  edit 6005 "" 56 15 62 12 readonly notabstop
  static 6033 "Current:" 13 33 40 8
  edit 6009 "" 56 31 62 12 readonly notabstop
  check 6012 "Relocate" 13 49 50 10
  check 6016 "Center" 66 49 50 10
  group 6039 "Size" 130 4 113 62
  static 6034 "Default:" 136 17 40 8
  edit 6022 "" 176 15 62 12 readonly notabstop
  static 6035 "Current:" 136 33 40 8
  edit 6024 "" 176 31 62 12 readonly notabstop
  check 6026 "Resize" 136 49 50 10
  group 6037 "WinText" 7 70 236 64
  listbox 6019 "" 13 81 224 48 vscroll nointegralheight
  group 6038 "Accelerators" 7 138 236 42
  listbox 6029 "" 13 149 224 26 vscroll nointegralheight
  defbutton 1 "Locate" 78 186 50 14
  button 2 "Cancel" 134 186 50 14
  button 9 "Help" 190 186 50 14
end

# The texts of a form and the screen it opens on.
dialog 1029 FormProperties 0 0 230 170 caption "Form Properties" font "Tahoma" 8 sysmenu
  static 6007 "FormText" 7 6 150 8
  listbox 6010 "" 7 17 216 106 vscroll nointegralheight
  static 6118 "FirstTab" 7 132 80 8
  edit 6013 "" 90 130 30 12 number
  defbutton 1 "OK" 58 150 50 14
  button 2 "Cancel" 114 150 50 14
  button 9 "Help" 170 150 50 14
end

# The dialog that hosts one or two form views: empty, resizable.
dialog 1028 ABaseFormDlg 0 0 320 220 caption "" font "Tahoma" 8 sysmenu thickframe
end

# The frame of a resizable property sheet: the tab strip, the pages below it, the buttons.
dialog 1090 PropertySheet 0 0 260 200 caption "" font "Tahoma" 8 sysmenu
  tabstrip 12320 "" 4 4 252 172
  defbutton 1 "OK" 94 182 50 14
  button 2 "Cancel" 148 182 50 14
  button 12321 "Apply" 202 182 50 14 disabled
  button 9 "Help" 256 182 50 14 hidden
end

# A special shelf location composed of two coded parts.
dialog 3084 SpecialLocation 0 0 230 86 caption "Special Location" font "Tahoma" 8 sysmenu
  static 6003 "Group" 7 9 60 8
  edit 6672 "" 70 7 60 12 uppercase
  static 6019 "Location" 7 27 60 8
  edit 6041 "" 70 25 150 12
  defbutton 1 "OK" 60 64 50 14
  button 2 "Cancel" 115 64 50 14
  button 9 "Help" 170 64 50 14
end

# Page set-up of what a browser pane prints: the orientation of the pages.
dialog 1091 BrowserPageSetup 0 0 160 74 caption "Page Setup" font "Tahoma" 8 sysmenu
  group 6201 "Orientation" 7 4 146 40
  radio 6202 "Portrait" 14 16 60 10 group tabstop
  radio 6203 "Landscape" 14 28 60 10
  defbutton 1 "OK" 48 54 50 14
  button 2 "Cancel" 103 54 50 14
end

# The preview of what a browser pane prints, with Print and Close.
dialog 1092 BrowserPrintPreview 0 0 300 240 caption "Print Preview" font "Tahoma" 8 sysmenu thickframe
  html 6210 "" 7 7 286 204
  defbutton 6211 "Print" 188 220 50 14
  button 2 "Close" 243 220 50 14
end
