/* Brings a database of version 1.2.0 to 1.3.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.3.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.2.0 stands here too, in the order it was made. */

/* One row per exposure with an alarm, for the reports over a span of alarm dates: the alarm
   row leads the read and its base row is joined to it by the key (every alarm row has one),
   so that a range on ALARMDATE reads the index of the alarm date and only the span's
   exposures, however many the department holds. */
CREATE VIEW VIEWINCIDENTALARM (ID, FDID, INCIDENTNO, EXPOSURE, INCIDENTTYPE, ALARMDATE) AS
SELECT A.ID, B.FDID, B.INCIDENTNO, B.EXPOSURE, B.INCIDENTTYPE, A.ALARMDATE
FROM ALARM_STATISTICS A
LEFT JOIN FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = A.ID;
