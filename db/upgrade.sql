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
-- the rest of the upgrade goes on. Meanwhile the table has a unique index on
-- the number when no number is stored twice (NULL is no number, never a
-- duplicate), as before; without it, only when two clerks save the same new
-- number at the same moment is the second no longer refused (both keep it).
-- Numbers are compared as the key compares them (the column's collation).
--
-- The upgrade then ends with notes for whoever runs it, under the heading
-- LUU_Y, one line each: per table, how many documents share a number and
-- how many have none, and each of them by its number, its id and its date
-- (the one the table's register shows), at most @luu_y_most of them (a
-- longer list says how many more, and the statement that lists them all),
-- and the statement that gives one of them its own number (the table's
-- UPDATE by its id); then what to do: give each its own number by hand and
-- run the upgrade again (the run command runs it at its every start), which
-- then makes the number the key, and how to reach the database: the run
-- command's server runs only while a program is open, and DIR/env (.run/db
-- of the checkout) holds its connection values. The run command shows these
-- lines apart from the build output, just before the program opens.
SET @luu_y = JSON_ARRAY();
SET @luu_y_most = 20;
-- One table: t, its number column n, its id k and its date d (names of this
-- file, never outside text).
DROP PROCEDURE IF EXISTS torvo_upgrade_number_key;
DELIMITER //
CREATE PROCEDURE torvo_upgrade_number_key(IN t VARCHAR(64), IN n VARCHAR(64), IN k VARCHAR(64), IN d VARCHAR(64))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = t AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = n) THEN
    -- The documents that share their number with another, or have none.
    SET @concerned = CONCAT('FROM `', t, '` WHERE `', n, '` IS NULL OR `', n, '` IN (SELECT `', n, '` FROM `', t,
                            '` GROUP BY `', n, '` HAVING COUNT(*) > 1)');
    SET @order = CONCAT('ORDER BY `', n, '` IS NULL, `', n, '`, `', d, '`, `', k, '`');
    SET @step = CONCAT('SELECT COUNT(`', n, '`), COUNT(DISTINCT `', n, '`), COUNT(*) - COUNT(`', n, '`) ',
                       'INTO @shared, @numbers, @unnumbered ', @concerned);
    PREPARE step FROM @step;
    EXECUTE step;
    DEALLOCATE PREPARE step;
    SET @step = NULL;
    IF @shared = 0 AND @unnumbered = 0 THEN
      SET @step = CONCAT('ALTER TABLE `', t, '` MODIFY `', n, '` VARCHAR(100) NOT NULL, DROP PRIMARY KEY, ',
                         'ADD PRIMARY KEY (`', n, '`), ADD UNIQUE KEY IF NOT EXISTS `', t, '_', k, '` (`', k, '`), ',
                         'DROP INDEX IF EXISTS `', t, '_', n, '`');
    ELSEIF @shared = 0 THEN
      SET @step = CONCAT('CREATE UNIQUE INDEX IF NOT EXISTS `', t, '_', n, '` ON `', t, '` (`', n, '`)');
    END IF;
    IF @step IS NOT NULL THEN
      PREPARE step FROM @step;
      EXECUTE step;
      DEALLOCATE PREPARE step;
    END IF;
    IF @shared > 0 OR @unnumbered > 0 THEN
      SET @step = CONCAT('SELECT JSON_ARRAYAGG(CONCAT(''  - '', IFNULL(CONCAT(''số '', `', n, '`), ''không có số''), ''',
                         ', ', k, ' '', `', k, '`, ''', ', ', d, ' '', IFNULL(DATE_FORMAT(`', d, '`, ''%d/%m/%Y''), ',
                         '''trống'')) ', @order, ' LIMIT ', @luu_y_most, ') INTO @listed ', @concerned);
      PREPARE step FROM @step;
      EXECUTE step;
      DEALLOCATE PREPARE step;
      SET @luu_y = JSON_ARRAY_APPEND(@luu_y, '$',
        CONCAT('Bảng ', t, ': số phiếu (', n, ') chưa làm được khóa của bảng vì ',
               CONCAT_WS(' và ', IF(@shared > 0, CONCAT(@shared, ' phiếu dùng chung ', @numbers, ' số'), NULL),
                                 IF(@unnumbered > 0, CONCAT(@unnumbered, ' phiếu không có số'), NULL)),
               '. Các phiếu đó:'));
      -- (The server gives the aggregate as binary text: taken as UTF-8 again.)
      SET @luu_y = JSON_MERGE_PRESERVE(@luu_y, CONVERT(@listed USING utf8mb4));
      IF @shared + @unnumbered > @luu_y_most THEN
        SET @luu_y = JSON_ARRAY_APPEND(@luu_y, '$',
          CONCAT('  - … và ', @shared + @unnumbered - @luu_y_most, ' phiếu nữa; xem hết bằng: SELECT `', n, '`, `',
                 k, '`, `', d, '` ', @concerned, ' ', @order, ';'));
      END IF;
      SET @luu_y = JSON_ARRAY_APPEND(@luu_y, '$',
        CONCAT('  Đặt số riêng cho từng phiếu đó bằng: UPDATE ', t, ' SET ', n, ' = ''<số mới>'' WHERE ', k,
               ' = ''<', k, ' của phiếu>'';'));
    END IF;
  END IF;
END //
DELIMITER ;
CALL torvo_upgrade_number_key('PHIEU_BAO_GIA', 'SOPHIEUID', 'PHIEUBAOGIAID', 'NGAY_BAO_GIA');
CALL torvo_upgrade_number_key('PHIEU_SUA_CHUA', 'SOPHIEUID', 'PHIEUSUACHUAID', 'NGAY_GIO_NHAN');
CALL torvo_upgrade_number_key('PHIEU_BAN_VT', 'SOPHIEUID', 'PHIEUBANVTID', 'NGAY_BAO_GIA');
CALL torvo_upgrade_number_key('PHK_NHAP_XUAT', 'SOPHIEUID', 'PHIEUNXID', 'NGAY_PHIEU');
CALL torvo_upgrade_number_key('PHK_DN_DU_TRU', 'SOPHIEUID', 'PHKDNDUTRUID', 'NGAY_LAP');
CALL torvo_upgrade_number_key('PHK_DN_THONG_THUONG', 'SOPHIEUID', 'PHKDNTTID', 'NGAY_LAP');
CALL torvo_upgrade_number_key('PHIEU_DX_CHI_HOA_HONG', 'SO_PHIEU', 'PHIEUDEXUATHHID', 'NGAY_TAO');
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

-- The notes (see above), last of all: every line, then what to do (three
-- lines), printed only when there is a line before them. The run command's
-- database is reached with the values its DIR/env exports (the program's
-- account, which may change rows), the password through the environment.
SET @luu_y = JSON_ARRAY_APPEND(@luu_y, '$',
  CONCAT('Việc cần làm: đặt bằng tay cho mỗi phiếu kể trên một số riêng bằng lệnh UPDATE của bảng nó (phiếu nào ',
         'giữ số cũ là do công ty chọn; phiếu không có số cũng được một số), rồi chạy lại nâng cấp. Khi mọi phiếu ',
         'đã có số riêng, nâng cấp đặt số phiếu làm khóa của bảng. Đến lúc đó chương trình vẫn làm việc như trước, ',
         'mọi dữ liệu được giữ nguyên.'),
  '$',
  CONCAT('- Cơ sở dữ liệu của lệnh chạy chương trình (scripts/run.sh): máy chủ của nó chỉ chạy khi có chương trình ',
         'đang mở. Mở chương trình bằng lệnh chạy (hoặc để chương trình đang mở), rồi ở một cửa sổ lệnh khác, tại ',
         'thư mục mã nguồn (nơi có scripts/run.sh), vào máy chủ bằng: ',
         '(. .run/db/env && MYSQL_PWD="$TORVO_DB_PASS" mariadb --no-defaults --default-character-set=utf8mb4 ',
         '-h "$TORVO_DB_HOST" -P "$TORVO_DB_PORT" -u "$TORVO_DB_USER" "$TORVO_DB_NAME"), ',
         'chạy các lệnh UPDATE ở trên, thoát (exit), rồi chạy lại lệnh chạy chương trình: ',
         'nó chạy lại nâng cấp ở mỗi lần khởi động.'),
  '$',
  CONCAT('- Cơ sở dữ liệu của công ty: chạy các lệnh UPDATE trên máy chủ của công ty, rồi chạy ',
         'mariadb -u ADMIN -p FIRMDB < db/upgrade.sql.'));
SELECT line AS LUU_Y FROM JSON_TABLE(@luu_y, '$[*]' COLUMNS (i FOR ORDINALITY, line TEXT PATH '$')) AS notes
WHERE JSON_LENGTH(@luu_y) > 3 ORDER BY i;
