/* The settings row: no site name yet, no incident numbered, the start logo shown. */
INSERT INTO SYSTEM (SYSTEM_ID, INCIDENTNO, DISPLAYLOGO) VALUES ('', '0', '0');
COMMIT;
