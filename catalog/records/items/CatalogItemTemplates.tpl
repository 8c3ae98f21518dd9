# One item's information: a tab control over its browser pane.
dialog 5017 ItemInfo 0 0 300 200 font "Tahoma" 8 child
  tabstrip 6203 "" 0 0 300 200
  html 6079 "" 4 18 292 178
end
