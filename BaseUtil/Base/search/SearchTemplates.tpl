# The text to find, with two options; the caller does the search.
dialog 4025 FindDlg 0 0 250 78 caption "Find" font "Tahoma" 8 sysmenu
  static 7202 "Find" 7 9 48 8
  edit 6794 "" 58 7 112 12 autohscroll
  group 6792 "" 7 26 163 42
  check 7204 "Case" 14 38 150 10
  check 7205 "WholeString" 14 52 150 10
  defbutton 1 "FindNext" 190 7 53 14
  button 2 "Cancel" 190 25 53 14
end

# A printout file that exists already: replace it, append to it, or cancel.
dialog 4132 SaveFileOptionsDlg 0 0 300 70 caption "Save" font "Tahoma" 8 sysmenu
  static 6054 "Msg" 7 7 286 30
  defbutton 1 "OK" 60 46 55 14
  button 6023 "Append" 122 46 55 14
  button 2 "Cancel" 184 46 55 14
end

# A form that is all tabbed browser pane, for navigation pages that show labelled texts.
dialog 4053 TabBrowserForm 0 0 280 75 font "Tahoma" 8 child
  tabstrip 6002 "" 5 5 270 66
  html 6991 "" 10 25 260 40
end

# The cross references of one heading.
dialog 4001 SearchBrwExpand 0 0 280 180 caption "References" font "Tahoma" 8 sysmenu thickframe
  listbox 6637 "" 7 7 266 140 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Jump" 7 156 55 14
  button 6048 "Catalog" 67 156 55 14
  button 2 "Close" 163 156 52 14
  button 9 "Help" 221 156 52 14
  static 98 "" 272 172 8 8
end

# The find form: the simple, CCL and fixed screens on one tab control, the refine and
# cross boxes beside them and the list of result sets below.
dialog 4037 SearchFind 0 0 470 252 font "Tahoma" 8 child
  tabstrip 7182 "" 4 4 290 158
  static 6641 "Base" 12 26 40 10
  combo 6640 "" 56 24 150 120 dropdownlist vscroll tabstop
  check 6639 "SimpleFindAdjacent" 212 22 78 10 tabstop
  check 6642 "SimpleFindAccurate" 212 34 78 10 tabstop
  combo 6657 "" 12 50 70 120 dropdownlist vscroll tabstop
  edit 7221 "" 86 50 182 12 autohscroll tabstop
  control "Custom" 6648 "" 86 50 182 12 tabstop
  bitmapbutton 6649 "" 272 49 14 14
  radio 7060 "And" 86 66 50 10 group tabstop
  radio 7061 "Or" 140 66 50 10
  radio 7062 "Not" 194 66 50 10
  combo 6658 "" 12 80 70 120 dropdownlist vscroll tabstop
  edit 7222 "" 86 80 182 12 autohscroll tabstop
  control "Custom" 6650 "" 86 80 182 12 tabstop
  bitmapbutton 6651 "" 272 79 14 14
  radio 6606 "And" 86 96 50 10 group tabstop
  radio 6662 "Or" 140 96 50 10
  radio 6663 "Not" 194 96 50 10
  combo 6659 "" 12 110 70 120 dropdownlist vscroll tabstop
  edit 7223 "" 86 110 182 12 autohscroll tabstop
  control "Custom" 6652 "" 86 110 182 12 tabstop
  bitmapbutton 6653 "" 272 109 14 14
  button 6655 "AdvButton" 212 132 74 14 tabstop
  reportlist 7234 "" 12 24 190 86 border showselalways
  check 6643 "CCLFindAdjacent" 208 24 80 10 tabstop
  check 6644 "CCLFindAccurate" 208 36 80 10 tabstop
  static 6598 "CCLRequest" 12 118 120 10
  edit 7224 "" 12 130 256 12 autohscroll tabstop
  control "Custom" 6595 "" 12 130 256 12 tabstop
  bitmapbutton 6597 "" 272 129 14 14
  static 6007 "BIBLibrary" 12 26 50 10
  combo 6008 "" 66 24 140 120 dropdownlist vscroll tabstop
  static 7068 "" 12 44 70 10
  static 7069 "" 12 58 70 10
  static 7070 "" 12 72 70 10
  static 7071 "" 12 86 70 10
  static 7072 "" 12 100 70 10
  static 7073 "" 12 114 70 10
  static 7074 "" 12 128 70 10
  static 7075 "" 12 142 70 10
  edit 7225 "" 86 42 130 12 autohscroll tabstop
  edit 7226 "" 86 56 130 12 autohscroll tabstop
  edit 7227 "" 86 70 130 12 autohscroll tabstop
  edit 7228 "" 86 84 130 12 autohscroll tabstop
  edit 7229 "" 86 98 130 12 autohscroll tabstop
  edit 7230 "" 86 112 130 12 autohscroll tabstop
  edit 7231 "" 86 126 130 12 autohscroll tabstop
  edit 7232 "" 86 140 130 12 autohscroll tabstop
  control "Custom" 6016 "" 86 42 130 12 tabstop
  control "Custom" 6017 "" 86 56 130 12 tabstop
  control "Custom" 6018 "" 86 70 130 12 tabstop
  control "Custom" 6019 "" 86 84 130 12 tabstop
  control "Custom" 6020 "" 86 98 130 12 tabstop
  control "Custom" 6021 "" 86 112 130 12 tabstop
  control "Custom" 6612 "" 86 126 130 12 tabstop
  control "Custom" 6006 "" 86 140 130 12 tabstop
  check 7111 "FixAdjacent" 222 42 68 10 tabstop
  check 7112 "FixAccurate" 222 54 68 10 tabstop
  defbutton 1 "OK" 4 166 60 14 tabstop
  button 7067 "Clear" 70 166 60 14 tabstop
  group 6025 "Refine" 300 2 166 96
  static 6656 "Code" 306 16 40 10
  combo 6665 "" 348 14 112 120 dropdownlist vscroll tabstop
  check 6604 "Adjacent" 306 30 70 10 tabstop
  check 102 "Accurate" 380 30 70 10 tabstop
  radio 6605 "And" 306 42 46 10 group tabstop
  radio 6660 "Or" 354 42 46 10
  radio 6661 "Not" 402 42 46 10
  static 6611 "Text" 306 56 60 10
  edit 7233 "" 306 66 138 12 autohscroll tabstop
  control "Custom" 6607 "" 306 66 138 12 tabstop
  bitmapbutton 6664 "" 448 65 14 14
  button 6645 "Refine" 306 82 64 12 tabstop
  button 7076 "RefineClear" 376 82 64 12 tabstop
  group 6024 "Cross" 300 100 166 62
  radio 6668 "CrossAnd" 306 112 76 10 group tabstop
  radio 6608 "CrossOr" 386 112 76 10
  radio 6609 "Cross1Not2" 306 124 76 10
  radio 6610 "Cross2Not1" 386 124 76 10
  button 6646 "CrossSet" 306 142 64 14 tabstop
  listbox 7235 "" 4 186 398 62 border vscroll notify extendedsel ownerdrawvariable hasstrings tabstop
  button 6726 "Print" 408 186 58 12 tabstop
  button 6647 "Delete" 408 199 58 12 tabstop
  button 6600 "Save" 408 212 58 12 tabstop
  button 6602 "Load" 408 225 58 12 tabstop
  button 6603 "Show" 408 238 58 12 tabstop
  html 7114 "" 300 166 20 14 hidden
end

# The browse form: a database, a browse code and a heading text above the pageable list
# of headings and its actions.
dialog 4000 SearchBrowse 0 0 470 252 font "Tahoma" 8 child
  tabstrip 6003 "" 4 4 462 72
  static 6623 "Base" 12 24 40 10
  combo 6624 "" 56 22 150 120 dropdownlist vscroll tabstop
  static 6625 "Code" 214 24 36 10
  combo 6626 "" 252 22 120 120 dropdownlist vscroll tabstop
  static 6629 "Request" 12 42 54 10
  edit 6628 "" 68 40 284 12 autohscroll tabstop
  control "Custom" 6637 "" 68 40 284 12 tabstop
  bitmapbutton 7059 "" 356 39 14 14
  static 7098 "IncludeText" 12 58 54 10
  edit 7099 "" 68 56 138 12 autohscroll tabstop
  control "Custom" 7102 "" 68 56 138 12 tabstop
  check 6627 "IncludeAUTData" 214 58 76 10 tabstop
  check 6638 "IncludeBIBData" 292 58 100 10 tabstop
  check 7183 "Searchkeyword" 380 24 80 10 tabstop
  defbutton 1 "OK" 380 40 40 14 tabstop
  button 6591 "Clear" 424 40 40 14 tabstop
  listbox 6636 "" 4 80 390 168 border vscroll notify extendedsel ownerdrawvariable hasstrings tabstop
  button 6630 "Show" 398 80 68 14 tabstop
  button 6631 "Expand" 398 96 68 14 tabstop
  button 6632 "SaveSet" 398 112 68 14 tabstop
  button 6633 "Correct" 398 128 68 14 tabstop
  button 6634 "CorrectDisplay" 398 144 68 14 tabstop
  button 6635 "BriefRecs" 398 160 68 14 tabstop
  button 7167 "Relink" 398 176 68 14 tabstop
  button 7181 "Catalog" 398 192 68 14 tabstop
  static 98 "" 4 250 462 1
end

# The command of an outside link, to confirm or change before the program starts.
dialog 4015 RunDlg 0 0 300 74 caption "Run" font "Tahoma" 8 sysmenu
  static 6704 "CommandLine" 7 7 286 18
  edit 6705 "" 7 28 286 12 autohscroll
  defbutton 1 "OK" 7 52 52 14
  button 6706 "Browse" 65 52 52 14
  button 2 "Cancel" 183 52 52 14
  button 9 "Help" 241 52 52 14
end

# The bases a record is looked for in.
dialog 4016 SearchLocate 0 0 220 160 caption "Locate" font "Tahoma" 8 sysmenu thickframe
  static 6707 "SelectDatabase" 7 7 150 9
  reportlist 6708 "" 7 19 150 134 border noheader
  defbutton 1 "OK" 163 19 50 14
  button 6047 "AdvButton" 163 37 50 14 hidden
  button 2 "Cancel" 163 121 50 14
  button 9 "Help" 163 139 50 14
end

# Sorting a result set by up to two keys.
dialog 4013 SearchSort 0 0 250 94 caption "Sort" font "Tahoma" 8 sysmenu
  static 6684 "FirstLevel" 7 9 60 9
  combo 6686 "" 70 7 116 120 dropdownlist vscroll
  static 6685 "SecondLevel" 7 27 60 9
  combo 6687 "" 70 25 116 120 dropdownlist vscroll
  group 6688 "SortOrder" 7 45 179 42
  radio 6690 "Ascending" 14 57 160 10 group tabstop
  radio 6689 "Descending" 14 70 160 10
  defbutton 1 "OK" 193 7 50 14
  button 2 "Cancel" 193 25 50 14
  button 9 "Help" 193 43 50 14
end

# The display format of a printout and what to do with it.
dialog 4019 SearchFormats 0 0 260 150 caption "Formats" font "Tahoma" 8 sysmenu thickframe
  static 6717 "SelectFormat" 7 7 180 9
  listbox 6719 "" 7 19 180 86 border vscroll notify ownerdrawvariable hasstrings
  group 6725 "Action" 7 109 180 34
  radio 6721 "Print" 14 123 54 10 group tabstop
  radio 6723 "Mail" 72 123 54 10
  radio 6724 "Save" 130 123 54 10
  defbutton 1 "OK" 193 19 60 14
  button 2 "Cancel" 193 111 60 14
  button 9 "Help" 193 129 60 14
  static 98 "" 252 142 8 8
end

# A new scan job for an item: the item's description, the creator and the object.
dialog 4076 ScanJobDlg 0 0 320 262 caption "Scan Job" font "Tahoma" 8 sysmenu
  html 6258 "" 7 7 306 80
  group 6255 "Creator" 7 92 250 44
  static 6253 "Name" 14 104 60 9
  edit 6251 "" 78 102 172 12 autohscroll
  static 6247 "EMail" 14 120 60 9
  edit 6249 "" 78 118 172 12 autohscroll
  group 6245 "Object" 7 140 250 92
  static 6233 "Type" 14 152 60 9
  combo 6235 "" 78 150 172 120 dropdownlist vscroll
  static 6239 "Resolution" 14 168 60 9
  combo 6237 "" 78 166 172 120 dropdownlist vscroll
  static 6243 "Colour" 14 184 60 9
  combo 6241 "" 78 182 172 120 dropdownlist vscroll
  static 6229 "Note" 14 200 60 9
  edit 6227 "" 78 198 172 12 autohscroll
  static 6775 "" 7 240 250 16
  defbutton 1 "Add" 263 96 50 14
  button 2 "Cancel" 263 114 50 14
  button 9 "Help" 263 132 50 14
  button 6260 "Defaults" 263 218 50 14
end

