-- The demo library's catalog tables and samples. Only adds: CREATE TABLE IF NOT
-- EXISTS, INSERT OR IGNORE.
SELECT 1;
