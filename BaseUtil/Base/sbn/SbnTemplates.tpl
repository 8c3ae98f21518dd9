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
dialog 4102 AdvancedSearch 0 0 484 267 caption "AdvancedSearch" font "Tahoma" 8
  static 26582 "T001" 8 46 78 8
  edit 6582 "" 88 44 120 12 autohscroll tabstop
  group 7301 "NumSTD" 6 59 232 74
  static 26531 "tipoSTD" 14 72 78 8
  combo 6531 "" 94 70 100 120 dropdownlist vscroll tabstop
  static 26537 "paeseSTD" 14 87 78 8
  edit 6537 "" 94 85 20 12 autohscroll tabstop
  static 26535 "numeroSTD" 14 102 78 8
  edit 6535 "" 94 100 100 12 autohscroll tabstop
  static 26539 "notaSTD" 14 117 78 8
  edit 6539 "" 94 115 130 12 autohscroll tabstop
  group 7302 "TitoloCerca" 6 136 232 59
  static 26542 "Stringa" 14 149 78 8
  control "Custom" 6542 "" 94 147 130 12 tabstop
  static 26544 "titoloCLET" 14 164 78 8
  edit 6544 "" 94 162 60 12 autohscroll tabstop
  static 26547 "editoreKey" 14 179 78 8
  edit 6547 "" 94 177 60 12 autohscroll tabstop
  static 27148 "TipoOrd" 248 46 78 8
  combo 7148 "" 328 44 130 120 dropdownlist vscroll tabstop
  static 27149 "TipoCerca" 248 61 78 8
  combo 7149 "" 328 59 130 120 dropdownlist vscroll tabstop
  static 27078 "TipoMateriale" 8 46 78 8
  combo 7078 "" 88 44 45 120 dropdownlist vscroll tabstop
  combo 7212 "" 136 44 45 120 dropdownlist vscroll tabstop
  combo 7080 "" 184 44 45 120 dropdownlist vscroll tabstop
  combo 7081 "" 88 59 45 120 dropdownlist vscroll tabstop
  combo 7213 "" 136 59 45 120 dropdownlist vscroll tabstop
  static 27137 "T105" 8 76 78 8
  combo 7137 "" 88 74 33 120 dropdownlist vscroll tabstop
  combo 7139 "" 124 74 33 120 dropdownlist vscroll tabstop
  combo 7140 "" 160 74 33 120 dropdownlist vscroll tabstop
  combo 7141 "" 196 74 33 120 dropdownlist vscroll tabstop
  static 27143 "NaturaSBN" 8 91 78 8
  combo 7143 "" 88 89 33 120 dropdownlist vscroll tabstop
  combo 7144 "" 124 89 33 120 dropdownlist vscroll tabstop
  combo 7145 "" 160 89 33 120 dropdownlist vscroll tabstop
  combo 7146 "" 196 89 33 120 dropdownlist vscroll tabstop
  static 27147 "LivelloAut_Da" 8 106 78 8
  combo 7147 "" 88 104 100 120 dropdownlist vscroll tabstop
  static 27151 "LivelloAut_A" 8 121 78 8
  combo 7151 "" 88 119 100 120 dropdownlist vscroll tabstop
  static 27155 "SottoTipoLegame" 8 136 78 8
  combo 7155 "" 88 134 100 120 dropdownlist vscroll tabstop
  group 7303 "Guida" 246 44 232 74
  static 27214 "Riga1" 254 57 78 8
  combo 7214 "" 334 55 60 120 dropdownlist vscroll tabstop
  combo 7135 "" 397 55 60 120 dropdownlist vscroll tabstop
  static 27096 "Riga2" 254 72 78 8
  combo 7096 "" 334 70 60 120 dropdownlist vscroll tabstop
  combo 7136 "" 397 70 60 120 dropdownlist vscroll tabstop
  static 27101 "Riga3" 254 87 78 8
  combo 7101 "" 334 85 60 120 dropdownlist vscroll tabstop
  combo 7138 "" 397 85 60 120 dropdownlist vscroll tabstop
  static 27106 "Riga4" 254 102 78 8
  combo 7106 "" 334 100 60 120 dropdownlist vscroll tabstop
  combo 7142 "" 397 100 60 120 dropdownlist vscroll tabstop
  group 7304 "T005Range" 6 44 232 44
  static 27156 "DataDa" 14 57 78 8
  control "Custom" 7156 "" 94 55 60 12 tabstop
  static 27157 "DataA" 14 72 78 8
  control "Custom" 7157 "" 94 70 60 12 tabstop
  static 27134 "T101" 8 93 78 8
  combo 7134 "" 88 91 45 120 dropdownlist vscroll tabstop
  combo 7160 "" 136 91 45 120 dropdownlist vscroll tabstop
  combo 7161 "" 184 91 45 120 dropdownlist vscroll tabstop
  static 27162 "T102" 8 108 78 8
  combo 7162 "" 88 106 100 120 dropdownlist vscroll tabstop
  group 7305 "DaA" 246 44 232 104
  static 7306 "From" 334 57 60 8
  static 7307 "To" 397 57 60 8
  static 27125 "T100DA-A1000" 254 72 78 8
  control "Custom" 7125 "" 334 70 60 12 tabstop
  control "Custom" 7158 "" 397 70 60 12 tabstop
  static 27159 "T100DA-A1080" 254 87 78 8
  combo 7159 "" 334 85 60 120 dropdownlist vscroll tabstop
  combo 7130 "" 397 85 60 120 dropdownlist vscroll tabstop
  static 27117 "T100DA-A1009" 254 102 78 8
  edit 7117 "" 334 100 30 12 autohscroll tabstop
  edit 7118 "" 367 100 30 12 autohscroll tabstop
  static 27120 "T100DA-A10013" 254 117 78 8
  edit 7120 "" 334 115 30 12 autohscroll tabstop
  static 7308 "" 367 117 27 8
  edit 7121 "" 397 115 30 12 autohscroll tabstop
  static 27132 "T100DA-A10020" 254 132 78 8
  combo 7132 "" 334 130 60 120 dropdownlist vscroll tabstop
  combo 7133 "" 397 130 60 120 dropdownlist vscroll tabstop
  group 7309 "ArrivoLegameDoc" 6 44 232 44
  static 26509 "IdArrivoDoc" 14 57 78 8
  edit 6509 "" 94 55 120 12 autohscroll tabstop
  static 26512 "TipoLegameDoc" 14 72 78 8
  combo 6512 "" 94 70 100 120 dropdownlist vscroll tabstop
  group 7310 "ArrivoLegameTit" 6 91 232 59
  static 26514 "IdArrivoTit" 14 104 78 8
  edit 6514 "" 94 102 120 12 autohscroll tabstop
  static 26516 "TipoLegameTit" 14 119 78 8
  combo 6516 "" 94 117 100 120 dropdownlist vscroll tabstop
  static 26518 "Sotto" 14 134 78 8
  combo 6518 "" 94 132 100 120 dropdownlist vscroll tabstop
  group 7311 "ArrivoLegameAut" 246 44 232 89
  static 26520 "IdArrivoAut" 254 57 78 8
  edit 6520 "" 334 55 120 12 autohscroll tabstop
  static 26522 "TipoLegameAut" 254 72 78 8
  combo 6522 "" 334 70 100 120 dropdownlist vscroll tabstop
  static 26525 "TipoAuthority" 254 87 78 8
  combo 6525 "" 334 85 100 120 dropdownlist vscroll tabstop
  static 26527 "TipoRespons" 254 102 78 8
  combo 6527 "" 334 100 100 120 dropdownlist vscroll tabstop
  static 26529 "RelatorCode" 254 117 78 8
  edit 6529 "" 334 115 30 12 autohscroll tabstop
  static 26448 "TipoAuthority" 8 46 78 8
  combo 6448 "" 88 44 100 120 dropdownlist vscroll tabstop
  static 26413 "T001" 8 61 78 8
  edit 6413 "" 88 59 120 12 autohscroll tabstop
  static 26415 "T015" 8 76 78 8
  edit 6415 "" 88 74 130 12 autohscroll tabstop
  static 26417 "Stringa" 8 91 78 8
  control "Custom" 6417 "" 88 89 130 12 tabstop
  static 26419 "RelatorCode" 8 106 78 8
  edit 6419 "" 88 104 30 12 autohscroll tabstop
  static 26421 "TipoRespons" 8 121 78 8
  combo 6421 "" 88 119 100 120 dropdownlist vscroll tabstop
  group 7312 "T012" 6 44 232 74
  static 26361 "a_012_1" 14 57 78 8
  edit 6361 "" 94 55 60 12 autohscroll tabstop
  static 26362 "a_012_2" 14 72 78 8
  edit 6362 "" 94 70 80 12 autohscroll tabstop
  static 26363 "a_012_3" 14 87 78 8
  edit 6363 "" 94 85 50 12 autohscroll tabstop
  static 26364 "nota" 14 102 78 8
  edit 6364 "" 94 100 130 12 autohscroll tabstop
  static 26370 "numLastra_Da" 8 123 78 8
  edit 6370 "" 88 121 60 12 autohscroll tabstop
  static 26368 "numLastra_A" 8 138 78 8
  edit 6368 "" 88 136 60 12 autohscroll tabstop
  static 26376 "numEditor_Da" 8 153 78 8
  edit 6376 "" 88 151 60 12 autohscroll tabstop
  static 26372 "numEditor_A" 8 168 78 8
  edit 6372 "" 88 166 60 12 autohscroll tabstop
  group 7313 "T125" 246 44 232 44
  static 26375 "a_125_0" 254 57 78 8
  edit 6375 "" 334 55 20 12 autohscroll tabstop
  static 26378 "b_125" 254 72 78 8
  edit 6378 "" 334 70 15 12 autohscroll tabstop
  group 7314 "T128" 246 91 232 59
  static 26338 "b_128" 254 104 78 8
  edit 6338 "" 334 102 130 12 autohscroll tabstop
  static 26346 "c_128" 254 119 78 8
  edit 6346 "" 334 117 130 12 autohscroll tabstop
  static 26320 "d_128" 254 134 78 8
  edit 6320 "" 334 132 15 12 autohscroll tabstop
  group 7315 "T899" 6 44 232 194
  static 26335 "a_899" 14 57 78 8
  edit 6335 "" 94 55 130 12 autohscroll tabstop
  static 26336 "c1_899" 14 72 78 8
  edit 6336 "" 94 70 40 12 autohscroll tabstop
  static 26277 "c2_899" 14 87 78 8
  edit 6277 "" 94 85 40 12 autohscroll tabstop
  static 26279 "b_899" 14 102 78 8
  edit 6279 "" 94 100 130 12 autohscroll tabstop
  static 26281 "z_899" 14 117 78 8
  edit 6281 "" 94 115 130 12 autohscroll tabstop
  static 26283 "g_899" 14 132 78 8
  edit 6283 "" 94 130 130 12 autohscroll tabstop
  static 26285 "s_899" 14 147 78 8
  edit 6285 "" 94 145 130 12 autohscroll tabstop
  static 26287 "n_899" 14 162 78 8
  edit 6287 "" 94 160 130 12 autohscroll tabstop
  static 26271 "e_899" 14 177 78 8
  combo 6271 "" 94 175 100 120 dropdownlist vscroll tabstop
  static 26270 "q_899" 14 192 78 8
  combo 6270 "" 94 190 100 120 dropdownlist vscroll tabstop
  static 26291 "u_899" 14 207 78 8
  edit 6291 "" 94 205 130 12 autohscroll tabstop
  static 26274 "t_899" 14 222 78 8
  combo 6274 "" 94 220 100 120 dropdownlist vscroll tabstop
  group 7316 "T923" 246 44 232 149
  static 26293 "b_923" 254 57 78 8
  edit 6293 "" 334 55 15 12 autohscroll tabstop
  static 26272 "c_923" 254 72 78 8
  combo 6272 "" 334 70 100 120 dropdownlist vscroll tabstop
  static 26273 "d_923" 254 87 78 8
  combo 6273 "" 334 85 100 120 dropdownlist vscroll tabstop
  static 26321 "e_923" 254 102 78 8
  edit 6321 "" 334 100 60 12 autohscroll tabstop
  static 26323 "g_923" 254 117 78 8
  edit 6323 "" 334 115 20 12 autohscroll tabstop
  static 26325 "h_923" 254 132 78 8
  edit 6325 "" 334 130 130 12 autohscroll tabstop
  static 26296 "i_923" 254 147 78 8
  edit 6296 "" 334 145 130 12 autohscroll tabstop
  static 26329 "l_923" 254 162 78 8
  edit 6329 "" 334 160 130 12 autohscroll tabstop
  static 26331 "m_923" 254 177 78 8
  edit 6331 "" 334 175 130 12 autohscroll tabstop
  group 7317 "T928" 6 44 232 59
  static 26308 "a_928" 14 57 78 8
  edit 6308 "" 94 55 30 12 autohscroll tabstop
  edit 6309 "" 127 55 30 12 autohscroll tabstop
  edit 6311 "" 160 55 30 12 autohscroll tabstop
  static 26192 "b_928" 14 72 78 8
  edit 6192 "" 94 70 130 12 autohscroll tabstop
  static 26263 "c_928" 14 87 78 8
  edit 6263 "" 94 85 130 12 autohscroll tabstop
  static 26267 "dataInizio_Da" 8 108 78 8
  edit 6267 "" 88 106 30 12 autohscroll tabstop
  static 26226 "dataInizio_A" 8 123 78 8
  edit 6226 "" 88 121 30 12 autohscroll tabstop
  static 26230 "dataFine_Da" 8 138 78 8
  edit 6230 "" 88 136 30 12 autohscroll tabstop
  static 26234 "dataFine_A" 8 153 78 8
  edit 6234 "" 88 151 30 12 autohscroll tabstop
  group 7318 "T929" 246 44 232 149
  static 26236 "a_929" 254 57 78 8
  edit 6236 "" 334 55 130 12 autohscroll tabstop
  static 26238 "b_929" 254 72 78 8
  edit 6238 "" 334 70 130 12 autohscroll tabstop
  static 26240 "c_929" 254 87 78 8
  edit 6240 "" 334 85 130 12 autohscroll tabstop
  static 26242 "d_929" 254 102 78 8
  edit 6242 "" 334 100 60 12 autohscroll tabstop
  static 26254 "e_929" 254 117 78 8
  edit 6254 "" 334 115 20 12 autohscroll tabstop
  static 26256 "f_929" 254 132 78 8
  edit 6256 "" 334 130 130 12 autohscroll tabstop
  static 26257 "g_929" 254 147 78 8
  edit 6257 "" 334 145 130 12 autohscroll tabstop
  static 26259 "h_929" 254 162 78 8
  edit 6259 "" 334 160 130 12 autohscroll tabstop
  static 26191 "i_929" 254 177 78 8
  edit 6191 "" 334 175 130 12 autohscroll tabstop
  group 7319 "T012" 6 44 232 74
  static 26394 "a_012_1" 14 57 78 8
  edit 6394 "" 94 55 60 12 autohscroll tabstop
  static 26381 "a_012_2" 14 72 78 8
  edit 6381 "" 94 70 80 12 autohscroll tabstop
  static 26383 "a_012_3" 14 87 78 8
  edit 6383 "" 94 85 50 12 autohscroll tabstop
  static 26386 "nota" 14 102 78 8
  edit 6386 "" 94 100 130 12 autohscroll tabstop
  group 7320 "T140" 246 44 232 29
  static 26387 "a_140_9" 254 57 78 8
  edit 6387 "" 334 55 20 12 autohscroll tabstop
  edit 6353 "" 357 55 20 12 autohscroll tabstop
  edit 6354 "" 380 55 20 12 autohscroll tabstop
  edit 6355 "" 403 55 20 12 autohscroll tabstop
  group 7321 "T116" 6 44 232 104
  static 26424 "a_116_0" 14 57 78 8
  edit 6424 "" 94 55 15 12 autohscroll tabstop
  static 26425 "a_116_1" 14 72 78 8
  edit 6425 "" 94 70 15 12 autohscroll tabstop
  static 26426 "a_116_3" 14 87 78 8
  edit 6426 "" 94 85 20 12 autohscroll tabstop
  static 26428 "a_116_4" 14 102 78 8
  edit 6428 "" 94 100 20 12 autohscroll tabstop
  edit 6430 "" 117 100 20 12 autohscroll tabstop
  edit 6403 "" 140 100 20 12 autohscroll tabstop
  static 26404 "a_116_10" 14 117 78 8
  edit 6404 "" 94 115 20 12 autohscroll tabstop
  edit 6406 "" 117 115 20 12 autohscroll tabstop
  edit 6407 "" 140 115 20 12 autohscroll tabstop
  static 26408 "a_116_16" 14 132 78 8
  edit 6408 "" 94 130 20 12 autohscroll tabstop
  group 7322 "T120" 6 44 232 44
  static 26401 "a_120_0" 14 57 78 8
  edit 6401 "" 94 55 15 12 autohscroll tabstop
  static 26391 "a_120_9" 14 72 78 8
  edit 6391 "" 94 70 20 12 autohscroll tabstop
  group 7323 "T123" 246 44 232 119
  static 26297 "a_123" 254 57 78 8
  edit 6297 "" 334 55 15 12 autohscroll tabstop
  static 26319 "b_123" 254 72 78 8
  edit 6319 "" 334 70 130 12 autohscroll tabstop
  static 26300 "c_123" 254 87 78 8
  edit 6300 "" 334 85 130 12 autohscroll tabstop
  static 26302 "d_123" 254 102 78 8
  edit 6302 "" 334 100 50 12 autohscroll tabstop
  static 26348 "e_123" 254 117 78 8
  edit 6348 "" 334 115 50 12 autohscroll tabstop
  static 26350 "f_123" 254 132 78 8
  edit 6350 "" 334 130 50 12 autohscroll tabstop
  static 26352 "g_123" 254 147 78 8
  edit 6352 "" 334 145 50 12 autohscroll tabstop
  defbutton 1 "OK" 260 247 50 14
  button 7154 "Clear" 315 247 50 14
  button 2 "Cancel" 370 247 50 14
  button 9 "Help" 425 247 50 14
  edit 7219 "" 94 147 130 12 autohscroll tabstop
  edit 7220 "" 88 89 130 12 autohscroll tabstop
end
