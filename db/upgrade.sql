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
-- from the current schema, but for the unique number index of a table that
-- holds a document number twice, below).

-- Lock waits end with an error instead of holding the upgrade up behind a
-- long transaction of a program still running.
SET SESSION lock_wait_timeout = 60;
-- This file is UTF-8: the lines it prints are Vietnamese.
SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

-- The number of every service and stock document (SOPHIEUID, and SO_PHIEU of
-- the commission proposals) is unique in its table. A database made before
-- these unique indexes may hold a number twice: its documents keep the
-- numbers they have (the clerks have printed and filed them), and that table
-- is left without its index while the rest of the upgrade goes on. A line
-- names the table and the numbers stored more than once: renumber those
-- documents by hand and run the upgrade again, which then adds the index.
-- The program works without it; only when two clerks save the same new
-- number at the same moment is the second no longer refused (both keep it).
-- NULL is no number (never a duplicate); numbers are compared as the index
-- compares them (the column's collation).
SET SESSION group_concat_max_len = 1048576;
SET @by_hand = ' — xin đổi số bằng tay rồi chạy lại db/upgrade.sql để thêm chỉ mục duy nhất.';

SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHIEU_BAO_GIA` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @step = IF(@twice IS NULL,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_BAO_GIA_SOPHIEUID` ON `PHIEU_BAO_GIA` (`SOPHIEUID`)',
  'SELECT CONCAT(''Bảng PHIEU_BAO_GIA có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHIEU_SUA_CHUA` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @step = IF(@twice IS NULL,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_SUA_CHUA_SOPHIEUID` ON `PHIEU_SUA_CHUA` (`SOPHIEUID`)',
  'SELECT CONCAT(''Bảng PHIEU_SUA_CHUA có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHIEU_BAN_VT` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @step = IF(@twice IS NULL,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_BAN_VT_SOPHIEUID` ON `PHIEU_BAN_VT` (`SOPHIEUID`)',
  'SELECT CONCAT(''Bảng PHIEU_BAN_VT có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHK_NHAP_XUAT` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @step = IF(@twice IS NULL,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHK_NHAP_XUAT_SOPHIEUID` ON `PHK_NHAP_XUAT` (`SOPHIEUID`)',
  'SELECT CONCAT(''Bảng PHK_NHAP_XUAT có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHK_DN_DU_TRU` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @step = IF(@twice IS NULL,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHK_DN_DU_TRU_SOPHIEUID` ON `PHK_DN_DU_TRU` (`SOPHIEUID`)',
  'SELECT CONCAT(''Bảng PHK_DN_DU_TRU có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SOPHIEUID` AS so FROM `PHK_DN_THONG_THUONG` WHERE `SOPHIEUID` IS NOT NULL
        GROUP BY `SOPHIEUID` HAVING COUNT(*) > 1) d);
SET @step = IF(@twice IS NULL,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHK_DN_THONG_THUONG_SOPHIEUID` ON `PHK_DN_THONG_THUONG` (`SOPHIEUID`)',
  'SELECT CONCAT(''Bảng PHK_DN_THONG_THUONG có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y');
PREPARE step FROM @step;
EXECUTE step;
DEALLOCATE PREPARE step;

SET @twice = (SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR ', ')
  FROM (SELECT `SO_PHIEU` AS so FROM `PHIEU_DX_CHI_HOA_HONG` WHERE `SO_PHIEU` IS NOT NULL
        GROUP BY `SO_PHIEU` HAVING COUNT(*) > 1) d);
SET @step = IF(@twice IS NULL,
  'CREATE UNIQUE INDEX IF NOT EXISTS `PHIEU_DX_CHI_HOA_HONG_SO_PHIEU` ON `PHIEU_DX_CHI_HOA_HONG` (`SO_PHIEU`)',
  'SELECT CONCAT(''Bảng PHIEU_DX_CHI_HOA_HONG có số phiếu trùng: '', @twice, @by_hand) AS LUU_Y');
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
