/* Brings a database of version 1.1.0 to 1.2.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.2.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.1.0 stands here too, in the order it was made. */

/* An occupancy's photographs are deleted as the window read them, never by a procedure. */
DROP PROCEDURE DELETE_OCCUPANCYPHOTOS;

/* The EMS list "OTHER FACTORS" comes with its official codes. A code the department already
   keeps under the heading stays as it is; a heading deleted since is made again. */
INSERT INTO FIRECODEHEADING (TITLE_ID, TITLE)
SELECT GEN_ID(TITLEID_GEN, 1), 'OTHER FACTORS' FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM FIRECODEHEADING WHERE TITLE = 'OTHER FACTORS');
INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION)
SELECT H.TITLE_ID, C.CODE, C.DESCRIPTION
FROM FIRECODEHEADING H
CROSS JOIN (SELECT CAST('1' AS VARCHAR(4)) AS CODE, CAST('Accidental' AS VARCHAR(100)) AS DESCRIPTION FROM RDB$DATABASE
            UNION ALL SELECT '2', 'Self-inflicted' FROM RDB$DATABASE
            UNION ALL SELECT '3', 'Inflicted, not self-inflicted' FROM RDB$DATABASE
            UNION ALL SELECT 'N', 'None' FROM RDB$DATABASE) C
WHERE H.TITLE = 'OTHER FACTORS'
  AND NOT EXISTS (SELECT 1 FROM FIRECODES F WHERE F.TITLE_ID = H.TITLE_ID AND F.CODE = C.CODE);
COMMIT;

/* The rosters of a day, of whatever company: a member's rows of the day are read by them. */
CREATE INDEX IX_ROSTER_DATE ON ROSTER (ROSTER_DATE);

/* A permit type's or chapter's items name it in CLASS: as wide as the code it names. */
ALTER TABLE INSPECTIONCODES ALTER COLUMN CLASS TYPE VARCHAR(15);
