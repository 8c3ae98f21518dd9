# The drop-down windows of the code-list button: one list, four widths by table kind.
dialog 1024 ExpandList0 0 0 110 120 font "Tahoma" 8 popup nocaption border
  listbox 6072 "" 0 0 110 120 vscroll notify ownerdrawvariable hasstrings nointegralheight
end
dialog 1010 ExpandList1 0 0 150 120 font "Tahoma" 8 popup nocaption border
  listbox 6072 "" 0 0 150 120 vscroll notify ownerdrawvariable hasstrings nointegralheight
end
dialog 1011 ExpandList2 0 0 190 120 font "Tahoma" 8 popup nocaption border
  listbox 6072 "" 0 0 190 120 vscroll notify ownerdrawvariable hasstrings nointegralheight
end
dialog 1012 ExpandList3 0 0 230 120 font "Tahoma" 8 popup nocaption border
  listbox 6072 "" 0 0 230 120 vscroll notify ownerdrawvariable hasstrings nointegralheight
end
# The check-list pop-up: the list and its bitmap OK and Cancel buttons.
dialog 1020 CheckListPopup 0 0 110 85 font "Tahoma" 8 popup nocaption border
  reportlist 6044 "" 0 0 110 70 noheader showselalways border
  bitmapbutton 1 "" 2 71 14 14
  bitmapbutton 2 "" 94 71 14 14
end
