-- Brings a database made by an earlier db/schema.sql up to the current one,
-- keeping every row: run it in the firm's database with an account that may
-- change the schema (not the program's), as often as wanted, e.g.
--
--     mariadb -u ADMIN -p FIRMDB < db/upgrade.sql
--
-- Each statement adds only what the database lacks (IF NOT EXISTS), so a
-- database already up to date is left as it is. The run command runs it at
-- every start of a kept database. Every change made to db/schema.sql is added
-- here too, in the same words (tests/core_reconnect checks that a database
-- made from an earlier schema and upgraded has exactly the shape of one made
-- from the current schema).

-- Lock waits end with an error instead of holding the upgrade up behind a
-- long transaction of a program still running.
SET SESSION lock_wait_timeout = 60;

-- The number of every service and stock document (SOPHIEUID, and SO_PHIEU of
-- the commission proposals) is unique in its table. Before the unique index
-- is added, a number stored more than once is kept by the document with the
-- lowest key; each other one takes the number followed by "-2", "-3", ... (a
-- stock request's lines carry their document's number: they follow it). Done
-- only on a table that lacks the index: once it is there no number is stored
-- twice.
UPDATE `PHIEU_BAO_GIA` p
  JOIN (SELECT `PHIEUBAOGIAID` AS id, `SOPHIEUID` AS so,
               ROW_NUMBER() OVER (PARTITION BY `SOPHIEUID` ORDER BY `PHIEUBAOGIAID`) AS n
        FROM `PHIEU_BAO_GIA`
        WHERE `SOPHIEUID` IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                          AND TABLE_NAME = 'PHIEU_BAO_GIA' AND INDEX_NAME = 'PHIEU_BAO_GIA_SOPHIEUID')) d
    ON d.id = p.`PHIEUBAOGIAID` AND d.n > 1
  SET p.`SOPHIEUID` = CONCAT(d.so, '-', d.n);
CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_BAO_GIA_SOPHIEUID` ON `PHIEU_BAO_GIA` (`SOPHIEUID`);

UPDATE `PHIEU_SUA_CHUA` p
  JOIN (SELECT `PHIEUSUACHUAID` AS id, `SOPHIEUID` AS so,
               ROW_NUMBER() OVER (PARTITION BY `SOPHIEUID` ORDER BY `PHIEUSUACHUAID`) AS n
        FROM `PHIEU_SUA_CHUA`
        WHERE `SOPHIEUID` IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                          AND TABLE_NAME = 'PHIEU_SUA_CHUA' AND INDEX_NAME = 'PHIEU_SUA_CHUA_SOPHIEUID')) d
    ON d.id = p.`PHIEUSUACHUAID` AND d.n > 1
  SET p.`SOPHIEUID` = CONCAT(d.so, '-', d.n);
CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_SUA_CHUA_SOPHIEUID` ON `PHIEU_SUA_CHUA` (`SOPHIEUID`);

UPDATE `PHIEU_BAN_VT` p
  JOIN (SELECT `PHIEUBANVTID` AS id, `SOPHIEUID` AS so,
               ROW_NUMBER() OVER (PARTITION BY `SOPHIEUID` ORDER BY `PHIEUBANVTID`) AS n
        FROM `PHIEU_BAN_VT`
        WHERE `SOPHIEUID` IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                          AND TABLE_NAME = 'PHIEU_BAN_VT' AND INDEX_NAME = 'PHIEU_BAN_VT_SOPHIEUID')) d
    ON d.id = p.`PHIEUBANVTID` AND d.n > 1
  SET p.`SOPHIEUID` = CONCAT(d.so, '-', d.n);
CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_BAN_VT_SOPHIEUID` ON `PHIEU_BAN_VT` (`SOPHIEUID`);

UPDATE `PHK_NHAP_XUAT` p
  JOIN (SELECT `PHIEUNXID` AS id, `SOPHIEUID` AS so,
               ROW_NUMBER() OVER (PARTITION BY `SOPHIEUID` ORDER BY `PHIEUNXID`) AS n
        FROM `PHK_NHAP_XUAT`
        WHERE `SOPHIEUID` IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                          AND TABLE_NAME = 'PHK_NHAP_XUAT' AND INDEX_NAME = 'PHK_NHAP_XUAT_SOPHIEUID')) d
    ON d.id = p.`PHIEUNXID` AND d.n > 1
  SET p.`SOPHIEUID` = CONCAT(d.so, '-', d.n);
CREATE UNIQUE INDEX IF NOT EXISTS `PHK_NHAP_XUAT_SOPHIEUID` ON `PHK_NHAP_XUAT` (`SOPHIEUID`);

UPDATE `PHK_DN_DU_TRU` p
  JOIN (SELECT `PHKDNDUTRUID` AS id, `SOPHIEUID` AS so,
               ROW_NUMBER() OVER (PARTITION BY `SOPHIEUID` ORDER BY `PHKDNDUTRUID`) AS n
        FROM `PHK_DN_DU_TRU`
        WHERE `SOPHIEUID` IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                          AND TABLE_NAME = 'PHK_DN_DU_TRU' AND INDEX_NAME = 'PHK_DN_DU_TRU_SOPHIEUID')) d
    ON d.id = p.`PHKDNDUTRUID` AND d.n > 1
  SET p.`SOPHIEUID` = CONCAT(d.so, '-', d.n);
CREATE UNIQUE INDEX IF NOT EXISTS `PHK_DN_DU_TRU_SOPHIEUID` ON `PHK_DN_DU_TRU` (`SOPHIEUID`);

UPDATE `PHK_DN_THONG_THUONG` p
  JOIN (SELECT `PHKDNTTID` AS id, `SOPHIEUID` AS so,
               ROW_NUMBER() OVER (PARTITION BY `SOPHIEUID` ORDER BY `PHKDNTTID`) AS n
        FROM `PHK_DN_THONG_THUONG`
        WHERE `SOPHIEUID` IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                          AND TABLE_NAME = 'PHK_DN_THONG_THUONG' AND INDEX_NAME = 'PHK_DN_THONG_THUONG_SOPHIEUID')) d
    ON d.id = p.`PHKDNTTID` AND d.n > 1
  LEFT JOIN `PHK_DN_THONG_THUONG_CHI_TIET` c ON c.`PHKDNTTID` = d.id AND c.`SOPHIEUID` = d.so
  SET p.`SOPHIEUID` = CONCAT(d.so, '-', d.n), c.`SOPHIEUID` = CONCAT(d.so, '-', d.n);
CREATE UNIQUE INDEX IF NOT EXISTS `PHK_DN_THONG_THUONG_SOPHIEUID` ON `PHK_DN_THONG_THUONG` (`SOPHIEUID`);

UPDATE `PHIEU_DX_CHI_HOA_HONG` p
  JOIN (SELECT `PHIEUDEXUATHHID` AS id, `SO_PHIEU` AS so,
               ROW_NUMBER() OVER (PARTITION BY `SO_PHIEU` ORDER BY `PHIEUDEXUATHHID`) AS n
        FROM `PHIEU_DX_CHI_HOA_HONG`
        WHERE `SO_PHIEU` IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                          AND TABLE_NAME = 'PHIEU_DX_CHI_HOA_HONG' AND INDEX_NAME = 'PHIEU_DX_CHI_HOA_HONG_SO_PHIEU')) d
    ON d.id = p.`PHIEUDEXUATHHID` AND d.n > 1
  SET p.`SO_PHIEU` = CONCAT(d.so, '-', d.n);
CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_DX_CHI_HOA_HONG_SO_PHIEU` ON `PHIEU_DX_CHI_HOA_HONG` (`SO_PHIEU`);

-- The marks of saves (see db/schema.sql), and the index on their date the
-- sweep of old marks reads.
CREATE TABLE IF NOT EXISTS DAU_LUU (
  DAULUUID CHAR(36) NOT NULL,
  NGAY_GIO DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (DAULUUID),
  KEY DAU_LUU_NGAY_GIO (NGAY_GIO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
CREATE INDEX IF NOT EXISTS DAU_LUU_NGAY_GIO ON DAU_LUU (NGAY_GIO);

-- The versions of the documents with lines (see db/schema.sql), and the mark
-- of the save that wrote each, which a table made before it lacks (the
-- versions it holds keep NULL there: no mark was noted when they were
-- written).
CREATE TABLE IF NOT EXISTS PHIEN_BAN_PHIEU (
  BANG VARCHAR(64) NOT NULL,
  KHOA VARCHAR(100) NOT NULL,
  PHIEN_BAN BIGINT NOT NULL,
  DAULUUID CHAR(36) NULL,
  PRIMARY KEY (BANG, KHOA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
ALTER TABLE PHIEN_BAN_PHIEU ADD COLUMN IF NOT EXISTS DAULUUID CHAR(36) NULL AFTER PHIEN_BAN;
