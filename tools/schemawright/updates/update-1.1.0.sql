/* Brings a database of version 1.0.0 to 1.1.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.1.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.0.0 stands here too, in the order it was made. */

/* The test data rows are read from their table: the view of them is not kept. */
DROP VIEW HYDRANT_TEST_DATA_VIEW;
