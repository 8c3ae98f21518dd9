-- The table package's permission table lets the demo's librarian (DEMO) and its
-- cataloguer (CATALOG) edit every field, and keeps the desk clerk (CLERK) to the
-- title (245 with any indicators; the first package's line matched only blank
-- ones, so the clerk could edit nothing) as the restricted example. The data
-- fields are offered as new fields: Text > New field lists the codes lines with
-- Y as their seventh character, and the first package had none; the tag table
-- comes for the Arabic interface too (codes.ara, English names). The package's
-- version line changes with it, so that a client that has the first package
-- imports this one. Only the first package's own lines are replaced: a package
-- changed since stays as it is.
UPDATE server_file SET
  text = replace(replace(replace(replace(replace(replace(replace(replace(replace(text,
           char(10) || '020   N ', char(10) || '020   Y '), char(10) || '100   N ', char(10) || '100   Y '),
           char(10) || '245   N ', char(10) || '245   Y '), char(10) || '260   N ', char(10) || '260   Y '),
           char(10) || '500   N ', char(10) || '500   Y '), char(10) || '650   N ', char(10) || '650   Y '),
           'PKC_FILE_BEGIN scancode.dat' || char(10),
           'PKC_FILE_BEGIN codes.ara' || char(10) ||
           '! Tag codes of the demo catalogue for the Arabic interface' || char(10) ||
           'LDR   N N Y N Leader          L Leader of the record' || char(10) ||
           '008   N Y Y N Fixed data      L Fixed-length data elements' || char(10) ||
           '020   Y N N N ISBN            L International Standard Book Number' || char(10) ||
           '100   Y N N N Author          L Main entry, personal name' || char(10) ||
           '245   Y N N N Title           L Title statement' || char(10) ||
           '260   Y N N N Imprint         L Publication, distribution' || char(10) ||
           '500   Y N N N Note            L General note' || char(10) ||
           '650   Y N N N Subject         L Subject added entry, topical term' || char(10) ||
           'PKC_FILE_BEGIN scancode.dat' || char(10)),
           'PKC_FILE_BEGIN permission.dat' || char(10) || 'CLERK      245   Y' || char(10),
           'PKC_FILE_BEGIN permission.dat' || char(10) ||
           'DEMO       ##### Y' || char(10) ||
           'CATALOG    ##### Y' || char(10) ||
           'CLERK      245## Y' || char(10)),
         '2026-12-18 demo tables' || char(10), '2026-12-19 demo tables' || char(10)),
  file_date = 20261219
WHERE folder = 'scratch' AND name = 'cat_tab.pck'
  AND substr(text, 1, 23) = '2026-12-18 demo tables' || char(10)
  AND instr(text, 'PKC_FILE_BEGIN permission.dat' || char(10) || 'CLERK      245   Y' || char(10)) > 0;
