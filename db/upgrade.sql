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
-- One table: t, its number column n and its id k (names of this file, never
-- outside text), each a VARCHAR(100).
DROP PROCEDURE IF EXISTS torvo_upgrade_number_key;
DELIMITER //
CREATE PROCEDURE torvo_upgrade_number_key(IN t VARCHAR(64), IN n VARCHAR(64), IN k VARCHAR(64))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = t AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = n) THEN
    SET @step = CONCAT('SELECT GROUP_CONCAT(so ORDER BY so SEPARATOR '', '') INTO @twice FROM (SELECT `', n,
                       '` AS so FROM `', t, '` WHERE `', n, '` IS NOT NULL GROUP BY `', n, '` HAVING COUNT(*) > 1) d');
    PREPARE step FROM @step;
    EXECUTE step;
    DEALLOCATE PREPARE step;
    SET @step = CONCAT('SELECT COUNT(*) INTO @unnumbered FROM `', t, '` WHERE `', n, '` IS NULL');
    PREPARE step FROM @step;
    EXECUTE step;
    DEALLOCATE PREPARE step;
    SET @step = NULL;
    IF @twice IS NULL AND @unnumbered = 0 THEN
      SET @step = CONCAT('ALTER TABLE `', t, '` MODIFY `', n, '` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ',
                         'ADD PRIMARY KEY (`', n, '`), ADD UNIQUE KEY IF NOT EXISTS `', t, '_', k, '` (`', k, '`), ',
                         'DROP INDEX IF EXISTS `', t, '_', n, '`');
    ELSEIF @twice IS NULL THEN
      SET @step = CONCAT('CREATE UNIQUE INDEX IF NOT EXISTS `', t, '_', n, '` ON `', t, '` (`', n, '`)');
    END IF;
    IF @step IS NOT NULL THEN
      PREPARE step FROM @step;
      EXECUTE step;
      DEALLOCATE PREPARE step;
    END IF;
    IF @twice IS NOT NULL THEN
      SELECT CONCAT('Bảng ', t, ' có số phiếu trùng: ', @twice, @by_hand) AS LUU_Y;
    END IF;
    IF @unnumbered > 0 THEN
      SELECT CONCAT('Bảng ', t, ' có ', @unnumbered, ' phiếu không có số', @unnumbered_by_hand) AS LUU_Y;
    END IF;
  END IF;
END //
DELIMITER ;
CALL torvo_upgrade_number_key('PHIEU_BAO_GIA', 'SOPHIEUID', 'PHIEUBAOGIAID');
CALL torvo_upgrade_number_key('PHIEU_SUA_CHUA', 'SOPHIEUID', 'PHIEUSUACHUAID');
CALL torvo_upgrade_number_key('PHIEU_BAN_VT', 'SOPHIEUID', 'PHIEUBANVTID');
CALL torvo_upgrade_number_key('PHK_NHAP_XUAT', 'SOPHIEUID', 'PHIEUNXID');
CALL torvo_upgrade_number_key('PHK_DN_DU_TRU', 'SOPHIEUID', 'PHKDNDUTRUID');
CALL torvo_upgrade_number_key('PHK_DN_THONG_THUONG', 'SOPHIEUID', 'PHKDNTTID');
CALL torvo_upgrade_number_key('PHIEU_DX_CHI_HOA_HONG', 'SO_PHIEU', 'PHIEUDEXUATHHID');
DROP PROCEDURE torvo_upgrade_number_key;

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
