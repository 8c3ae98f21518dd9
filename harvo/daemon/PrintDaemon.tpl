# The print daemon's dialog: the libraries it serves.
dialog 2000 PrintDaemon 0 0 167 90 font "Tahoma" 8 child border
  listbox 400 "" 5 6 158 75 border vscroll notify ownerdrawvariable hasstrings
end
