/* Rows of a department's database of version 1.0.0 that the upgrade test puts in before
   Schemawright runs; every table still empty afterwards gets one row of plain values
   (1, 'A', a date) from the test itself. Add here the rows an update must meet as a
   department has them: values in mixed case, the rows a new constraint or index must
   accept, a row an UPDATE of the script rewrites. Version 1.0.0's schema only. */

/* Names as departments typed them: the same name in two spellings of case, so an index or
   constraint over the upper-case text meets both. */
INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (9001, 'Gray', 'Ada');
INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (9002, 'GRAY', 'ADA');
