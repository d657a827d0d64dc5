/* Rows of a department's database of version 1.0.0 that the upgrade test puts in before
   Schemawright runs; every table still empty afterwards gets one row of plain values
   (1, 'A', a date) from the test itself. Add here the rows an update must meet as a
   department has them: values in mixed case, the rows a new constraint or index must
   accept, a row an UPDATE of the script rewrites. Version 1.0.0's schema only. */

/* Names as departments typed them: the same name in two spellings of case, so an index or
   constraint over the upper-case text meets both. */
INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (9001, 'Gray', 'Ada');
INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (9002, 'GRAY', 'ADA');

/* Counts, sizes, fees and measures typed below zero before their columns declared a floor:
   the update sets each right before it adds the constraint, so that no stored row breaks
   it. */
INSERT INTO FDID (FDID, NOSTATIONS, PAID) VALUES ('99001', -1, -3);
INSERT INTO OCCUPANCY (OCCUP_ID, STORIES, BLDLENGTH, ESTSQFOOTAGE) VALUES (9001, -2, -40.5, -1200);
INSERT INTO PERSONNEL (ID, HEIGHT, WEIGHT) VALUES (9001, '-6', ' -180');
INSERT INTO HYDRANTS (HYDRANT_ID, MAIN_SIZE) VALUES (9001, -8);
INSERT INTO INSPECTIONCODES (CATEGORY, CODE, CODESOURCEID, FEE) VALUES ('NEG', 'FEE', 'TEST', -25);
INSERT INTO EQUIPMENT (ID, TYPE_CODE, UNIT_COST) VALUES (9001, 'HOSE', -5);
INSERT INTO HYDRANT_TESTS (HYDRANT_TEST_ID, HYDRANT_ID, STATIC_PRESSURE) VALUES (9001, 9001, -1e9);
