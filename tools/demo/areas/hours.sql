-- The library's opening hours: the seed of each library's table "tab17" (the file the
-- file service hands out, written once into its folder), the code lists of the hours
-- form and the reports of uploaded tables. MAIN and WEST have weeks of their own and
-- share the Christmas closing; CHILD has no group yet.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS hours_table(library TEXT PRIMARY KEY, content TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS hours_report(id INTEGER PRIMARY KEY, library TEXT NOT NULL, file TEXT NOT NULL,
  group_code TEXT NOT NULL, sublibrary TEXT NOT NULL, staff TEXT NOT NULL, reported_on INTEGER NOT NULL);
INSERT OR IGNORE INTO hours_table(library, content) VALUES ('DEMO',
'<?xml version="1.0" encoding="UTF-8"?>
<tab17>
  <remarks>N</remarks>
  <group>
    <group_id>MAIN</group_id>
    <sub_libs></sub_libs>
    <standard>
      <day><weekday>01</weekday><open_status>O</open_status><open_hour>0800</open_hour><close_hour>2000</close_hour></day>
      <day><weekday>02</weekday><open_status>O</open_status><open_hour>0800</open_hour><close_hour>2000</close_hour></day>
      <day><weekday>03</weekday><open_status>O</open_status><open_hour>0800</open_hour><close_hour>2000</close_hour></day>
      <day><weekday>04</weekday><open_status>O</open_status><open_hour>0800</open_hour><close_hour>2000</close_hour></day>
      <day><weekday>05</weekday><open_status>O</open_status><open_hour>0800</open_hour><close_hour>1800</close_hour></day>
      <day><weekday>06</weekday><open_status>O</open_status><open_hour>1000</open_hour><close_hour>1600</close_hour></day>
      <day><weekday>00</weekday><open_status>C</open_status><open_hour></open_hour><close_hour></close_hour></day>
    </standard>
    <exceptional>
      <date_element>
        <from><month>12</month><day>24</day></from>
        <to><month>12</month><day>26</day></to>
        <weekday></weekday><open_status>C</open_status><open_hour></open_hour><close_hour></close_hour>
        <comment>Christmas</comment>
      </date_element>
    </exceptional>
  </group>
  <group>
    <group_id>WEST</group_id>
    <sub_libs></sub_libs>
    <standard>
      <day><weekday>01</weekday><open_status>C</open_status><open_hour></open_hour><close_hour></close_hour></day>
      <day><weekday>02</weekday><open_status>O</open_status><open_hour>1000</open_hour><close_hour>1800</close_hour></day>
      <day><weekday>03</weekday><open_status>O</open_status><open_hour>1000</open_hour><close_hour>1800</close_hour></day>
      <day><weekday>04</weekday><open_status>O</open_status><open_hour>1000</open_hour><close_hour>2000</close_hour></day>
      <day><weekday>05</weekday><open_status>O</open_status><open_hour>1000</open_hour><close_hour>1800</close_hour></day>
      <day><weekday>06</weekday><open_status>O</open_status><open_hour>1000</open_hour><close_hour>1400</close_hour></day>
      <day><weekday>00</weekday><open_status>C</open_status><open_hour></open_hour><close_hour></close_hour></day>
    </standard>
    <exceptional>
      <date_element>
        <from><month>12</month><day>24</day></from>
        <to><month>12</month><day>26</day></to>
        <weekday></weekday><open_status>C</open_status><open_hour></open_hour><close_hour></close_hour>
        <comment>Christmas</comment>
      </date_element>
    </exceptional>
  </group>
</tab17>
');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('SUB-LIBRARY-OH', 'MAIN', 'Main Library'), ('SUB-LIBRARY-OH', 'WEST', 'West Branch'),
  ('SUB-LIBRARY-OH', 'CHILD', 'Children''s Library'),
  ('WEEKDAY', '01', 'Monday'), ('WEEKDAY', '02', 'Tuesday'), ('WEEKDAY', '03', 'Wednesday'),
  ('WEEKDAY', '04', 'Thursday'), ('WEEKDAY', '05', 'Friday'), ('WEEKDAY', '06', 'Saturday'),
  ('WEEKDAY', '00', 'Sunday'),
  ('MONTH', '01', 'January'), ('MONTH', '02', 'February'), ('MONTH', '03', 'March'), ('MONTH', '04', 'April'),
  ('MONTH', '05', 'May'), ('MONTH', '06', 'June'), ('MONTH', '07', 'July'), ('MONTH', '08', 'August'),
  ('MONTH', '09', 'September'), ('MONTH', '10', 'October'), ('MONTH', '11', 'November'),
  ('MONTH', '12', 'December'),
  ('LIBRARY-OPEN', 'O', 'Open'), ('LIBRARY-OPEN', 'C', 'Closed');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('hours-no-folder', 'The server has no folder for the opening-hours table'),
  ('hours-no-table', 'The library has no opening-hours table'),
  ('hours-bad-file', 'Not the opening-hours table of this library'),
  ('hours-not-allowed', 'The staff user may not change opening hours');
