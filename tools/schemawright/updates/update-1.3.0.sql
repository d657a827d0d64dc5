/* Brings a database of version 1.2.0 to 1.3.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.3.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.2.0 stands here too, in the order it was made. */

/* A story counts floors: the structure's story of fire origin and a member's story of injury
   (a number kept as text) cannot be negative, as the HazMat story of release cannot. A stored
   negative becomes NULL (not known) first. */
UPDATE FIRESTRUCTURE SET STORYOFFIREORIGIN = NULL WHERE STORYOFFIREORIGIN < 0;
ALTER TABLE FIRESTRUCTURE ADD CONSTRAINT CK_STRUCTURE_STORYOFFIREORIGIN CHECK (STORYOFFIREORIGIN >= 0);
UPDATE SERVICE_CASUALTY_INCIDENT SET STORYOFINJURY = NULL WHERE TRIM(STORYOFINJURY) STARTING WITH '-';
ALTER TABLE SERVICE_CASUALTY_INCIDENT ADD CONSTRAINT CK_SVCCAS_STORYOFINJURY CHECK (TRIM(STORYOFINJURY) NOT STARTING WITH '-');
