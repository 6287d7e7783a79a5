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
-- from the current schema, but for the number's key of a table that holds a
-- document number twice or a document without one, below).

-- Lock waits end with an error instead of holding the upgrade up behind a
-- long transaction of a program still running.
SET SESSION lock_wait_timeout = 60;
-- This file is UTF-8: the lines it prints are Vietnamese.
SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

-- The number of every service and stock document (SOPHIEUID, and SO_PHIEU of
-- the commission proposals) is its table's primary key, the generated id a
-- unique key beside it (see db/schema.sql: a unique key on the number beside
-- the id made another clerk's new document wait for a save held on the
-- server). A database made before may hold a number twice, or a document
-- without a number: its documents keep the numbers they have (the clerks
-- have printed and filed them), and that table keeps its id as its key while
-- the rest of the upgrade goes on; a line names the table and the numbers
-- stored more than once, or how many documents have none. Renumber those
-- documents by hand (give a number to those without) and run the upgrade
-- again, which then makes the number the key. Meanwhile the table has a
-- unique index on the number when no number is stored twice (NULL is no
-- number, never a duplicate), as before; without it, only when two clerks
-- save the same new number at the same moment is the second no longer
-- refused (both keep it). Numbers are compared as the key compares them (the
-- column's collation).
SET SESSION group_concat_max_len = 1048576;
SET @by_hand = ' — xin đổi số bằng tay rồi chạy lại db/upgrade.sql để thêm chỉ mục duy nhất.';
SET @unnumbered_by_hand = ' — xin đặt số cho chúng bằng tay rồi chạy lại db/upgrade.sql.';

SET @keyed = (SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
  AND TABLE_NAME = 'PHIEU_BAO_GIA' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SOPHIEUID');
SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHIEU_BAO_GIA` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @unnumbered = (SELECT COUNT(*) FROM `PHIEU_BAO_GIA` WHERE `SOPHIEUID` IS NULL);
SET @step = IF(@keyed > 0, 'DO 0', IF(@twice IS NOT NULL, 'DO 0', IF(@unnumbered > 0,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_BAO_GIA_SOPHIEUID` ON `PHIEU_BAO_GIA` (`SOPHIEUID`)',
  'ALTER TABLE `PHIEU_BAO_GIA` MODIFY `SOPHIEUID` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`SOPHIEUID`), ADD UNIQUE KEY IF NOT EXISTS `PHIEU_BAO_GIA_PHIEUBAOGIAID` (`PHIEUBAOGIAID`), DROP INDEX IF EXISTS `PHIEU_BAO_GIA_SOPHIEUID`')));
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @twice IS NOT NULL,
  'SELECT CONCAT(''Bảng PHIEU_BAO_GIA có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @unnumbered > 0,
  'SELECT CONCAT(''Bảng PHIEU_BAO_GIA có '', @unnumbered, '' phiếu không có số'', @unnumbered_by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @keyed = (SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
  AND TABLE_NAME = 'PHIEU_SUA_CHUA' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SOPHIEUID');
SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHIEU_SUA_CHUA` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @unnumbered = (SELECT COUNT(*) FROM `PHIEU_SUA_CHUA` WHERE `SOPHIEUID` IS NULL);
SET @step = IF(@keyed > 0, 'DO 0', IF(@twice IS NOT NULL, 'DO 0', IF(@unnumbered > 0,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_SUA_CHUA_SOPHIEUID` ON `PHIEU_SUA_CHUA` (`SOPHIEUID`)',
  'ALTER TABLE `PHIEU_SUA_CHUA` MODIFY `SOPHIEUID` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`SOPHIEUID`), ADD UNIQUE KEY IF NOT EXISTS `PHIEU_SUA_CHUA_PHIEUSUACHUAID` (`PHIEUSUACHUAID`), DROP INDEX IF EXISTS `PHIEU_SUA_CHUA_SOPHIEUID`')));
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @twice IS NOT NULL,
  'SELECT CONCAT(''Bảng PHIEU_SUA_CHUA có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @unnumbered > 0,
  'SELECT CONCAT(''Bảng PHIEU_SUA_CHUA có '', @unnumbered, '' phiếu không có số'', @unnumbered_by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @keyed = (SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
  AND TABLE_NAME = 'PHIEU_BAN_VT' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SOPHIEUID');
SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHIEU_BAN_VT` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @unnumbered = (SELECT COUNT(*) FROM `PHIEU_BAN_VT` WHERE `SOPHIEUID` IS NULL);
SET @step = IF(@keyed > 0, 'DO 0', IF(@twice IS NOT NULL, 'DO 0', IF(@unnumbered > 0,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_BAN_VT_SOPHIEUID` ON `PHIEU_BAN_VT` (`SOPHIEUID`)',
  'ALTER TABLE `PHIEU_BAN_VT` MODIFY `SOPHIEUID` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`SOPHIEUID`), ADD UNIQUE KEY IF NOT EXISTS `PHIEU_BAN_VT_PHIEUBANVTID` (`PHIEUBANVTID`), DROP INDEX IF EXISTS `PHIEU_BAN_VT_SOPHIEUID`')));
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @twice IS NOT NULL,
  'SELECT CONCAT(''Bảng PHIEU_BAN_VT có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @unnumbered > 0,
  'SELECT CONCAT(''Bảng PHIEU_BAN_VT có '', @unnumbered, '' phiếu không có số'', @unnumbered_by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @keyed = (SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
  AND TABLE_NAME = 'PHK_NHAP_XUAT' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SOPHIEUID');
SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHK_NHAP_XUAT` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @unnumbered = (SELECT COUNT(*) FROM `PHK_NHAP_XUAT` WHERE `SOPHIEUID` IS NULL);
SET @step = IF(@keyed > 0, 'DO 0', IF(@twice IS NOT NULL, 'DO 0', IF(@unnumbered > 0,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHK_NHAP_XUAT_SOPHIEUID` ON `PHK_NHAP_XUAT` (`SOPHIEUID`)',
  'ALTER TABLE `PHK_NHAP_XUAT` MODIFY `SOPHIEUID` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`SOPHIEUID`), ADD UNIQUE KEY IF NOT EXISTS `PHK_NHAP_XUAT_PHIEUNXID` (`PHIEUNXID`), DROP INDEX IF EXISTS `PHK_NHAP_XUAT_SOPHIEUID`')));
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @twice IS NOT NULL,
  'SELECT CONCAT(''Bảng PHK_NHAP_XUAT có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @unnumbered > 0,
  'SELECT CONCAT(''Bảng PHK_NHAP_XUAT có '', @unnumbered, '' phiếu không có số'', @unnumbered_by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @keyed = (SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
  AND TABLE_NAME = 'PHK_DN_DU_TRU' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SOPHIEUID');
SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHK_DN_DU_TRU` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @unnumbered = (SELECT COUNT(*) FROM `PHK_DN_DU_TRU` WHERE `SOPHIEUID` IS NULL);
SET @step = IF(@keyed > 0, 'DO 0', IF(@twice IS NOT NULL, 'DO 0', IF(@unnumbered > 0,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHK_DN_DU_TRU_SOPHIEUID` ON `PHK_DN_DU_TRU` (`SOPHIEUID`)',
  'ALTER TABLE `PHK_DN_DU_TRU` MODIFY `SOPHIEUID` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`SOPHIEUID`), ADD UNIQUE KEY IF NOT EXISTS `PHK_DN_DU_TRU_PHKDNDUTRUID` (`PHKDNDUTRUID`), DROP INDEX IF EXISTS `PHK_DN_DU_TRU_SOPHIEUID`')));
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @twice IS NOT NULL,
  'SELECT CONCAT(''Bảng PHK_DN_DU_TRU có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @unnumbered > 0,
  'SELECT CONCAT(''Bảng PHK_DN_DU_TRU có '', @unnumbered, '' phiếu không có số'', @unnumbered_by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @keyed = (SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
  AND TABLE_NAME = 'PHK_DN_THONG_THUONG' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SOPHIEUID');
SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHK_DN_THONG_THUONG` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @unnumbered = (SELECT COUNT(*) FROM `PHK_DN_THONG_THUONG` WHERE `SOPHIEUID` IS NULL);
SET @step = IF(@keyed > 0, 'DO 0', IF(@twice IS NOT NULL, 'DO 0', IF(@unnumbered > 0,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHK_DN_THONG_THUONG_SOPHIEUID` ON `PHK_DN_THONG_THUONG` (`SOPHIEUID`)',
  'ALTER TABLE `PHK_DN_THONG_THUONG` MODIFY `SOPHIEUID` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`SOPHIEUID`), ADD UNIQUE KEY IF NOT EXISTS `PHK_DN_THONG_THUONG_PHKDNTTID` (`PHKDNTTID`), DROP INDEX IF EXISTS `PHK_DN_THONG_THUONG_SOPHIEUID`')));
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @twice IS NOT NULL,
  'SELECT CONCAT(''Bảng PHK_DN_THONG_THUONG có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @unnumbered > 0,
  'SELECT CONCAT(''Bảng PHK_DN_THONG_THUONG có '', @unnumbered, '' phiếu không có số'', @unnumbered_by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @keyed = (SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
  AND TABLE_NAME = 'PHIEU_DX_CHI_HOA_HONG' AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'SO_PHIEU');
SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SO_PHIEU` AS so FROM `PHIEU_DX_CHI_HOA_HONG` WHERE `SO_PHIEU` IS NOT NULL
        GROUP BY `SO_PHIEU` HAVING COUNT(*) > 1) d);
SET @unnumbered = (SELECT COUNT(*) FROM `PHIEU_DX_CHI_HOA_HONG` WHERE `SO_PHIEU` IS NULL);
SET @step = IF(@keyed > 0, 'DO 0', IF(@twice IS NOT NULL, 'DO 0', IF(@unnumbered > 0,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_DX_CHI_HOA_HONG_SO_PHIEU` ON `PHIEU_DX_CHI_HOA_HONG` (`SO_PHIEU`)',
  'ALTER TABLE `PHIEU_DX_CHI_HOA_HONG` MODIFY `SO_PHIEU` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`SO_PHIEU`), ADD UNIQUE KEY IF NOT EXISTS `PHIEU_DX_CHI_HOA_HONG_PHIEUDEXUATHHID` (`PHIEUDEXUATHHID`), DROP INDEX IF EXISTS `PHIEU_DX_CHI_HOA_HONG_SO_PHIEU`')));
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @twice IS NOT NULL,
  'SELECT CONCAT(''Bảng PHIEU_DX_CHI_HOA_HONG có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;
SET @step = IF(@keyed = 0 AND @unnumbered > 0,
  'SELECT CONCAT(''Bảng PHIEU_DX_CHI_HOA_HONG có '', @unnumbered, '' phiếu không có số'', @unnumbered_by_hand) AS LUU_Y', 'DO 0');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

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
