-- The table package's permission table lets the demo's librarian (DEMO) and its
-- cataloguer (CATALOG) edit every field, and keeps the desk clerk (CLERK) to the
-- title (245 with any indicators; the first package's line matched only blank
-- ones, so the clerk could edit nothing) as the restricted example. The package's version line changes with
-- it, so that a client that has the first package imports this one. Only the
-- first package's own lines are replaced: a package changed since stays as it is.
UPDATE server_file SET
  text = replace(replace(text,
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
