# The table editor's windows.

# Two versions of a table side by side; the frame of the two panes fills it below the top.
dialog 5040 ShowDifferences 0 0 420 240 caption "Differences" font "Tahoma" 8 sysmenu thickframe
end

# The form of one table line: the table editor adds a caption and an editor per column.
dialog 5012 Form 0 0 206 131 font "Tahoma" 8 child
end
