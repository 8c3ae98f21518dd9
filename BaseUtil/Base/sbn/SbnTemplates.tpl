# The SBN search dialogs (laid out in rows of a label and its controls; screens overlap).
dialog 4125 AdvSearchSbnProp 0 0 484 204 caption "Correction proposals" font "Tahoma" 8
  static 6126 "idProposta" 8 9 78 8
  edit 6128 "" 88 7 140 12 autohscroll tabstop
  group 6083 "tipoMateriale" 6 22 232 44
  combo 6084 "" 14 33 45 120 dropdownlist vscroll tabstop
  combo 6086 "" 62 33 45 120 dropdownlist vscroll tabstop
  combo 6088 "" 110 33 45 120 dropdownlist vscroll tabstop
  combo 6090 "" 14 48 45 120 dropdownlist vscroll tabstop
  combo 6091 "" 62 48 45 120 dropdownlist vscroll tabstop
  group 6094 "tipoAuthority" 6 69 232 59
  combo 6097 "" 14 80 45 120 dropdownlist vscroll tabstop
  combo 6100 "" 62 80 45 120 dropdownlist vscroll tabstop
  combo 6103 "" 110 80 45 120 dropdownlist vscroll tabstop
  combo 6106 "" 14 95 45 120 dropdownlist vscroll tabstop
  combo 6062 "" 62 95 45 120 dropdownlist vscroll tabstop
  combo 6064 "" 110 95 45 120 dropdownlist vscroll tabstop
  combo 6066 "" 14 110 45 120 dropdownlist vscroll tabstop
  combo 6068 "" 62 110 45 120 dropdownlist vscroll tabstop
  combo 6070 "" 110 110 45 120 dropdownlist vscroll tabstop
  static 6072 "idOggetto" 248 9 78 8
  edit 6034 "" 328 7 140 12 autohscroll tabstop
  static 6036 "statoProposta" 248 24 78 8
  combo 6038 "" 328 22 140 120 dropdownlist vscroll tabstop
  group 6039 "rangeDate" 246 37 232 44
  static 6040 "dataDa" 254 50 78 8
  control "Custom" 6043 "" 334 48 70 12 tabstop
  static 6041 "dataA" 254 65 78 8
  control "Custom" 6042 "" 334 63 70 12 tabstop
  group 6044 "mitProposta" 246 84 232 44
  static 6075 "Biblioteca" 254 97 78 8
  edit 6130 "" 334 95 50 12 autohscroll tabstop
  static 6078 "UserId" 254 112 78 8
  edit 6077 "" 334 110 50 12 autohscroll tabstop
  group 6046 "destProposta" 246 131 232 44
  static 6081 "Biblioteca" 254 144 78 8
  edit 6080 "" 334 142 50 12 autohscroll tabstop
  static 6045 "UserId" 254 159 78 8
  edit 6082 "" 334 157 50 12 autohscroll tabstop
  defbutton 1 "OK" 260 184 50 14
  button 6124 "Clear" 315 184 50 14
  button 2 "Cancel" 370 184 50 14
  button 9 "Help" 425 184 50 14
end
dialog 4124 AdvancedSearchLoc 0 0 484 174 caption "AdvancedSearchLoc" font "Tahoma" 8
  static 6553 "TipoMateriale" 8 28 78 8
  combo 6548 "" 88 26 45 120 dropdownlist vscroll tabstop
  combo 6549 "" 136 26 45 120 dropdownlist vscroll tabstop
  combo 6550 "" 184 26 45 120 dropdownlist vscroll tabstop
  combo 6551 "" 8 41 45 120 dropdownlist vscroll tabstop
  combo 6552 "" 56 41 45 120 dropdownlist vscroll tabstop
  static 6559 "NaturaSBN" 8 58 78 8
  combo 6560 "" 88 56 45 120 dropdownlist vscroll tabstop
  combo 6561 "" 136 56 45 120 dropdownlist vscroll tabstop
  combo 6562 "" 184 56 45 120 dropdownlist vscroll tabstop
  combo 6563 "" 8 71 45 120 dropdownlist vscroll tabstop
  group 6554 "T105" 6 86 232 29
  combo 6555 "" 14 97 50 120 dropdownlist vscroll tabstop
  combo 6556 "" 67 97 50 120 dropdownlist vscroll tabstop
  combo 6557 "" 120 97 50 120 dropdownlist vscroll tabstop
  combo 6558 "" 173 97 50 120 dropdownlist vscroll tabstop
  static 6564 "LivelloAut_Da" 248 28 78 8
  combo 6565 "" 328 26 100 120 dropdownlist vscroll tabstop
  static 6566 "LivelloAut_A" 248 43 78 8
  combo 6567 "" 328 41 100 120 dropdownlist vscroll tabstop
  static 6568 "SottoTipoLegame" 248 58 78 8
  combo 6569 "" 328 56 100 120 dropdownlist vscroll tabstop
  group 6570 "Guida" 246 71 232 74
  static 6571 "TipoRecord" 254 84 78 8
  combo 6465 "" 334 82 50 120 dropdownlist vscroll tabstop
  static 6469 "LivelloBib" 387 84 45 8
  combo 6473 "" 435 82 50 120 dropdownlist vscroll tabstop
  static 6572 "TipoRecord" 254 99 78 8
  combo 6466 "" 334 97 50 120 dropdownlist vscroll tabstop
  static 6470 "LivelloBib" 387 99 45 8
  combo 6474 "" 435 97 50 120 dropdownlist vscroll tabstop
  static 6573 "TipoRecord" 254 114 78 8
  combo 6467 "" 334 112 50 120 dropdownlist vscroll tabstop
  static 6471 "LivelloBib" 387 114 45 8
  combo 6475 "" 435 112 50 120 dropdownlist vscroll tabstop
  static 6574 "TipoRecord" 254 129 78 8
  combo 6468 "" 334 127 50 120 dropdownlist vscroll tabstop
  static 6472 "LivelloBib" 387 129 45 8
  combo 6476 "" 435 127 50 120 dropdownlist vscroll tabstop
  group 6477 "T005Range" 6 26 232 44
  static 6478 "DataDa" 14 39 78 8
  control "Custom" 6480 "" 94 37 60 12 tabstop
  static 6479 "DataA" 14 54 78 8
  control "Custom" 6481 "" 94 52 60 12 tabstop
  static 6499 "T101" 8 75 78 8
  combo 6501 "" 88 73 45 120 dropdownlist vscroll tabstop
  combo 6503 "" 136 73 45 120 dropdownlist vscroll tabstop
  combo 6504 "" 184 73 45 120 dropdownlist vscroll tabstop
  static 6500 "T102" 8 90 78 8
  combo 6502 "" 88 88 100 120 dropdownlist vscroll tabstop
  group 6482 "DaA" 246 26 232 104
  static 8100 "" 254 39 78 8
  static 6488 "From" 334 39 60 8
  static 6489 "To" 397 39 60 8
  static 6483 "T100DA-A1000" 254 54 78 8
  control "Custom" 6490 "" 334 52 60 12 tabstop
  control "Custom" 6508 "" 397 52 60 12 tabstop
  static 6484 "T100DA-A1080" 254 69 78 8
  combo 6491 "" 334 67 60 120 dropdownlist vscroll tabstop
  combo 6495 "" 397 67 60 120 dropdownlist vscroll tabstop
  static 6485 "T100DA-A1009" 254 84 78 8
  edit 6492 "" 334 82 30 12 autohscroll tabstop
  edit 6496 "" 367 82 30 12 autohscroll tabstop
  static 6486 "T100DA-A10013" 254 99 78 8
  edit 6493 "" 334 97 30 12 autohscroll tabstop
  edit 6497 "" 367 97 30 12 autohscroll tabstop
  static 6487 "T100DA-A10020" 254 114 78 8
  combo 6494 "" 334 112 60 120 dropdownlist vscroll tabstop
  combo 6498 "" 397 112 60 120 dropdownlist vscroll tabstop
  static 6505 "TipoOrd" 8 28 78 8
  combo 6506 "" 88 26 140 120 dropdownlist vscroll tabstop
  defbutton 1 "OK" 260 154 50 14
  button 6507 "Clear" 315 154 50 14
  button 2 "Cancel" 370 154 50 14
  button 9 "Help" 425 154 50 14
end
