# Templates of the controls.

# The full text of a short field, opened over it: no caption, a sizing border, one
# multi-line edit.
dialog 1009 FullTextPopup 0 0 200 60 font "MS Sans Serif" 8 popup thickframe nocaption
  edit 6097 "" 1 1 198 58 multiline vscroll
end
