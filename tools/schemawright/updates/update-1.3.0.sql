/* Brings a database of version 1.2.0 to 1.3.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.3.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.2.0 stands here too, in the order it was made. */

/* The data rows of the hydrant tests are read through their view again, by the flow test
   module and by a department's own reports. */
CREATE VIEW HYDRANT_TEST_DATA_VIEW (HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID, FLOW_HYDRANT,
                                    TEST_DATA_GAUGE, DIAMETER, DIAMETER_UNIT_CODE, COEFFICIENT,
                                    PITOT, FLOW) AS
SELECT HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID, FLOW_HYDRANT, TEST_DATA_GAUGE, DIAMETER,
       DIAMETER_UNIT_CODE, COEFFICIENT, PITOT, FLOW
FROM HYDRANT_TEST_DATA;
