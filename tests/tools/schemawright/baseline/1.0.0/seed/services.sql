/* The apparatus and resource types of NFIRS 5.0 (Apparatus or Resources Module, NFIRS-9,
   "Apparatus or Resource Type", as the USFA NFIRS 5.0 Complete Reference Guide lists them),
   so a new installation can save its units at once. A unit's type key becomes the
   apparatus type code of the incident's apparatus, so the key of each is its NFIRS code
   read as a number and CATEGORY_CODE the code. TYPE_DESC holds 15 characters: the longer
   NFIRS texts are shortened (the full text is beside each row, and all of them are in
   db/seed/nfirs/APPARATUS_TYPE.tsv). A department's own types are numbered after them. The
   codes 00 (other), NN and UU have no key of their own and are left out. */

INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (11, 'Engine', '11');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (12, 'Truck or aerial', '12');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (13, 'Quint', '13');
/* Tanker & pumper combination */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (14, 'Tanker/pumper', '14');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (16, 'Brush truck', '16');
/* ARFF (aircraft rescue and firefighting) */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (17, 'ARFF', '17');
/* Ground fire suppression, other */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (10, 'Ground, other', '10');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (21, 'Dozer or plow', '21');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (22, 'Tractor', '22');
/* Tanker or tender */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (24, 'Tanker/tender', '24');
/* Heavy ground equipment, other */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (20, 'Heavy eq, other', '20');
/* Aircraft: fixed-wing tanker */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (41, 'Air tanker', '41');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (42, 'Helitanker', '42');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (43, 'Helicopter', '43');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (40, 'Aircraft, other', '40');
/* Fire boat with pump */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (51, 'Fire boat, pump', '51');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (52, 'Boat, no pump', '52');
/* Marine equipment, other */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (50, 'Marine, other', '50');
/* Breathing apparatus support */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (61, 'Breathing air', '61');
/* Light and air unit */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (62, 'Light and air', '62');
/* Support apparatus, other */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (60, 'Support, other', '60');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (71, 'Rescue unit', '71');
/* Urban search and rescue unit */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (72, 'USAR unit', '72');
/* High-angle rescue unit */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (73, 'High-angle unit', '73');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (75, 'BLS unit', '75');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (76, 'ALS unit', '76');
/* Medical and rescue unit, other */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (70, 'Medical, other', '70');
/* Mobile command post */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (91, 'Command post', '91');
/* Chief officer car */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (92, 'Chief officer', '92');
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (93, 'HazMat unit', '93');
/* Type 1 hand crew */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (94, 'Type 1 crew', '94');
/* Type 2 hand crew */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (95, 'Type 2 crew', '95');
/* Privately owned vehicle */
INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) VALUES (99, 'Private vehicle', '99');
COMMIT;

SET GENERATOR UNIT_TYPE_GEN TO 99;
COMMIT;

/* The hydrant main's default unit, so that it shows its description. */
INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION)
SELECT TITLE_ID, 'IN', 'Inches' FROM FIRECODEHEADING WHERE TITLE = 'UNITS OF MEASURE';
/* "Each": the unit of measure items are counted in. */
INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION)
SELECT TITLE_ID, 'EA', 'Each' FROM FIRECODEHEADING WHERE TITLE = 'UNITS OF MEASURE';
COMMIT;
