# Dialog templates of the print-jobs runner.

# The hidden window that prints and saves HTML files through the browser control.
dialog 3036 PrintBrowser 0 0 6 6 font "Tahoma" 8
  html 6509 "" 0 0 6 6
end
