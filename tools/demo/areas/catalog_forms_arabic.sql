-- The table package's field forms and the title's help page come for the Arabic
-- interface too (008_XX.ara, 245_XX.ara, 245_XX_ara.html): the client takes a
-- field's form and help page in the interface language only, so without them the
-- title's form cannot be opened there. They are the English files as the package
-- holds them (English texts), added once at the package's end; a package without
-- the English files, or with Arabic ones already, stays as it is.
UPDATE server_file SET text = text ||
  'PKC_FILE_BEGIN 008_XX.ara' || char(10) ||
  (SELECT CASE WHEN instr(rest, 'PKC_FILE_BEGIN ') > 0 THEN substr(rest, 1, instr(rest, 'PKC_FILE_BEGIN ') - 1)
               ELSE rest END
     FROM (SELECT substr(server_file.text, instr(server_file.text, 'PKC_FILE_BEGIN 008_XX.eng' || char(10)) + 26)
                  AS rest)) ||
  'PKC_FILE_BEGIN 245_XX.ara' || char(10) ||
  (SELECT CASE WHEN instr(rest, 'PKC_FILE_BEGIN ') > 0 THEN substr(rest, 1, instr(rest, 'PKC_FILE_BEGIN ') - 1)
               ELSE rest END
     FROM (SELECT substr(server_file.text, instr(server_file.text, 'PKC_FILE_BEGIN 245_XX.eng' || char(10)) + 26)
                  AS rest)) ||
  'PKC_FILE_BEGIN 245_XX_ara.html' || char(10) ||
  (SELECT CASE WHEN instr(rest, 'PKC_FILE_BEGIN ') > 0 THEN substr(rest, 1, instr(rest, 'PKC_FILE_BEGIN ') - 1)
               ELSE rest END
     FROM (SELECT substr(server_file.text, instr(server_file.text, 'PKC_FILE_BEGIN 245_XX_eng.html' || char(10)) + 31)
                  AS rest))
WHERE folder = 'scratch' AND name = 'cat_tab.pck' AND substr(text, -1) = char(10)
  AND instr(text, 'PKC_FILE_BEGIN 008_XX.eng' || char(10)) > 0
  AND instr(text, 'PKC_FILE_BEGIN 245_XX.eng' || char(10)) > 0
  AND instr(text, 'PKC_FILE_BEGIN 245_XX_eng.html' || char(10)) > 0
  AND instr(text, 'PKC_FILE_BEGIN 245_XX.ara') = 0;
