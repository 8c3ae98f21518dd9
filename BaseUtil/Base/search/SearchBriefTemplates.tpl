# The brief page of the search tab: the current set with its history, the local set
# ("MyRecords") and the documents of a heading, each on its own tab.
dialog 4038 SearchBrief 0 0 470 160 font "Tahoma" 8 child
  tabstrip 6666 "" 2 2 466 156
  static 6667 "" 8 20 384 10
  button 6742 "Prev" 8 32 22 12 tabstop
  button 6743 "Next" 32 32 22 12 tabstop
  combo 7187 "" 58 32 334 120 dropdownlist vscroll tabstop
  listbox 6669 "" 8 48 384 90 border vscroll notify extendedsel ownerdrawvariable hasstrings tabstop
  static 7064 "Jump" 8 144 50 10
  edit 7063 "" 60 142 140 12 autohscroll tabstop
  button 6674 "Sort" 398 20 64 12 tabstop
  button 6673 "SaveAs" 398 34 64 12 tabstop
  button 6720 "Print" 398 48 64 12 tabstop
  button 6722 "MyRecords" 398 62 64 12 tabstop
  button 6009 "Catalog" 398 76 64 12 tabstop
  static 6827 "" 8 20 384 10
  static 6828 "Note" 8 34 30 10
  edit 6829 "" 40 32 352 12 autohscroll tabstop
  listbox 6670 "" 8 48 384 106 border vscroll notify extendedsel ownerdrawvariable hasstrings tabstop
  button 6671 "Save" 398 20 64 12 tabstop
  button 6672 "Load" 398 34 64 12 tabstop
  button 6593 "Remove" 398 48 64 12 tabstop
  button 6596 "Clear" 398 62 64 12 tabstop
  button 6599 "Print" 398 76 64 12 tabstop
  button 6010 "Catalog" 398 90 64 12 tabstop
  listbox 6712 "" 8 20 384 40 border vscroll notify ownerdrawvariable hasstrings
  listbox 6710 "" 8 62 384 76 border vscroll notify extendedsel ownerdrawvariable hasstrings tabstop
  static 7065 "Jump" 8 144 50 10
  edit 7066 "" 60 142 140 12 autohscroll tabstop
  button 7056 "SaveAs" 398 20 64 12 tabstop
  button 7057 "Print" 398 34 64 12 tabstop
  button 7058 "MyRecords" 398 48 64 12 tabstop
  button 6011 "Catalog" 398 62 64 12 tabstop
end
