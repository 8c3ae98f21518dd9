-- The record's formats and fix routines come for the Arabic interface too
-- (formats.ara, fix_doc.ara, as the tag codes did): the client reads them in the
-- interface language only, so without them a new record made there had no format
-- to choose and took none. They are the English files as the
-- package holds them (English texts), added once at the package's end, and the
-- package's version line changes with them, so that a client with the earlier
-- package imports this one; a package without the English files, with Arabic ones
-- already, or changed since the demo made it, stays as it is.
UPDATE server_file SET file_date = 20261231, text = '2026-12-31 demo tables' || char(10) ||
  substr(text, 24) ||
  'PKC_FILE_BEGIN formats.ara' || char(10) ||
  (SELECT CASE WHEN instr(rest, 'PKC_FILE_BEGIN ') > 0 THEN substr(rest, 1, instr(rest, 'PKC_FILE_BEGIN ') - 1)
               ELSE rest END
     FROM (SELECT substr(server_file.text, instr(server_file.text, 'PKC_FILE_BEGIN formats.eng' || char(10)) + 27)
                  AS rest)) ||
  'PKC_FILE_BEGIN fix_doc.ara' || char(10) ||
  (SELECT CASE WHEN instr(rest, 'PKC_FILE_BEGIN ') > 0 THEN substr(rest, 1, instr(rest, 'PKC_FILE_BEGIN ') - 1)
               ELSE rest END
     FROM (SELECT substr(server_file.text, instr(server_file.text, 'PKC_FILE_BEGIN fix_doc.eng' || char(10)) + 27)
                  AS rest))
WHERE folder = 'scratch' AND name = 'cat_tab.pck' AND substr(text, -1) = char(10)
  AND substr(text, 1, 23) = '2026-12-30 demo tables' || char(10)
  AND instr(text, 'PKC_FILE_BEGIN formats.eng' || char(10)) > 0
  AND instr(text, 'PKC_FILE_BEGIN fix_doc.eng' || char(10)) > 0
  AND instr(text, 'PKC_FILE_BEGIN formats.ara') = 0;
