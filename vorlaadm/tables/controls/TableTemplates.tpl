# The table editor's windows.

# Two versions of a table side by side; the frame of the two panes fills it below the top.
dialog 5040 ShowDifferences 0 0 420 240 caption "Differences" font "Tahoma" 8 sysmenu thickframe
end

# The form of one table line: the table editor adds a caption and an editor per column.
dialog 5012 Form 0 0 206 131 font "Tahoma" 8 child
end

# The wait window of long loads: a line of text and a progress bar.
dialog 5018 IdleWnd 0 0 186 46 caption "Common Dictionary" font "Tahoma" 8
  static 6209 "Wait" 7 7 172 10
  progress 6082 "" 7 24 172 10
end
