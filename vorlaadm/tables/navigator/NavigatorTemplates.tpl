# The tables navigator: the library tree and the file list are made by the window; the
# column of buttons stands at the right edge.
dialog 5013 Navigator 0 0 460 230 font "Tahoma" 8 child
  button 6212 "Get" 400 7 54 14 tabstop
  defbutton 1 "CheckOut" 400 25 54 14 tabstop
  button 6216 "Refresh" 400 43 54 14 tabstop
  button 6150 "CheckIn" 400 61 54 14 tabstop
  button 6151 "Edit" 400 79 54 14 tabstop
  button 34041 "CheckAll" 400 97 54 14 tabstop
  button 6174 "Print" 400 115 54 14 tabstop
  button 6213 "Find" 400 133 54 14 tabstop
  button 2 "Cancel" 400 191 54 14 tabstop
  button 9 "Help" 400 209 54 14 tabstop
end
