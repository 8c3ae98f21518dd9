# The SBN search dialogs: rows of a label and its controls, the screens of a dialog overlapping.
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
dialog 4120 AdvSearchSbnAut 0 0 484 210 caption "AdvSearchSbnAut" font "Tahoma" 8
  static 26575 "TipoAuthority" 8 34 78 8
  combo 6575 "" 88 32 100 120 dropdownlist vscroll tabstop
  group 6193 "canaliCerca" 6 47 232 59
  static 26578 "T001" 14 60 78 8
  edit 6578 "" 94 58 120 12 autohscroll tabstop
  static 26581 "T015" 14 75 78 8
  edit 6581 "" 94 73 120 12 autohscroll tabstop
  static 26532 "Stringa" 14 90 78 8
  edit 6532 "" 94 88 120 12 autohscroll tabstop
  group 7170 "T005Range" 6 109 232 44
  static 27173 "DataDa" 14 122 78 8
  control "Custom" 7173 "" 94 120 60 12 tabstop
  static 27174 "DataA" 14 137 78 8
  control "Custom" 7174 "" 94 135 60 12 tabstop
  static 27177 "LivelloAut_Da" 248 34 78 8
  combo 7177 "" 328 32 100 120 dropdownlist vscroll tabstop
  static 27178 "LivelloAut_A" 248 49 78 8
  combo 7178 "" 328 47 100 120 dropdownlist vscroll tabstop
  static 27179 "FormaNome" 248 64 78 8
  combo 7179 "" 328 62 100 120 dropdownlist vscroll tabstop
  static 26585 "RelatorCode" 248 79 78 8
  edit 6585 "" 328 77 30 12 autohscroll tabstop
  static 26587 "TipoOrd" 248 94 78 8
  combo 6587 "" 328 92 100 120 dropdownlist vscroll tabstop
  static 26588 "TipoCerca" 248 109 78 8
  combo 6588 "" 328 107 100 120 dropdownlist vscroll tabstop
  group 6454 "ArrivoLegameDoc" 6 32 232 44
  static 26456 "IdArrivo" 14 45 78 8
  edit 6456 "" 94 43 120 12 autohscroll tabstop
  static 26458 "TipoLegame" 14 60 78 8
  combo 6458 "" 94 58 100 120 dropdownlist vscroll tabstop
  group 6459 "ArrivoLegameTit" 6 79 232 59
  static 26431 "IdArrivo" 14 92 78 8
  edit 6431 "" 94 90 120 12 autohscroll tabstop
  static 26434 "TipoLegame" 14 107 78 8
  combo 6434 "" 94 105 100 120 dropdownlist vscroll tabstop
  static 26435 "Sotto" 14 122 78 8
  combo 6435 "" 94 120 100 120 dropdownlist vscroll tabstop
  group 6436 "ArrivoLegameAut" 246 32 232 89
  static 26438 "IdArrivo" 254 45 78 8
  edit 6438 "" 334 43 120 12 autohscroll tabstop
  static 26441 "TipoLegame" 254 60 78 8
  combo 6441 "" 334 58 100 120 dropdownlist vscroll tabstop
  static 26447 "TipoAuthority" 254 75 78 8
  combo 6447 "" 334 73 100 120 dropdownlist vscroll tabstop
  static 26442 "TipoRespons" 254 90 78 8
  combo 6442 "" 334 88 100 120 dropdownlist vscroll tabstop
  static 26444 "RelatorCode" 254 105 78 8
  edit 6444 "" 334 103 30 12 autohscroll tabstop
  static 26195 "ParoleAut" 8 34 78 8
  edit 6195 "" 88 32 140 12 autohscroll tabstop
  edit 6196 "" 88 47 140 12 autohscroll tabstop
  edit 6197 "" 88 62 140 12 autohscroll tabstop
  edit 6198 "" 88 77 140 12 autohscroll tabstop
  static 26209 "T102" 8 94 78 8
  combo 6209 "" 88 92 100 120 dropdownlist vscroll tabstop
  static 26222 "TipoNome" 8 109 78 8
  combo 6222 "" 88 107 35 120 dropdownlist vscroll tabstop
  combo 6219 "" 126 107 35 120 dropdownlist vscroll tabstop
  combo 6220 "" 164 107 35 120 dropdownlist vscroll tabstop
  combo 6221 "" 202 107 35 120 dropdownlist vscroll tabstop
  group 6199 "chiaviAutoreCerca" 246 32 232 74
  static 26201 "CAUT" 254 45 78 8
  edit 6201 "" 334 43 60 12 autohscroll tabstop
  static 26203 "AUTEUR" 254 60 78 8
  edit 6203 "" 334 58 60 12 autohscroll tabstop
  static 26205 "EL1" 254 75 78 8
  edit 6205 "" 334 73 60 12 autohscroll tabstop
  static 26207 "EL2" 254 90 78 8
  edit 6207 "" 334 88 60 12 autohscroll tabstop
  static 26212 "DataInizio" 248 111 78 8
  edit 6212 "" 328 109 30 12 autohscroll tabstop
  edit 6214 "" 361 109 30 12 autohscroll tabstop
  static 26216 "DataFine" 248 126 78 8
  edit 6216 "" 328 124 30 12 autohscroll tabstop
  edit 6218 "" 361 124 30 12 autohscroll tabstop
  static 26133 "ParoleAut" 8 34 78 8
  edit 6133 "" 88 32 140 12 autohscroll tabstop
  edit 6134 "" 88 47 140 12 autohscroll tabstop
  edit 6135 "" 88 62 140 12 autohscroll tabstop
  edit 6136 "" 88 77 140 12 autohscroll tabstop
  static 26138 "Repertorio" 8 94 78 8
  edit 6138 "" 88 92 80 12 autohscroll tabstop
  static 26141 "Citazione" 8 109 78 8
  edit 6141 "" 88 107 40 12 autohscroll tabstop
  static 26143 "B921" 248 34 78 8
  edit 6143 "" 328 32 140 12 autohscroll tabstop
  edit 6144 "" 328 47 140 12 autohscroll tabstop
  edit 6145 "" 328 62 140 12 autohscroll tabstop
  static 26147 "E921" 248 79 78 8
  edit 6147 "" 328 77 140 12 autohscroll tabstop
  static 26122 "A260" 8 34 78 8
  combo 6122 "" 88 32 140 120 dropdownlist vscroll tabstop
  group 6148 "T928" 6 32 232 59
  static 26150 "A928" 14 45 78 8
  edit 6150 "" 94 43 30 12 autohscroll tabstop
  edit 6151 "" 127 43 30 12 autohscroll tabstop
  edit 6152 "" 160 43 30 12 autohscroll tabstop
  static 26154 "B928" 14 60 78 8
  edit 6154 "" 94 58 120 12 autohscroll tabstop
  static 26156 "C928" 14 75 78 8
  edit 6156 "" 94 73 120 12 autohscroll tabstop
  static 26178 "DataInizio" 8 96 78 8
  edit 6178 "" 88 94 30 12 autohscroll tabstop
  edit 6182 "" 121 94 30 12 autohscroll tabstop
  static 26179 "DataFine" 8 111 78 8
  edit 6179 "" 88 109 30 12 autohscroll tabstop
  edit 6183 "" 121 109 30 12 autohscroll tabstop
  group 6157 "T929" 246 32 232 149
  static 26163 "A929" 254 45 78 8
  edit 6163 "" 334 43 120 12 autohscroll tabstop
  static 26172 "B929" 254 60 78 8
  edit 6172 "" 334 58 120 12 autohscroll tabstop
  static 26164 "C929" 254 75 78 8
  edit 6164 "" 334 73 120 12 autohscroll tabstop
  static 26173 "D929" 254 90 78 8
  edit 6173 "" 334 88 60 12 autohscroll tabstop
  static 26165 "E929" 254 105 78 8
  edit 6165 "" 334 103 30 12 autohscroll tabstop
  static 26174 "F929" 254 120 78 8
  edit 6174 "" 334 118 120 12 autohscroll tabstop
  static 26166 "G929" 254 135 78 8
  edit 6166 "" 334 133 120 12 autohscroll tabstop
  static 26175 "H929" 254 150 78 8
  edit 6175 "" 334 148 120 12 autohscroll tabstop
  static 26167 "I929" 254 165 78 8
  edit 6167 "" 334 163 120 12 autohscroll tabstop
  static 26107 "ParoleAut" 8 34 78 8
  edit 6107 "" 88 32 140 12 autohscroll tabstop
  edit 6108 "" 88 47 140 12 autohscroll tabstop
  edit 6109 "" 88 62 140 12 autohscroll tabstop
  edit 6110 "" 88 77 140 12 autohscroll tabstop
  static 26112 "C2_250" 8 94 78 8
  edit 6112 "" 88 92 30 12 autohscroll tabstop
  static 26119 "Sistema" 248 34 78 8
  combo 6119 "" 328 32 100 120 dropdownlist vscroll tabstop
  static 26115 "V676" 248 49 78 8
  combo 6115 "" 328 47 100 120 dropdownlist vscroll tabstop
  static 26117 "B930" 248 64 78 8
  combo 6117 "" 328 62 100 120 dropdownlist vscroll tabstop
  defbutton 1 "OK" 260 190 50 14
  button 7169 "Clear" 315 190 50 14
  button 2 "Cancel" 370 190 50 14
  button 9 "Help" 425 190 50 14
end
dialog 4119 AdvSearchSbnAut0 0 0 484 182 caption "AdvSearchSbnAut" font "Tahoma" 8
  static 26575 "TipoAuthority" 8 34 78 8
  combo 6575 "" 88 32 100 120 dropdownlist vscroll tabstop
  group 6193 "canaliCerca" 6 47 232 59
  static 26578 "T001" 14 60 78 8
  edit 6578 "" 94 58 120 12 autohscroll tabstop
  static 26581 "T015" 14 75 78 8
  edit 6581 "" 94 73 120 12 autohscroll tabstop
  static 26532 "Stringa" 14 90 78 8
  edit 6532 "" 94 88 120 12 autohscroll tabstop
  group 7170 "T005Range" 6 109 232 44
  static 27173 "DataDa" 14 122 78 8
  control "Custom" 7173 "" 94 120 60 12 tabstop
  static 27174 "DataA" 14 137 78 8
  control "Custom" 7174 "" 94 135 60 12 tabstop
  static 27177 "LivelloAut_Da" 248 34 78 8
  combo 7177 "" 328 32 100 120 dropdownlist vscroll tabstop
  static 27178 "LivelloAut_A" 248 49 78 8
  combo 7178 "" 328 47 100 120 dropdownlist vscroll tabstop
  static 27179 "FormaNome" 248 64 78 8
  combo 7179 "" 328 62 100 120 dropdownlist vscroll tabstop
  static 26585 "RelatorCode" 248 79 78 8
  edit 6585 "" 328 77 30 12 autohscroll tabstop
  static 26587 "TipoOrd" 248 94 78 8
  combo 6587 "" 328 92 100 120 dropdownlist vscroll tabstop
  static 26588 "TipoCerca" 248 109 78 8
  combo 6588 "" 328 107 100 120 dropdownlist vscroll tabstop
  defbutton 1 "OK" 260 162 50 14
  button 7169 "Clear" 315 162 50 14
  button 2 "Cancel" 370 162 50 14
  button 9 "Help" 425 162 50 14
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
