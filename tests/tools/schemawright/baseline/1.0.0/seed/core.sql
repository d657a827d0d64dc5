/* The settings row: no site name yet, no incident numbered (seven digits, as incident
   numbers are kept), the start logo shown. */
INSERT INTO SYSTEM (SYSTEM_ID, INCIDENTNO, DISPLAYLOGO) VALUES ('', '0000000', '0');
COMMIT;
