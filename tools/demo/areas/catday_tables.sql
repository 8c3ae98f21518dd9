-- The table package gives a new record the fields a book's record is begun with
-- (tagonnew.dat: the script character, the tag and indicators, the subfield
-- code), each added empty at the record's end for the cataloguer to fill; none of
-- them has a form in the package, so they come without one. It also names the
-- demo's union catalogue (remote_catalog.dat, type 7: add, update, delete,
-- rename), which the set-up's sample tables named but the package, whose files
-- replace those, did not: the Union catalogue menu stayed empty. The package's
-- version line changes with it, so that a client with the earlier package
-- imports this one. Only the package as the demo made it is changed: one changed
-- since stays as it is.
UPDATE server_file SET
  text = replace(replace(text,
           'PKC_FILE_BEGIN scancode.dat' || char(10),
           'PKC_FILE_BEGIN tagonnew.dat' || char(10) ||
           '! The fields of a new record' || char(10) ||
           'L020  a' || char(10) ||
           'L1001 a' || char(10) ||
           'L260  a' || char(10) ||
           'PKC_FILE_BEGIN remote_catalog.dat' || char(10) ||
           '! Union catalogues' || char(10) ||
           'DEMO-UNION           Demo union catalog   7' || char(10) ||
           'PKC_FILE_BEGIN scancode.dat' || char(10)),
         '2026-12-19 demo tables' || char(10), '2026-12-30 demo tables' || char(10)),
  file_date = 20261230
WHERE folder = 'scratch' AND name = 'cat_tab.pck'
  AND substr(text, 1, 23) = '2026-12-19 demo tables' || char(10)
  AND instr(text, 'PKC_FILE_BEGIN tagonnew.dat') = 0;
