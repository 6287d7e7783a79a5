
-- Accounts, rights, system parameters and pay periods
-- Demo administrator: admin / admin (the demo's password, hashed by the
-- server's PASSWORD()), member of a group that grants every permission key.
INSERT INTO TAI_KHOAN (USERNAME, PASSWORD, TEN_NV, GIOI_TINH, DIA_CHI_NV, TEL, TEN_CHUC_VU)
VALUES ('admin', PASSWORD('admin'), 'Quản trị hệ thống', 1, 'Hà Nội', '0900000000', 'Quản trị');
-- The seller's representative who signs contracts under a power of attorney
-- (login giamdoc / giamdoc, no rights).
INSERT INTO TAI_KHOAN (USERNAME, PASSWORD, TEN_NV, GIOI_TINH, DIA_CHI_NV, TEL, SO_GIAY_UY_QUYEN, IS_DUOC_UY_QUYEN,
  TEN_CHUC_VU)
VALUES ('giamdoc', PASSWORD('giamdoc'), 'Trần Minh Đức', 1, 'Hà Nội', '0913000111', '01/2024/UQ-TV ngày 02/01/2024', 1,
  'Phó Giám đốc kinh doanh');

INSERT INTO NHOM_QUYEN (NHOMQUYENID, MO_TA, COQUYEN) VALUES (1, 'Quản trị', '{
    "capSo": true,
    "traSo": true,
    "taoHD": true,
    "xemChiTietNV": true,
    "thayDoiTKNH": true,
    "quyDinhLuong": true,
    "taiKhoanNganHang": true,
    "taoHDThuViec": true,
    "xemSinhNhat": true,
    "HDGanHetHan": true,
    "tamUng": true,
    "timvaxem": true,
    "xemFormNV": true,
    "quiDinhHeSo": true,
    "phanQuyen": true,
    "taoTK": true,
    "thaiDoiTK": true,
    "xemTinhLuong": true,
    "suangayphep": true,
    "xemnpconlai": true,
    "qlHD": true,
    "qlThuViec": true,
    "qlChucVu": true,
    "qlBaoHiem": true,
    "qlTuyenNV": true,
    "qlQuyetDinh": true,
    "qlNghiLuu": true,
    "qlTamUng": true,
    "Quyen": true,
    "qlthuong": true,
    "SSQL": true,
    "chinhmaubc": true,
    "adkd": true,
    "nvChiTiet": true,
    "chamCong": {
        "PB00001": "Phòng Hành chính - Nhân sự",
        "PB00002": "Phòng Kinh doanh",
        "PB00003": "Xưởng dịch vụ"
    },
    "tinhLuong": {},
    "danhSach": {
        "PB00001": "Phòng Hành chính - Nhân sự",
        "PB00002": "Phòng Kinh doanh",
        "PB00003": "Xưởng dịch vụ"
    }
}');

INSERT INTO THUOC_NHOM (NHOMQUYENID, USERNAME) VALUES (1, 'admin');

-- A workshop clerk (login dichvu / dichvu) whose group lacks the administration
-- key "adkd": the service desk gives him his documents and registers only.
INSERT INTO TAI_KHOAN (USERNAME, PASSWORD, TEN_NV, GIOI_TINH, DIA_CHI_NV, TEL, TEN_CHUC_VU)
VALUES ('dichvu', PASSWORD('dichvu'), 'Phạm Văn Dũng', 1, 'Hà Nội', '0912345678', 'Cố vấn dịch vụ');
INSERT INTO NHOM_QUYEN (NHOMQUYENID, MO_TA, COQUYEN) VALUES (2, 'Nhân viên dịch vụ', '{
    "adkd": false,
    "timvaxem": true,
    "chamCong": {},
    "tinhLuong": {},
    "danhSach": {}
}');
INSERT INTO THUOC_NHOM (NHOMQUYENID, USERNAME) VALUES (2, 'dichvu');

INSERT INTO THAM_SO (PHAN_TRAM_BH, PHAN_TRAM_BH_CONG_TY, TIEN_TRUC_CHU_NHAT, TIEN_TRUC_LE, TIEN_TRUC_NGAY_THUONG,
  HE_SO_GIAM_TRU_GC, PHAN_TRAM_TNCN_PHAI_DONG, SO_TIEN_BAT_DAU_DONG_TNCN,
  MOC0, MOC0HS, MOC0ST, MOC1, MOC1HS, MOC1ST, MOC2, MOC2HS, MOC2ST, MOC3, MOC3HS, MOC3ST,
  MOC4, MOC4HS, MOC4ST, MOC5, MOC5HS, MOC5ST, MOC6, MOC6HS, MOC6ST,
  TONG_BH_CTY, TONG_BH_LD, VAT,
  BG_NOI_DUNG_THANH_TOAN_TM, BG_NOI_DUNG_THANH_TOAN_NH, KDND_THANH_TOAN_TM,
  CONTRACT_LAW_HEADER, CONTRACT_NOTE, CONTRACT_RULES, KDND_THANH_TOAN_NH,
  CTY_SO_TK, CTY_TEN_CUA_NH, CTY_DIA_CHI, CTY_MST, CTY_NAME, CTY_TEL,
  DV_DON_GIA_CONG_KTV_DS, DV_DON_GIA_CONG_KTV_TQ, DV_MIN_DT_CHO_PHEP_CHI_HH, DV_MIN_CHI_HH,
  DV_DON_GIA_CONG_TINH_KHACH, DV_DON_GIA_QZT, DV_TYLE_HH_TREN_CLD, DV_TYLE_HH_TREN_VT,
  DV_THUE_TNCN, DV_THUE_TNCN_CO_MST, DV_MUC_GIAM_TOI_DA, DV_GHI_CHU_BAO_GIA, DV_GHI_CHU_QUYET_TOAN,
  DV_MUC_HH_TINH_TNCN, DV_TI_LE_TINH_HH_TRUOC_THUE, KD_PTTT_NGAN_HANG, KD_PTTT_TIEN_MAT, FAX)
VALUES (10.5, 21.5, 200000, 300000, 150000,
  4400000, 100, 11000000,
  0, 5, 0, 5000000, 10, 250000, 10000000, 15, 750000, 18000000, 20, 1650000,
  32000000, 25, 3250000, 52000000, 30, 5850000, 80000000, 35, 9850000,
  21.5, 10.5, 10,
  'Thanh toán bằng tiền mặt tại văn phòng công ty.',
  'Thanh toán bằng chuyển khoản vào tài khoản của công ty.',
  'Bên B thanh toán cho Bên A bằng tiền mặt làm ba đợt: đợt 1 đặt cọc %1 đồng (bằng chữ: %2) khi ký hợp đồng; đợt 2 %3 đồng (bằng chữ: %4) trước khi giao xe; đợt 3 %5 đồng (bằng chữ: %6) khi nhận xe.',
  'Căn cứ Bộ luật Dân sự số 91/2015/QH13 ngày 24/11/2015; Căn cứ Luật Thương mại số 36/2005/QH11 ngày 14/06/2005; Căn cứ nhu cầu và khả năng của hai bên.',
  'Hợp đồng được lập thành 04 bản, mỗi bên giữ 02 bản có giá trị pháp lý như nhau.',
  'Hai bên cam kết thực hiện đúng các điều khoản của hợp đồng. Mọi tranh chấp được giải quyết bằng thương lượng; nếu không thành, đưa ra Tòa án có thẩm quyền.',
  'Bên B thanh toán cho Bên A bằng chuyển khoản làm ba đợt: đợt 1 đặt cọc %1 đồng (bằng chữ: %2) khi ký hợp đồng; đợt 2 %3 đồng (bằng chữ: %4) trước khi giao xe; đợt 3 %5 đồng (bằng chữ: %6) khi nhận xe.',
  '0011000123456', 'Ngân hàng TMCP Ngoại thương Việt Nam - Chi nhánh Hà Nội',
  'Số 1 Đường Giải Phóng, Hoàng Mai, Hà Nội', '0101234567', 'Công ty TNHH Ô tô Torvo', '024 3868 0000',
  50000, 45000, 5000000, 1000000,
  250000, 300000, 0, 0,
  10, 5, 2.5, 'Báo giá có hiệu lực trong 15 ngày.', 'Quý khách vui lòng kiểm tra xe trước khi nhận.',
  0, 3, 'Thời gian giao xe: %1 (thanh toán qua ngân hàng).',
  'Thời gian giao xe: %1 (thanh toán bằng tiền mặt).', '024 3868 0001');

INSERT INTO KY (KYID, NAM, THANG, DIEN_GIAI) VALUES
(1, 2025, 1, 'Kỳ lương tháng 1/2025'),
(2, 2025, 2, 'Kỳ lương tháng 2/2025'),
(3, 2025, 3, 'Kỳ lương tháng 3/2025'),
(4, 2025, 4, 'Kỳ lương tháng 4/2025'),
(5, 2025, 5, 'Kỳ lương tháng 5/2025'),
(6, 2025, 6, 'Kỳ lương tháng 6/2025'),
(7, 2025, 7, 'Kỳ lương tháng 7/2025'),
(8, 2025, 8, 'Kỳ lương tháng 8/2025'),
(9, 2025, 9, 'Kỳ lương tháng 9/2025'),
(10, 2025, 10, 'Kỳ lương tháng 10/2025'),
(11, 2025, 11, 'Kỳ lương tháng 11/2025'),
(12, 2025, 12, 'Kỳ lương tháng 12/2025'),
(13, 2026, 1, 'Kỳ lương tháng 1/2026'),
(14, 2026, 2, 'Kỳ lương tháng 2/2026'),
(15, 2026, 3, 'Kỳ lương tháng 3/2026'),
(16, 2026, 4, 'Kỳ lương tháng 4/2026'),
(17, 2026, 5, 'Kỳ lương tháng 5/2026'),
(18, 2026, 6, 'Kỳ lương tháng 6/2026'),
(19, 2026, 7, 'Kỳ lương tháng 7/2026'),
(20, 2026, 8, 'Kỳ lương tháng 8/2026'),
(21, 2026, 9, 'Kỳ lương tháng 9/2026'),
(22, 2026, 10, 'Kỳ lương tháng 10/2026'),
(23, 2026, 11, 'Kỳ lương tháng 11/2026'),
(24, 2026, 12, 'Kỳ lương tháng 12/2026'),
(25, 2027, 1, 'Kỳ lương tháng 1/2027'),
(26, 2027, 2, 'Kỳ lương tháng 2/2027'),
(27, 2027, 3, 'Kỳ lương tháng 3/2027'),
(28, 2027, 4, 'Kỳ lương tháng 4/2027'),
(29, 2027, 5, 'Kỳ lương tháng 5/2027'),
(30, 2027, 6, 'Kỳ lương tháng 6/2027'),
(31, 2027, 7, 'Kỳ lương tháng 7/2027'),
(32, 2027, 8, 'Kỳ lương tháng 8/2027'),
(33, 2027, 9, 'Kỳ lương tháng 9/2027'),
(34, 2027, 10, 'Kỳ lương tháng 10/2027'),
(35, 2027, 11, 'Kỳ lương tháng 11/2027'),
(36, 2027, 12, 'Kỳ lương tháng 12/2027');
-- End of: Accounts, rights, system parameters and pay periods

-- Record tables of the sales and service desks
-- Catalogues, a few customers, a truck model with a body template, and the
-- service catalogues.
INSERT INTO `NHOM_KHACH_HANG` (`NHOMKHID`, `TEN`) VALUES
  (1, 'Doanh nghiệp'), (2, 'Cá nhân'), (3, 'Hợp tác xã vận tải');

INSERT INTO `NGUON` (`NGUONID`, `TEN`) VALUES
  (1, 'Khách đến showroom'), (2, 'Giới thiệu'), (3, 'Website'), (4, 'Hội chợ triển lãm');

INSERT INTO `LINH_VUC` (`LINHVUCID`, `TEN`) VALUES
  (1, 'Vận tải hàng hóa'), (2, 'Xây dựng'), (3, 'Nông nghiệp');

INSERT INTO `NGANH_NGHE` (`NGANHID`, `TEN`) VALUES
  (1, 'Logistics'), (2, 'Vật liệu xây dựng'), (3, 'Thực phẩm');

INSERT INTO `MUC_DICH_SU_DUNG` (`MUCDICHSUDUNGID`, `TEN`) VALUES
  (1, 'Chở hàng nội thành'), (2, 'Chở hàng liên tỉnh'), (3, 'Chở vật liệu công trình');

INSERT INTO `province` (`provinceid`, `name`, `type`) VALUES
  ('01', 'Hà Nội', 'Thành phố Trung ương'),
  ('31', 'Hải Phòng', 'Thành phố Trung ương'),
  ('79', 'Hồ Chí Minh', 'Thành phố Trung ương'),
  ('48', 'Đà Nẵng', 'Thành phố Trung ương');

INSERT INTO `district` (`districtid`, `name`, `type`, `location`, `provinceid`) VALUES
  ('001', 'Ba Đình', 'Quận', '21 02 08N, 105 49 38E', '01'),
  ('005', 'Cầu Giấy', 'Quận', '21 01 52N, 105 47 20E', '01'),
  ('018', 'Gia Lâm', 'Huyện', '21 01 28N, 105 56 38E', '01'),
  ('303', 'Hồng Bàng', 'Quận', '20 51 41N, 106 40 38E', '31'),
  ('760', 'Quận 1', 'Quận', '10 46 34N, 106 41 45E', '79'),
  ('778', 'Quận 7', 'Quận', '10 44 19N, 106 43 35E', '79'),
  ('490', 'Liên Chiểu', 'Quận', '16 04 33N, 108 09 01E', '48');

INSERT INTO `KHACH_HANG` (`KHID`, `NHOMKHID`, `KHA_KHID`, `NGUONID`, `PROVINCEID`, `DISTRICTID`,
  `USERNAME`, `MUCDICHSUDUNGID`, `NGANHID`, `LINHVUCID`, `NGAY_TIEP_XUC_GAN_NHAT`, `TEN`,
  `TEN_NV_TIEP_XUC`, `TRANG_THAI_BAO_GIA`, `TEN_NGUOI_LIEN_HE`, `DIEN_THOAI`, `DIEN_THOAI_NLH`,
  `FAX`, `MAIL`, `MST`, `MAIL_NLD`, `DIA_CHI`, `DIA_CHI_CHI_TIET`, `IS_DA_DUYET`, `SO_CMND`,
  `NGAY_CAP_CMND`, `NOI_CAP_CMND`) VALUES
  ('KH00001', 1, NULL, 2, '01', '018', 'admin', 2, 1, 1, '2017-05-10',
   'Công ty TNHH Vận tải Hoàng Long', 'Quản trị hệ thống', 1, 'Nguyễn Văn Hùng', '02438271234',
   '0912345678', '02438271235', 'info@hoanglong.vn', '0105678912', 'hung.nv@hoanglong.vn',
   'Số 12 đường Nguyễn Văn Linh', 'Số 12 đường Nguyễn Văn Linh, Gia Lâm, Hà Nội', 1, NULL, NULL, NULL),
  ('KH00002', 2, NULL, 1, '79', '778', 'admin', 1, 3, 3, '2017-06-02',
   'Trần Thị Mai', 'Quản trị hệ thống', 0, 'Trần Thị Mai', '0903123456', '0903123456', NULL,
   'mai.tran@gmail.com', NULL, NULL, '45 Nguyễn Thị Thập', '45 Nguyễn Thị Thập, Quận 7, Hồ Chí Minh',
   0, '079187001234', '2015-03-20', 'Công an TP Hồ Chí Minh'),
  ('KH00003', 3, 'KH00001', 3, '31', '303', 'admin', 3, 2, 2, '2017-04-18',
   'Hợp tác xã Vận tải Thành Công', 'Quản trị hệ thống', 1, 'Phạm Quốc Tuấn', '02253845678',
   '0988777666', NULL, 'htx.thanhcong@gmail.com', '0200456789', NULL, '8 Lạch Tray',
   '8 Lạch Tray, Hồng Bàng, Hải Phòng', 1, NULL, NULL, NULL);

INSERT INTO `NHAN_VIEN_TIEP_XUC` (`USERNAME`, `KHID`) VALUES
  ('admin', 'KH00001'), ('admin', 'KH00002'), ('admin', 'KH00003');

INSERT INTO `NOI_DUNG_TIEP_XUC` (`TIEPXUCID`, `KHID`, `USERNAME`, `NOI_DUNG`, `BAOGIAID`,
  `NGAY_TIEP_XUC`, `THOI_GIAN_TAO`, `TEN_NGUOI_TIEP_XUC`) VALUES
  ('TX00001', 'KH00001', 'admin', 'Khách hỏi giá xe tải 8 tấn thùng mui bạt, cần giao trong tháng 6.',
   NULL, '2017-05-10', '2017-05-10 09:30:00', 'Nguyễn Văn Hùng');

INSERT INTO `LOAI_XE` (`LOAIXEID`, `TEN`) VALUES
  (1, 'Xe tải nhẹ'), (2, 'Xe tải trung'), (3, 'Xe tải nặng');

INSERT INTO `LOAI_THUNG` (`LOAITHUNGID`, `TEN`) VALUES
  (1, 'Thùng lửng'), (2, 'Thùng mui bạt'), (3, 'Thùng kín'), (4, 'Không đóng thùng');
UPDATE `LOAI_THUNG` SET `MAC_DINH` = 1 WHERE `LOAITHUNGID` = 4;

INSERT INTO `MAU_SON` (`MAUSONID`, `TEN`) VALUES
  (1, 'Trắng'), (2, 'Xanh dương'), (3, 'Đỏ');

INSERT INTO `MODEL_XE` (`MODELXEID`, `LOAIXEID`, `GIA_BAN`, `GIA_NHAP`, `MO_TA`,
  `TRONG_LUONG_BAN_THAN`, `KICH_THUOC_LOT_LONG_THUNG`, `TONG_TRONG_TAI`, `THOI_GIAN_BAO_HANH`,
  `SO_KM`, `NAM_SX`, `IS_SU_DUNG`, `SO_CHO_NGOI`, `KIEU_SX`) VALUES
  ('FC9JLSW', 2, 1150000000, 1050000000, 'Xe tải 6 tấn, động cơ diesel 5.1L',
   3350, '6700 x 2350 x 2150', 11000, 36, 100000, 2017, 1, 3, 'lắp ráp'),
  ('FG8JPSL', 3, 1680000000, 1550000000, 'Xe tải 8 tấn thùng dài, động cơ diesel 7.7L',
   5400, '9200 x 2350 x 2200', 16000, 36, 100000, 2017, 1, 3, 'nhập khẩu'),
  ('CYZ52L', 3, 2350000000, 2150000000, 'Xe tải 15 tấn ba chân, động cơ diesel 9.8L',
   8200, '9600 x 2350 x 2400', 24000, 36, 100000, 2017, 1, 2, 'nhập khẩu');

INSERT INTO `XE` (`XEID`, `SO_KHUNG`) VALUES
  ('XE00001', 'RNHFC9JLSHX100123'), ('XE00002', 'RNHFG8JPSHX200456');

INSERT INTO `KHO` (`KHOID`, `TEN`, `VI_TRI`) VALUES
  ('1', 'Kho phụ tùng Gia Lâm', 'Gia Lâm, Hà Nội'), ('2', 'Kho xe Quận 7', 'Quận 7, Hồ Chí Minh');

INSERT INTO `NHA_CUNG_CAP` (`NCCID`, `MST`, `TEN_KH`, `TEN_DN`, `DIA_CHI`, `MAU_SO`, `KY_HIEU`,
  `SO_DIEN_THOAI`, `TEN_NLH`, `DIEN_THOAI_NLH`, `FAX`, `SO_TAI_KHOAN_NGAN_HANG`, `TEN_NGAN_HANG`,
  `EMAIL`, `WEB`, `VIET_TAT`, `DIEN_THOAI`) VALUES
  ('NCC0001', '0100987654', 'Công ty CP Cơ khí Đóng thùng Việt Phát', 'Cơ khí Việt Phát',
   'Km 12 Quốc lộ 5, Gia Lâm, Hà Nội', '01GTKT3/001', 'VP/17P', '02438765432', 'Lê Minh Đức',
   '0915222333', '02438765433', '0021000123456', 'Vietcombank Hà Nội', 'kinhdoanh@vietphat.vn',
   'vietphat.vn', 'VIETPHAT', '02438765432'),
  ('NCC0002', '0301122334', 'Công ty TNHH Phụ tùng Ô tô Sài Gòn', 'Phụ tùng Sài Gòn',
   '120 Huỳnh Tấn Phát, Quận 7, Hồ Chí Minh', '01GTKT3/002', 'SG/17P', '02837712345', 'Võ Thanh Tâm',
   '0907555444', '02837712346', '1020100012345', 'VietinBank Nam Sài Gòn', 'sales@phutungsg.vn',
   NULL, 'PTSG', '02837712345');

INSERT INTO `DVT` (`DVTID`, `TEN`) VALUES
  ('DVT001', 'Cái'), ('DVT002', 'Bộ'), ('DVT003', 'Lít');

INSERT INTO `PHU_KIEN_OPTION` (`PHUKIENID`, `DVTID`, `TEN`, `GIA_BAN`, `GIA_NHAP`) VALUES
  ('PK0001', 'DVT002', 'Bộ đồ nghề sửa chữa', 1500000, 1100000),
  ('PK0002', 'DVT001', 'Camera lùi', 3500000, 2600000),
  ('PK0003', 'DVT001', 'Thiết bị giám sát hành trình', 4200000, 3300000);

INSERT INTO `PHU_KIEN_OPTION_KHUYEN_MAI` (`PKOKHUYENMAIID`, `TEN`, `NGAY_TAO`, `IS_DANG_DUNG`,
  `NHA_MAY_QUY_DINH`, `IS_TINH_TIEN`, `IS_CHI_PHI_LIEN_QUAN`) VALUES
  ('1', 'Tặng kèm theo xe', '2017-01-01', 1, 1, 0, 0),
  ('2', 'Bán kèm', '2017-01-01', 1, 0, 1, 0),
  ('3', 'Chi phí liên quan', '2017-01-01', 1, 0, 1, 1);

INSERT INTO `DANH_MUC_NGAN_HANG` (`DANHMUCNGANHANGID`, `TEN_NGAN_HANG`, `DIA_CHI`) VALUES
  ('1', 'Ngân hàng TMCP Ngoại thương Việt Nam', '198 Trần Quang Khải, Hoàn Kiếm, Hà Nội'),
  ('2', 'Ngân hàng TMCP Công thương Việt Nam', '108 Trần Hưng Đạo, Hoàn Kiếm, Hà Nội');

INSERT INTO `DANH_MUC_NGUON_NGAN_HANG` (`NGUONNGANHANGID`, `TEN_NGUON`, `NGAY_TAO`) VALUES
  ('1', 'Khách tự vay', '2017-01-05 08:00:00'), ('2', 'Ngân hàng liên kết giới thiệu', '2017-01-05 08:00:00');

INSERT INTO `BANG_CHI_PHI_TRONG_HD` (`BANGCHIPHITRONGHDID`, `TEN_CHI_PHI`, `TI_LE`, `DON_GIA`) VALUES
  ('1', 'Phí trước bạ', 2, 0), ('2', 'Phí đăng ký biển số', 0, 500000), ('3', 'Bảo hiểm vật chất', 1.5, 0);

INSERT INTO `QUY_CACH` (`QUYCACHID`, `TEN`, `GIA_CONG_THEM`) VALUES
  ('QC001', 'Thép CT3 dày 2 ly', 0), ('QC002', 'Inox 304 dày 1.5 ly', 4500000),
  ('QC003', 'Bạt nhựa PVC Hàn Quốc', 0), ('QC004', 'Sàn gỗ lim 30 ly', 2800000);

INSERT INTO `CHI_TIET_THUNG` (`CHITIETTHUNGID`, `QUYCACHID`, `TEN`, `QUY_CACH`) VALUES
  ('CT001', 'QC001', 'Sàn thùng', 'Thép CT3 dày 2 ly'),
  ('CT002', 'QC001', 'Vách thùng', 'Thép CT3 dày 2 ly'),
  ('CT003', 'QC003', 'Mui bạt', 'Bạt nhựa PVC Hàn Quốc');

INSERT INTO `MAU_DONG_THUNG` (`DONGTHUNGID`, `NCCID`, `LOAITHUNGID`, `MO_TA`, `TRONG_LUONG_THUNG`,
  `GIA_NHAP`, `GIA_BAN`, `TAI_TRONG_HH_DU_KIEN`, `TONG_TRONG_TAI`, `KICH_THUOC_LOT_LONG_THUNG`,
  `KICH_THUOC_PHU_BI`, `SO_NGUOI_NGOI`, `MODELXEID`, `IS_SU_DUNG`, `MAC_DINH`) VALUES
  ('MDT0001', 'NCC0001', 2, 'Thùng mui bạt 5 bửng, sàn thép', 1350, 52000000, 60000000, 6300, 11000,
   '6700 x 2350 x 2150', '8600 x 2500 x 3400', 3, 'FC9JLSW', 1, 0),
  ('MDT0002', NULL, 4, 'Xe chassis, không đóng thùng', 0, 0, 0, 7650, 11000,
   NULL, NULL, 3, 'FC9JLSW', 1, 1);

INSERT INTO `MAU_DONG_THUNG_CHI_TIET` (`ID`, `DONGTHUNGID`, `CHITIETTHUNGID`, `QUYCACHID`, `TEN`,
  `GIA_NHAP`, `GIA_BAN`) VALUES
  (1, 'MDT0001', 'CT001', 'QC001', 'Thép CT3 dày 2 ly', 12000000, 14000000),
  (2, 'MDT0001', 'CT002', 'QC001', 'Thép CT3 dày 2 ly', 18000000, 21000000),
  (3, 'MDT0001', 'CT003', 'QC003', 'Bạt nhựa PVC Hàn Quốc', 6000000, 7000000);

INSERT INTO `CHI_TIET_QUY_CACH_THUNG` (`CHITIETTHUNGID`, `QUYCACHID`) VALUES
  ('CT001', 'QC001'), ('CT001', 'QC002'), ('CT001', 'QC004'),
  ('CT002', 'QC001'), ('CT002', 'QC002'), ('CT003', 'QC003');

INSERT INTO `HOA_HONG_CHO_MOI_GIOI` (`HOAHONGCHOMOIGIOIID`, `TEN`, `DIA_CHI`, `TEL`, `SO_CMND`,
  `NOI_CAP`, `NGAY_CAP`) VALUES
  ('MG0001', 'Đỗ Văn Thành', '23 Phố Huế, Hai Bà Trưng, Hà Nội', '0936111222', '001082004567',
   'Cục Cảnh sát QLHC về TTXH', '2016-08-15');

INSERT INTO `DM_NOI_MUA_XE` (`NOIMUAXEID`, `NOI_MUA`, `TRANG_THAI`) VALUES
  ('6f1c2a52-2f7e-4b8c-9d31-0a1b2c3d4e01', 'Mua tại công ty', 1),
  ('6f1c2a52-2f7e-4b8c-9d31-0a1b2c3d4e02', 'Đại lý khác', 1);

INSERT INTO `DV_MODEL_XE` (`MODELXEID`, `MO_TA`) VALUES
  ('FC9JLSW', 'Xe tải 6 tấn'), ('FG8JPSL', 'Xe tải 8 tấn thùng dài'), ('XZU650L', 'Xe tải nhẹ 1.9 tấn');

INSERT INTO `XE_SUA_CHUA` (`BIEN_SO`, `MODELXEID`, `NGUOI_LIEN_HE`, `CHUCVU_NGUOILIENHE`,
  `DT_NGUOILIENHE`, `NOI_MUA_XE`, `SO_KHUNG`, `SO_MAY`, `KHID`, `NGAY_MUA`, `DONG_CO`, `NOIMUAXEID`,
  `NAM_SX`) VALUES
  ('29C-123.45', 'FC9JLSW', 'Nguyễn Văn Hùng', 'Giám đốc', '0912345678', 'Mua tại công ty',
   'RNHFC9JLSHX100123', 'J05E-TP12345', 'KH00001', '2016-11-20', 'J05E', '6f1c2a52-2f7e-4b8c-9d31-0a1b2c3d4e01', '2016'),
  ('51D-678.90', 'XZU650L', NULL, NULL, NULL, 'Đại lý khác', 'RNHXZU650HX300789', 'N04C-UV54321', NULL,
   '2015-04-02', 'N04C', '6f1c2a52-2f7e-4b8c-9d31-0a1b2c3d4e02', '2015');

INSERT INTO `DC_DANH_MUC_VTPT` (`VTPTID`, `NHOMDMPTID`, `TEN_VTPT`, `GHI_CHU`, `TEN_DVT`, `NGUON_GOC`,
  `TEN_NHOM_DM`, `SL_CAN_DH`, `SL_TON_TT`, `VAT`, `SU_DUNG`, `DANH_DAU`, `DVTID`, `DON_GIA_BAN`,
  `DON_GIA_DL`) VALUES
  ('VT0001', 'NH01', 'Lọc dầu động cơ', NULL, 'Cái', 'Chính hãng', 'Phụ tùng động cơ', 10, 25, 10, 1, 0,
   'DVT001', 450000, 380000),
  ('VT0002', 'NH01', 'Dầu động cơ 15W-40', NULL, 'Lít', 'Chính hãng', 'Dầu nhớt', 50, 120, 10, 1, 0,
   'DVT003', 95000, 80000),
  ('VT0003', 'NH02', 'Sơn phủ màu trắng', 'Dùng cho cabin', 'Lít', 'Nhập khẩu', 'Vật tư sơn', 5, 12, 10, 1, 0,
   'DVT003', 320000, 270000),
  ('VT0004', 'NH01', 'Má phanh trước', NULL, 'Bộ', 'Chính hãng', 'Phụ tùng gầm', 4, 0, 10, 1, 0,
   'DVT002', 1250000, 1100000);

INSERT INTO `DC_NHOM_DANH_MUC` (`NHOMDMPTID`, `MA_NHOM`, `TEN_NHOM`) VALUES
  ('NH01', 'PTDC', 'Phụ tùng, dầu nhớt'),
  ('NH02', 'VTS', 'Vật tư sơn');

-- Stock: two parts in warehouse 1, the paint only in warehouse 2, the brake
-- pads catalogued without any stock row.
INSERT INTO `TON_KHO` (`VTPTID`, `KHOID`, `SL_TON_HT`, `VI_TRI_KHO`, `TONG_TIEN`) VALUES
  ('VT0001', '1', 8, 'Kệ A1', 3040000),
  ('VT0002', '1', 40, 'Kệ B2', 3200000),
  ('VT0003', '2', 6, 'Kho sơn', 1620000);

-- Operation types of stock receipts and issues.
INSERT INTO `DC_NGHIEP_VU` (`NGHIEPVUID`, `TEN_NGHIEP_VU`) VALUES
  ('NV01', 'Nhập mua hàng'),
  ('NV02', 'Xuất sửa chữa'),
  ('NV03', 'Xuất bán phụ tùng'),
  ('NV04', 'Chuyển kho');

INSERT INTO `MA_SC` (`MASCID`, `MA_SC_TEN`, `HE_SO_TINH_GIA_VT`, `THEO_GIA_BAN`, `HE_SO_TINH_GIA_CLD`,
  `MAP_TINH_GIA_CLD`, `TINH_TRANG`, `TEN_DOI_TAC`) VALUES
  ('SC01', 'Sửa chữa khách lẻ', 1, 1, 1, 0, 1, NULL),
  ('BH01', 'Bảo hành nhà máy', 0.8, 0, 0.9, 1, 1, 'Nhà máy lắp ráp'),
  ('QZ01', 'Sửa chữa theo giá QZT', 1.1, 1, 1.05, 2, 1, 'Đối tác QZT');

INSERT INTO `DANH_MUC_CONG_LD` (`CONGLAODONGID`, `DVTID`, `TEN_DVT`, `TEN_CONG_LD`, `SO_LUONG_MAC_DINH`) VALUES
  ('CLD001', 'DVT002', 'Bộ', 'Bảo dưỡng cấp 1', 1),
  ('CLD002', 'DVT001', 'Cái', 'Thay lọc dầu', 1);

INSERT INTO `DINH_MUC_DONG_SON` (`DINHMUCDONGSONID`, `DIEN_GIAI`, `TEN_DVT`, `SO_LUONG_MAC_DINH`, `TRANG_THAI`) VALUES
  ('DS001', 'Sơn cửa cabin', 'Cái', 1, 1),
  ('DS002', 'Gò cản trước', 'Cái', 1, 1);

INSERT INTO `TO_SUA_CHUA` (`TOSUACHUAID`, `TEN_TO`, `TINH_TRANG`, `IS_TQ`, `IS_DONG_SON`) VALUES
  ('TO01', 'Tổ máy gầm', 1, 1, 0), ('TO02', 'Tổ đồng sơn', 1, 0, 1),
  ('TO03', 'Tổ rửa xe', 1, 0, 0);

INSERT INTO `LOAI_CONG_VIEC` (`LOAICONGVIECID`, `TEN_LOAI`, `TINH_TRANG`, `SL_MAC_DINH`, `TEN_DVT`) VALUES
  ('LCV01', 'Bảo dưỡng định kỳ', 1, 1, 'Lần'), ('LCV02', 'Sửa chữa chung', 1, 1, 'Lần');
-- Completed service orders: without invoice (HDID NULL), with an empty
-- invoice number and invoiced.
INSERT INTO `PHIEU_SUA_CHUA` (`PHIEUSUACHUAID`, `SOPHIEUID`, `USERNAME`, `KHID`, `BIEN_SO`, `TEN_KH`,
  `TEN_LOAI_CV`, `LOAICONGVIECID`, `TONG_TIEN`, `NGAY_GIO_NHAN`, `NGAY_GIO_GIAO`, `HOAN_TAT`,
  `NGAY_HOAN_TAT`, `HDID`) VALUES
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a01', 'SC17060001', 'admin', 'KH00001', '29C-123.45',
   'Công ty TNHH Vận tải Hoàng Long', 'Bảo dưỡng định kỳ', 'LCV01', 198000, '2017-06-05 08:00:00',
   '2017-06-05 16:30:00', 1, '2017-06-05', NULL),
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a02', 'SC17060002', 'admin', NULL, '51D-678.90', 'Khách lẻ',
   'Sửa chữa chung', 'LCV02', 99000, '2017-06-12 09:15:00', '2017-06-12 15:00:00', 1, '2017-06-12', ''),
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a03', 'SC17060003', 'admin', 'KH00001', '29C-123.45',
   'Công ty TNHH Vận tải Hoàng Long', 'Sửa chữa chung', 'LCV02', 396000, '2017-06-20 07:45:00',
   '2017-06-21 17:00:00', 1, '2017-06-21', '0001234');

-- What the completed orders print: the customer's particulars as the order
-- took them, the adviser, the odometer and the request, and the lines that
-- make up each total, priced as the order's labour lines price them (repair
-- code SC01 charges the engine team's rate, 45,000 a labour unit, which is
-- also the line's cost; system VAT 10 %).
UPDATE `PHIEU_SUA_CHUA` SET `DIA_CHI_KH` = 'Số 12 đường Nguyễn Văn Linh, Gia Lâm, Hà Nội',
  `DIEN_THOAI_KH` = '02438271234', `MST_KH` = '0105678912', `TEN_NLH` = 'Nguyễn Văn Hùng',
  `DIEN_THOAI_NLH` = '0912345678', `TEN_CVDV` = 'Quản trị hệ thống', `DIEN_THOAI_CVDV` = '0243 999 8888'
WHERE `PHIEUSUACHUAID` IN ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a01', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a03');
UPDATE `PHIEU_SUA_CHUA` SET `SO_KM_CU` = 75000, `SO_KM_MOI` = 80120, `NGAY_HEN` = '2017-06-05',
  `YEU_CAU_KH` = 'Bảo dưỡng 80.000 km'
WHERE `PHIEUSUACHUAID` = '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a01';
UPDATE `PHIEU_SUA_CHUA` SET `DIEN_THOAI_KH` = '0988123456',
  `TEN_NLH` = 'Đỗ Văn Sơn', `DIEN_THOAI_NLH` = '0988123456', `TEN_CVDV` = 'Quản trị hệ thống',
  `DIEN_THOAI_CVDV` = '0243 999 8888', `SO_KM_CU` = 110500, `SO_KM_MOI` = 112300, `NGAY_HEN` = '2017-06-12',
  `YEU_CAU_KH` = 'Kiểm tra tiếng kêu gầm xe'
WHERE `PHIEUSUACHUAID` = '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a02';
UPDATE `PHIEU_SUA_CHUA` SET `SO_KM_CU` = 80120, `SO_KM_MOI` = 84010, `NGAY_HEN` = '2017-06-21',
  `YEU_CAU_KH` = 'Sửa hệ thống phanh, thay má phanh'
WHERE `PHIEUSUACHUAID` = '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a03';
INSERT INTO `PHIEU_SUA_CHUA_CONG_LD` (`PHIEUSUACHUAID`, `PHIEUSUACHUACONGLDID`, `MASCID`, `CONGLAODONGID`,
  `TEN_CONG_LD`, `TEN_DVT`, `DON_GIA`, `SO_LUONG`, `VAT`, `TOSUACHUAID`, `GIAM`, `THANH_TIEN`, `TIEN_GIAM`,
  `TEN_KTV`, `GIA_VON`, `TIEN_DOI_TAC`) VALUES
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a01', '5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6c01', 'SC01', 'CLD001',
   'Bảo dưỡng cấp 1 (trọn gói 80.000 km)', 'Bộ', 45000, 4, 10, 'TO01', 0, 198000, 0, 'Lê Văn Tâm', 180000, 0),
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a02', '5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6c02', 'SC01', 'CLD002',
   'Kiểm tra, siết lại gầm xe', 'Cái', 45000, 2, 10, 'TO01', 0, 99000, 0, 'Lê Văn Tâm', 90000, 0),
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a03', '5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6c03', 'SC01', 'CLD001',
   'Sửa hệ thống phanh, thay má phanh', 'Bộ', 45000, 8, 10, 'TO01', 0, 396000, 0, 'Lê Văn Tâm', 360000, 0);

-- Repair orders in progress for the two demo vehicles, with lines on several
-- tabs priced as the order's line models price them (system VAT 10 %); the
-- first leaves the engine oil on the customer's credit and has its oil filter
-- provisionally issued, waiting for the stock issue.
INSERT INTO `PHIEU_SUA_CHUA` (`PHIEUSUACHUAID`, `SOPHIEUID`, `USERNAME`, `KHID`, `BIEN_SO`, `LOAICONGVIECID`,
  `TEN_CVDV`, `DIEN_THOAI_CVDV`, `TEN_KH`, `DIA_CHI_KH`, `DIEN_THOAI_KH`, `TEN_NLH`, `DIEN_THOAI_NLH`,
  `EMAIL_KH`, `SO_KM_CU`, `SO_KM_MOI`, `TONG_TIEN`, `LOI_NHUAN`, `HOA_HONG_CO_THE`, `HOA_HONG_THUC_CHI`,
  `CO_CHI_HH`, `DA_CHI_HH`, `YEU_CAU_KH`, `NGAY_HEN`, `NGAY_GIO_NHAN`, `NGAY_GIO_GIAO`, `GHI_CHU_QUYET_TOAN`,
  `HOAN_TAT`, `DA_XUAT_KHO`, `TINH_TRANG`, `IS_BAO_GIA_BAN`) VALUES
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11', 'SC17070001', 'admin', 'KH00001', '29C-123.45', 'LCV01',
   'Quản trị hệ thống', '0243 999 8888', 'Công ty TNHH Vận tải Hoàng Long',
   'Số 12 đường Nguyễn Văn Linh, Gia Lâm, Hà Nội', '02438271234', 'Nguyễn Văn Hùng', '0912345678',
   'hung.nv@hoanglong.vn', 85000, 90150, 1650000, 260000, 0, 0, FALSE, FALSE,
   'Bảo dưỡng 90.000 km, gò lại cản trước', '2017-07-04', '2017-07-03 08:30:00', '2017-07-04 16:00:00',
   'Khách hàng đã kiểm tra và nhận xe.', FALSE, FALSE, TRUE, FALSE),
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a12', 'SC17070002', 'admin', NULL, '51D-678.90', 'LCV02',
   'Quản trị hệ thống', '0243 999 8888', 'Khách lẻ', NULL, NULL, NULL, NULL,
   NULL, 120400, 121000, 935000, 95000, 0, 0, FALSE, FALSE,
   'Sơn lại cửa cabin bên phụ, thay lọc dầu', '2017-07-11', '2017-07-10 09:00:00', '2017-07-11 17:00:00',
   'Khách hàng đã kiểm tra và nhận xe.', FALSE, FALSE, TRUE, FALSE);

-- The customer's tax code on the first; the walk-in customer's telephone and
-- name on the second.
UPDATE `PHIEU_SUA_CHUA` SET `MST_KH` = '0105678912' WHERE `PHIEUSUACHUAID` = '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11';
UPDATE `PHIEU_SUA_CHUA` SET `DIEN_THOAI_KH` = '0988123456', `TEN_NLH` = 'Đỗ Văn Sơn', `DIEN_THOAI_NLH` = '0988123456'
WHERE `PHIEUSUACHUAID` = '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a12';

INSERT INTO `PHIEU_SUA_CHUA_VTPT_GC` (`PHIEUSUACHUAVTPTGCID`, `PHIEUSUACHUAID`, `MASCID`, `VTPTID`, `TEN_VTPT`,
  `TEN_DVT`, `SL_YEU_CAU`, `VI_TRI_KHO`, `IS_TAM_XUAT`, `IS_NO_KHACH`, `SL_TON`, `DON_GIA`, `VAT`, `GIAM_GIA`,
  `THANH_TIEN`, `TIEN_GIAM`, `GIA_VON`, `IS_KHOA`, `IS_VT_PHU_TUNG`, `TIEN_DOI_TAC`) VALUES
  ('5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6b11', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11', 'SC01', 'VT0001',
   'Lọc dầu động cơ', 'Cái', 1, 'Kệ A1', TRUE, FALSE, 8, 450000, 10, 0, 495000, 0, 380000, FALSE, TRUE, 0),
  ('5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6b12', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11', 'SC01', 'VT0002',
   'Dầu động cơ 15W-40', 'Lít', 6, 'Kệ B2', FALSE, TRUE, 40, 95000, 10, 0, 627000, 0, 480000, FALSE, TRUE, 0),
  ('5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6b13', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a12', 'SC01', 'VT0001',
   'Lọc dầu động cơ', 'Cái', 1, 'Kệ A1', FALSE, FALSE, 8, 450000, 10, 0, 495000, 0, 380000, FALSE, TRUE, 0);

INSERT INTO `PHIEU_SUA_CHUA_CONG_LD` (`PHIEUSUACHUAID`, `PHIEUSUACHUACONGLDID`, `MASCID`, `CONGLAODONGID`,
  `TEN_CONG_LD`, `TEN_DVT`, `DON_GIA`, `SO_LUONG`, `VAT`, `TOSUACHUAID`, `GIAM`, `THANH_TIEN`, `TIEN_GIAM`,
  `TEN_KTV`, `GIA_VON`, `TIEN_DOI_TAC`) VALUES
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11', '5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6b21', 'SC01', 'CLD001',
   'Bảo dưỡng cấp 1', 'Bộ', 45000, 4, 10, 'TO01', 0, 198000, 0, 'Lê Văn Tâm', 180000, 0);

INSERT INTO `PHIEU_SUA_CHUA_CLD_DONG_SON` (`PHIEUSUACHUACLDDONGSONID`, `PHIEUSUACHUAID`, `MASCID`, `TOSUACHUAID`,
  `DINHMUCDONGSONID`, `DIEN_GIAI`, `TEN_DVT`, `SO_LUONG`, `SO_CONG`, `DON_GIA`, `VAT`, `GIAM`, `THANH_TIEN`,
  `GIA_VON`, `TIEN_GIAM`, `TIEN_DOI_TAC`, `IS_DONG`) VALUES
  ('5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6b31', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11', 'SC01', 'TO02', 'DS002',
   'Gò cản trước', 'Cái', 1, 2, 300000, 10, 0, 330000, 200000, 0, 0, TRUE),
  ('5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6b32', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a12', 'SC01', 'TO02', 'DS001',
   'Sơn cửa cabin', 'Cái', 1, 2, 400000, 10, 0, 440000, 240000, 0, 0, FALSE);

INSERT INTO `PHIEU_SUA_CHUA_VT_DS` (`PHIEUSUACHUAVTDSID`, `PHIEUSUACHUAID`, `DVTID`, `VTPTID`, `TEN_VTPT`,
  `TEN_DVT`, `SO_LUONG`, `VI_TRI_KHO`, `IS_TAM_XUAT`, `IS_NO_KHACH`, `SL_TON`, `DON_GIA`, `VAT`, `THANH_TIEN`,
  `GIA_VON`, `IS_VT_DONG`, `GIAM_GIA`) VALUES
  ('5c1f7d2b-9e30-4b72-8c8f-2d3e4f5a6b41', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a12', 'DVT003', 'VT0003',
   'Sơn phủ màu trắng', 'Lít', 0.5, 'Kho sơn', FALSE, FALSE, 6, 320000, 10, 176000, 135000, FALSE, 0);

INSERT INTO `PHIEU_BAN_VT` (`PHIEUBANVTID`, `SOPHIEUID`, `USERNAME`, `KHID`, `BIEN_SO`, `TEN_KH`,
  `TEN_LOAI_CV`, `TONG_TIEN`, `NGAY_BAO_GIA`, `HOAN_TAT`, `NGAY_HOAN_TAT`, `HDID`) VALUES
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b01', 'PB17060001', 'admin', 'KH00002', NULL, 'Trần Thị Mai',
   'Bán phụ tùng', 495000, '2017-06-08', 1, '2017-06-08', NULL),
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b02', 'PB17060002', 'admin', 'KH00001', '29C-123.45',
   'Công ty TNHH Vận tải Hoàng Long', 'Bán phụ tùng', 1045000, '2017-06-15', 1, '2017-06-15', ''),
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b03', 'PB17060003', 'admin', 'KH00003', NULL,
   'Hợp tác xã Vận tải Thành Công', 'Bán phụ tùng', 2750000, '2017-06-22', 1, '2017-06-22', '0001240');

-- What the completed parts sales print: the buyer's particulars and the
-- adviser.
UPDATE `PHIEU_BAN_VT` SET `DIA_CHI_KH` = '45 Nguyễn Thị Thập, Quận 7, Hồ Chí Minh', `DIEN_THOAI_KH` = '0903123456',
  `TEN_NLH` = 'Trần Thị Mai', `DIEN_THOAI_NLH` = '0903123456', `TEN_CVDV` = 'Quản trị hệ thống',
  `DIEN_THOAI_CVDV` = '0243 999 8888', `YEU_CAU_KH` = 'Mua lọc dầu thay thế'
WHERE `PHIEUBANVTID` = '7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b01';
UPDATE `PHIEU_BAN_VT` SET `DIA_CHI_KH` = 'Số 12 đường Nguyễn Văn Linh, Gia Lâm, Hà Nội',
  `DIEN_THOAI_KH` = '02438271234', `MST_KH` = '0105678912', `TEN_NLH` = 'Nguyễn Văn Hùng',
  `DIEN_THOAI_NLH` = '0912345678', `TEN_CVDV` = 'Quản trị hệ thống', `DIEN_THOAI_CVDV` = '0243 999 8888',
  `YEU_CAU_KH` = 'Mua dầu động cơ cho đội xe'
WHERE `PHIEUBANVTID` = '7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b02';
UPDATE `PHIEU_BAN_VT` SET `DIA_CHI_KH` = '8 Lạch Tray, Hồng Bàng, Hải Phòng', `DIEN_THOAI_KH` = '02253845678',
  `MST_KH` = '0200456789', `TEN_NLH` = 'Phạm Quốc Tuấn', `DIEN_THOAI_NLH` = '0988777666',
  `TEN_CVDV` = 'Quản trị hệ thống', `DIEN_THOAI_CVDV` = '0243 999 8888', `YEU_CAU_KH` = 'Mua lọc dầu và sơn dặm'
WHERE `PHIEUBANVTID` = '7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b03';

-- Lines of the first two parts sales, priced as the parts-sale lines price
-- them (sale price, system VAT 10 %, no discount; cost the dealer price).
INSERT INTO `PHIEU_BAN_VT_CHI_TIET` (`PHIEUBANVTID`, `VTPTID`, `TEN_VTPT`, `TEN_DVT`, `SL_YEU_CAU`,
  `IS_TAM_XUAT`, `DON_GIA`, `VAT`, `GIAM_GIA`, `THANH_TIEN`, `TIEN_GIAM`, `GIA_VON`, `IS_NO_KHACH`,
  `IS_VT_PHU_TUNG`) VALUES
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b01', 'VT0001', 'Lọc dầu động cơ', 'Cái', 1, FALSE, 450000, 10, 0,
   495000, 0, 380000, FALSE, TRUE),
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b02', 'VT0002', 'Dầu động cơ 15W-40', 'Lít', 10, FALSE, 95000, 10, 0,
   1045000, 0, 800000, FALSE, TRUE);
-- The third completed sale: two filters and five litres of white paint.
INSERT INTO `PHIEU_BAN_VT_CHI_TIET` (`PHIEUBANVTID`, `VTPTID`, `TEN_VTPT`, `TEN_DVT`, `SL_YEU_CAU`,
  `IS_TAM_XUAT`, `DON_GIA`, `VAT`, `GIAM_GIA`, `THANH_TIEN`, `TIEN_GIAM`, `GIA_VON`, `IS_NO_KHACH`,
  `IS_VT_PHU_TUNG`) VALUES
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b03', 'VT0001', 'Lọc dầu động cơ', 'Cái', 2, FALSE, 450000, 10, 0,
   990000, 0, 760000, FALSE, TRUE),
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b03', 'VT0003', 'Sơn phủ màu trắng', 'Lít', 5, FALSE, 320000, 10, 0,
   1760000, 0, 675000, FALSE, TRUE);

-- An open parts sale waiting for its stock issue: the oil filter
-- provisionally issued, the engine oil not yet.
INSERT INTO `PHIEU_BAN_VT` (`PHIEUBANVTID`, `SOPHIEUID`, `USERNAME`, `KHID`, `BIEN_SO`, `TEN_KH`, `DIA_CHI_KH`,
  `DIEN_THOAI_KH`, `TEN_CVDV`, `DIEN_THOAI_CVDV`, `TEN_LOAI_CV`, `TONG_TIEN`, `LOI_NHUAN`, `HOA_HONG_CO_THE`,
  `HOA_HONG_THUC_CHI`, `CO_CHI_HH`, `DA_CHI_HH`, `HOAN_TAT`, `DA_XUAT_KHO`, `TINH_TRANG`, `IS_BAO_GIA_BAN`) VALUES
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b11', 'PB17070001', 'admin', 'KH00002', NULL, 'Trần Thị Mai',
   'Số 5 Lê Lợi, Hải Phòng', '0903123456', 'Quản trị hệ thống', '0243 999 8888', 'Bán phụ tùng', 1122000,
   130000, 0, 0, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE);
UPDATE `PHIEU_BAN_VT` SET `TEN_NLH` = 'Trần Thị Mai', `DIEN_THOAI_NLH` = '0903123456',
  `YEU_CAU_KH` = 'Mua lọc dầu và dầu động cơ' WHERE `PHIEUBANVTID` = '7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b11';

INSERT INTO `PHIEU_BAN_VT_CHI_TIET` (`PHIEUBANVTID`, `VTPTID`, `TEN_VTPT`, `TEN_DVT`, `SL_YEU_CAU`,
  `IS_TAM_XUAT`, `NGAY_TAM_XUAT`, `DON_GIA`, `VAT`, `GIAM_GIA`, `THANH_TIEN`, `TIEN_GIAM`, `GIA_VON`, `IS_NO_KHACH`,
  `IS_VT_PHU_TUNG`) VALUES
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b11', 'VT0001', 'Lọc dầu động cơ', 'Cái', 1, TRUE, '2017-07-12', 450000, 10,
   0, 495000, 0, 380000, FALSE, TRUE),
  ('7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b11', 'VT0002', 'Dầu động cơ 15W-40', 'Lít', 6, FALSE, NULL, 95000, 10, 0,
   627000, 0, 480000, FALSE, TRUE);

-- End of the record tables of the sales and service desks

-- Sales quotations
-- Two quotations of the demo customers: a truck with a canvas body, its body
-- components (one quy cách changed on request), attached accessories and
-- a payment schedule; and a chassis without body.
INSERT INTO `BANG_BAO_GIA` (`BAOGIAID`, `KHID`, `TIEPXUCID`, `USERNAME`, `TEN_NGUOI_BAO_GIA`,
  `TEN_NGUOI_LIEN_HE`, `NGAY_BAO_GIA`, `DIEN_THOAI_NLH`, `DIA_CHI_CHI_TIET`, `EMAIL_NLH`,
  `DIEN_THOAI_NBG`, `FAX`, `NOI_DUNG_THANH_TOAN_TM`, `NOI_DUNG_THANH_TOAN_NH`,
  `THOI_GIAN_GIAO_XE_DU_KIEN`, `NGAY_CO_HIEU_LUC_DEN`, `EMAIL`, `GHI_CHU_THUNG`) VALUES
  ('BG17050001', 'KH00001', 'TX00001', 'admin', 'Quản trị hệ thống', 'Nguyễn Văn Hùng', '2017-05-10',
   '0912345678', 'Số 12 đường Nguyễn Văn Linh, Gia Lâm, Hà Nội', 'hung.nv@hoanglong.vn', '0243 999 8888',
   '02438271235', 'Đặt cọc 30% giá trị khi ký hợp đồng, thanh toán phần còn lại trước khi nhận xe.',
   'Chuyển khoản vào tài khoản của công ty; hỗ trợ vay ngân hàng đến 70% giá trị xe.',
   'Trong vòng 20 ngày kể từ ngày nhận tiền đặt cọc', '2017-06-10', 'kinhdoanh@torvo.vn',
   'Vách thùng làm bằng inox theo yêu cầu của khách hàng.'),
  ('BG17060001', 'KH00002', NULL, 'admin', 'Quản trị hệ thống', 'Trần Thị Mai', '2017-06-02',
   '0903123456', '45 Nguyễn Thị Thập, Quận 7, Hồ Chí Minh', 'mai.tran@gmail.com', '0243 999 8888', NULL,
   'Thanh toán 100% bằng tiền mặt khi nhận xe.', NULL, 'Giao xe ngay', '2017-07-02',
   'kinhdoanh@torvo.vn', NULL);

UPDATE `NOI_DUNG_TIEP_XUC` SET `BAOGIAID` = 'BG17050001' WHERE `TIEPXUCID` = 'TX00001';
-- The cash quotation says so under the bank-payment heading and notes the
-- standard body.
UPDATE `BANG_BAO_GIA` SET `NOI_DUNG_THANH_TOAN_NH` = 'Không áp dụng: khách hàng thanh toán bằng tiền mặt.',
  `GHI_CHU_THUNG` = 'Thùng tiêu chuẩn theo xe, không thay đổi quy cách.'
WHERE `BAOGIAID` = 'BG17060001';

INSERT INTO `BANG_BAO_GIA_CHI_TIET` (`MODELXEID`, `BAOGIAID`, `MAUSONID`, `LOAITHUNGID`, `LOAIXEID`,
  `DONGTHUNGID`, `NAM_SAN_XUAT_XE`, `TONG_TRONG_TAI`, `SO_LUONG`, `DON_GIA`, `VAT`, `THANH_TIEN`,
  `TRONG_TAI_HH_DU_KIEN`, `GIA_NHAP`, `GIA_BAN`, `KICH_THUOC_LOT_LONG_THUNG`, `SO_CHO_NGOI`,
  `KICH_THUOC_PHU_BI`, `KIEU_SX`, `GIA_BAN_THUNG`, `GIA_NHAP_THUNG`) VALUES
  ('FC9JLSW', 'BG17050001', 1, 2, 2, 'MDT0001', 2017, 11000, 2, 1331000000, 10, 2662000000, '6300',
   1050000000, 1150000000, '6700 x 2350 x 2150', 3, '8600 x 2500 x 3400', 'lắp ráp', 60000000, 52000000),
  ('FG8JPSL', 'BG17060001', 2, 4, 3, 'MDT0002', 2017, 16000, 1, 1848000000, 10, 1848000000, '7650',
   1550000000, 1680000000, NULL, 3, NULL, 'nhập khẩu', 0, 0);

INSERT INTO `MAU_DONG_THUNG_BAO_GIA_CHI_TIET` (`CHITIETTHUNGID`, `QUYCACHID`, `BAOGIAID`, `MODELXEID`,
  `DONGTHUNGID`, `TEN`, `TEN_QUY_CACH`, `GIA_NHAP`, `GIA_BAN`, `IS_THAYDOI`, `GIA_CONG_THEM`,
  `QUYCACHID_CHUAN`) VALUES
  ('CT001', 'QC001', 'BG17050001', 'FC9JLSW', 'MDT0001', 'Sàn thùng', 'Thép CT3 dày 2 ly', 0, 0, 0, 0, 'QC001'),
  ('CT002', 'QC002', 'BG17050001', 'FC9JLSW', 'MDT0001', 'Vách thùng', 'Inox 304 dày 1.5 ly', 0, 0, 1, 0, 'QC001'),
  ('CT003', 'QC003', 'BG17050001', 'FC9JLSW', 'MDT0001', 'Mui bạt', 'Bạt nhựa PVC Hàn Quốc', 0, 0, 0, 0, 'QC003');

INSERT INTO `BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM` (`BAOGIAID`, `MODELXEID`, `PHUKIENID`, `DIEN_GIAI`,
  `SO_LUONG`, `DVTID`, `TEN_DVT`, `GIA_NHAP`, `GIA_BAN`, `VAT`, `THANH_TIEN`, `TEN_HINH_THUC`,
  `PKOKHUYENMAIID`, `NHA_MAY_QUY_DINH`, `IS_TINH_TIEN`, `IS_CHI_PHI_LIEN_QUAN`) VALUES
  ('BG17050001', 'FC9JLSW', 'PK0002', 'Camera lùi', 2, 'DVT001', 'Cái', 2600000, 3500000, 10, 7000000,
   'Tặng kèm theo xe', '1', 1, 0, 0),
  ('BG17050001', 'FC9JLSW', 'PK0003', 'Thiết bị giám sát hành trình', 2, 'DVT001', 'Cái', 3300000, 4200000, 10,
   8400000, 'Bán kèm', '2', 0, 1, 0);

INSERT INTO `BANG_BAO_GIA_CHI_TIET_THANH_TOAN` (`BANGBAOGIACTTHANHTOANID`, `DOT`, `GHI_CHU_KHAC`, `MO_TA`,
  `BAOGIAID`, `TY_LE`, `THANH_TIEN`, `IS_TRA_QUA_NGAN_HANG`, `NGAY_TAO`) VALUES
  ('TT0001', 'Đợt 1', NULL, 'Đặt cọc khi ký hợp đồng', 'BG17050001', 30, 801372000, 0, '2017-05-10 10:00:00'),
  ('TT0002', 'Đợt 2', NULL, 'Thanh toán trước khi nhận xe', 'BG17050001', 70, 1869868000, 1, '2017-05-10 10:00:01');
-- End of: Sales quotations

-- Price proposals
-- The proposal made from quotation BG17050001: its vehicle line with prices
-- including 10 % VAT (two trucks with canvas bodies, one quy cách
-- changed on request), the quoted body components and the two accessories
-- (the camera given with the trucks, the tracking device charged). The total
-- is the two trucks, their bodies and the charged accessory with its 10 % VAT,
-- the quotation's grand total.
INSERT INTO `HD_DNGB` (`DENGHIGIABANID`, `BAOGIAID`, `KHID`, `NGUOITAO_USERNAME`, `TEN_NGUOI_DE_NGHI`,
  `TRANG_THAI`, `TONG`, `TEN_NGUOI_LIEN_HE`, `NGAY_LAM_DE_NGHI`, `DIEN_THOAI_NLH`, `DIA_CHI_KHACH_HANG`,
  `EMAIL_NLH`, `DIEN_THOAI_NDN`, `FAX`, `NOI_DUNG_THANH_TOAN_TM`, `NOI_DUNG_THANH_TOAN_NH`,
  `THOI_GIAN_GIAO_XE_DU_KIEN`, `NGAY_CO_HIEU_LUC_DEN`, `EMAIL`, `IS_LOCK`, `TEN_KHACH_HANG`,
  `DIEN_THOAI_KHACH_HANG`, `NGAY_TAO`, `THOI_GIAN_GIAO_HANG`, `GHI_CHU_THUNG`, `TONG_TIEN_BANG_CHU`) VALUES
  ('HD17050001', 'BG17050001', 'KH00001', 'admin', 'Quản trị hệ thống', 0, 2671240000, 'Nguyễn Văn Hùng',
   '2017-05-12', '0912345678', 'Số 12 đường Nguyễn Văn Linh, Gia Lâm, Hà Nội', 'hung.nv@hoanglong.vn',
   '0912345678', '02438271235',
   'Đặt cọc 30% giá trị khi ký hợp đồng, thanh toán phần còn lại trước khi nhận xe.',
   'Chuyển khoản vào tài khoản của công ty; hỗ trợ vay ngân hàng đến 70% giá trị xe.',
   'Trong vòng 20 ngày kể từ ngày nhận tiền đặt cọc', '2017-06-12', 'kinhdoanh@torvo.vn', 0,
   'Công ty TNHH Vận tải Hoàng Long', '02438271234', '2017-05-12',
   'Trong vòng 20 ngày kể từ ngày nhận tiền đặt cọc',
   'Vách thùng làm bằng inox theo yêu cầu của khách hàng.',
   ' hai tỷ sáu trăm bảy mươi mốt triệu hai trăm bốn mươi nghìn');

-- The sales contract on the same row, as the contract form saves it: party A
-- from the system parameters with the authorised signer of the time, party
-- B's particulars from the quick fill, the three instalments with the
-- payment clause built from them, the delivery place and the contract dates.
UPDATE `HD_DNGB` SET
  `A_NAME` = 'Công ty TNHH Ô tô Torvo', `A_ADDRESS` = 'Số 1 Đường Giải Phóng, Hoàng Mai, Hà Nội',
  `A_TEL` = '024 3868 0000', `A_MST` = '0101234567', `A_ACCOUNT_BANK_NO` = '0011000123456',
  `A_ACCOUNT_BANK_NAME` = 'Ngân hàng TMCP Ngoại thương Việt Nam - Chi nhánh Hà Nội',
  `A_REPRE_NAME` = 'Trần Minh Đức', `A_REPRE_OFFICE` = 'Phó Giám đốc kinh doanh',
  `A_REPRE_NUMBER` = 'Kèm theo giấy ủy quyền số: 01/2017/UQ-TV ngày 02/01/2017',
  `TEN_NGUOI_DAI_DIEN` = 'Nguyễn Văn Hùng', `CHUC_VU_NGUOI_DAI_DIEN` = 'Phó Giám đốc',
  `B_MST` = '0105678912', `B_FAX` = '02438271235', `B_EMAIL` = 'info@hoanglong.vn',
  `B_GIAY_UY_QUYEN` = '05/2017/UQ-HL ngày 02/05/2017', `B_IDENTITY_CARD` = '001075012345',
  `B_IDENTITY_DATE` = '2015-08-20', `B_IDENTITY_PLACE` = 'Cục Cảnh sát QLHC về TTXH',
  `B_ACCOUNT_BANK_NO` = '0102001234567', `B_ACCOUNT_BANK_NAME` = 'Ngân hàng TMCP Công thương Việt Nam - Chi nhánh Gia Lâm',
  `HINH_THUC_THANH_TOAN` = 'Nguồn tiền khách hàng', `IS_TIEN_MAC` = 1,
  `FIRST_INSTALLMENT_PAYMENT` = 801372000, `SECOND_INSTALLMENT_PAYMENT` = 1602744000,
  `THIRD_INSTALLMENT_PAYMENT` = 267124000,
  `CONTENT_BILLING` = 'Bên B thanh toán cho Bên A bằng tiền mặt làm ba đợt: đợt 1 đặt cọc 801.372.000 đồng (bằng chữ:  tám trăm lẻ một triệu ba trăm bảy mươi hai nghìn) khi ký hợp đồng; đợt 2 1.602.744.000 đồng (bằng chữ:  một tỷ sáu trăm lẻ hai triệu bảy trăm bốn mươi bốn nghìn) trước khi giao xe; đợt 3 267.124.000 đồng (bằng chữ:  hai trăm sáu mươi bảy triệu một trăm hai mươi bốn nghìn) khi nhận xe.',
  `TIME_GIAO_XE` = 'Thời gian giao xe: Trong vòng 20 ngày kể từ ngày nhận tiền đặt cọc (thanh toán bằng tiền mặt).',
  `DIA_CHI_GIAO_XE` = 'Xưởng dịch vụ Torvo, Số 1 Đường Giải Phóng, Hoàng Mai, Hà Nội',
  `CONTRACT_DATE_CREATE` = '2017-05-15', `CONTRACT_DATE_SIGN` = '2017-05-15'
WHERE `DENGHIGIABANID` = 'HD17050001';

INSERT INTO `HD_DNGB_CHI_TIET` (`IDCHITIETXE`, `DENGHIGIABANID`, `MODELXEID`, `MAUSONID`, `LOAITHUNGID`,
  `LOAIXEID`, `DONGTHUNGID`, `NAM_SAN_XUAT_XE`, `TONG_TRONG_TAI`, `SO_LUONG`, `DON_GIA`, `VAT`, `THANH_TIEN`,
  `TRONG_TAI_HH_DU_KIEN`, `GIA_BAN`, `KICH_THUOC_LOT_LONG_THUNG`, `SO_CHO_NGOI`, `KICH_THUOC_PHU_BI`,
  `KIEU_SX`, `GIA_NHAP_THUNG`, `IS_THAYDOI`, `SO_LUONG_THUNG`, `GIA_GOM_XE_THUNG`, `GHI_CHU_THEM`,
  `GIA_THUNG_THAY_DOI`, `THANH_TIEN_THUNG`) VALUES
  ('HD170500010000', 'HD17050001', 'FC9JLSW', 1, 2, 2, 'MDT0001', 2017, 11000, 2, 1265000000, 10, 2530000000,
   '6300', 1150000000, '6700 x 2350 x 2150', 3, '8600 x 2500 x 3400', 'lắp ráp', 52000000, 1, 2, 1,
   'Xe (cab chassis) và thùng', 66000000, 132000000);

INSERT INTO `HD_DNGB_CHI_TIET_DONG_THUNG` (`DONGTHUNGID`, `CHITIETTHUNGID`, `IDCHITIETXE`, `QUYCACHID`,
  `TEN`, `TEN_QUY_CACH`, `GIA_NHAP`, `GIA_BAN`, `IS_THAYDOI`, `GIA_CONG_THEM`, `QUYCACHID_CHUAN`) VALUES
  ('MDT0001', 'CT001', 'HD170500010000', 'QC001', 'Sàn thùng', 'Thép CT3 dày 2 ly', 0, 0, 0, 0, 'QC001'),
  ('MDT0001', 'CT002', 'HD170500010000', 'QC002', 'Vách thùng', 'Inox 304 dày 1.5 ly', 0, 0, 1, 0, 'QC001'),
  ('MDT0001', 'CT003', 'HD170500010000', 'QC003', 'Mui bạt', 'Bạt nhựa PVC Hàn Quốc', 0, 0, 0, 0, 'QC003');

INSERT INTO `HD_DNGB_CHI_TIET_DINH_KEM` (`DENGHIGIABANID`, `MODELXEID`, `PHUKIENID`, `DIEN_GIAI`, `DVTID`,
  `SO_LUONG`, `DON_GIA`, `GIA_NHAP`, `GIA_BAN`, `VAT`, `THANH_TIEN`, `PKOKHUYENMAIID`, `NHA_MAY_QUY_DINH`,
  `IS_TINH_TIEN`, `IS_CHI_PHI_LIEN_QUAN`) VALUES
  ('HD17050001', 'FC9JLSW', 'PK0002', 'Camera lùi', 'DVT001', 2, 3500000, 2600000, 3500000, 10, 7000000,
   '1', 1, 0, 0),
  ('HD17050001', 'FC9JLSW', 'PK0003', 'Thiết bị giám sát hành trình', 'DVT001', 2, 4200000, 3300000, 4200000,
   10, 8400000, '2', 0, 1, 0);
-- End of: Price proposals

-- Sales desk: customers
-- The province the customer dialog starts new customers on (Cần Thơ) with its
-- districts, two more customers there, and the product needs that the
-- customer register lists (one need without a body type).
INSERT INTO `province` (`provinceid`, `name`, `type`) VALUES
  ('92', 'Cần Thơ', 'Thành phố Trung ương');

INSERT INTO `district` (`districtid`, `name`, `type`, `location`, `provinceid`) VALUES
  ('916', 'Ninh Kiều', 'Quận', '10 02 00N, 105 46 00E', '92'),
  ('918', 'Bình Thủy', 'Quận', '10 04 00N, 105 44 00E', '92'),
  ('919', 'Cái Răng', 'Quận', '9 59 00N, 105 47 00E', '92');

INSERT INTO `KHACH_HANG` (`KHID`, `NGUONID`, `PROVINCEID`, `DISTRICTID`, `USERNAME`, `MUCDICHSUDUNGID`,
  `NGANHID`, `LINHVUCID`, `NGAY_TIEP_XUC_GAN_NHAT`, `TEN`, `TEN_NV_TIEP_XUC`, `TEN_NGUOI_LIEN_HE`,
  `DIEN_THOAI`, `DIEN_THOAI_NLH`, `MAIL_NLD`, `DIA_CHI`, `IS_DA_DUYET`) VALUES
  ('KH00004', 4, '92', '916', 'admin', 2, 3, 1, '2017-06-20', 'Công ty CP Thủy sản Mekong',
   'Quản trị hệ thống', 'Lê Minh Tâm', '02923812345', '0939123456', 'tam.lm@mekongfish.vn',
   '120 Trần Hưng Đạo', 0),
  ('KH00005', 2, '92', '919', 'admin', 3, 2, 2, '2017-03-15', 'Doanh nghiệp tư nhân Phú Lợi',
   'Quản trị hệ thống', 'Võ Thị Hạnh', '02923765432', '0918765432', NULL, 'Khu công nghiệp Hưng Phú', 0);

INSERT INTO `NHAN_VIEN_TIEP_XUC` (`KHID`, `USERNAME`) VALUES
  ('KH00004', 'admin');

INSERT INTO `NHU_CAU_KHACH_HANG` (`LOAITHUNGID`, `KHID`, `MODELXEID`, `SO_LUONG`, `NGAY_TAO`) VALUES
  (2, 'KH00001', 'FG8JPSL', 2, '2017-05-10'),
  (1, 'KH00001', 'FC9JLSW', 1, '2017-05-10'),
  (3, 'KH00002', 'FC9JLSW', 1, '2017-06-02'),
  (NULL, 'KH00003', 'FG8JPSL', NULL, '2017-04-18'),
  (3, 'KH00004', 'FC9JLSW', 3, '2017-06-20');
-- End of: Sales desk: customers

-- HR desk: departments, positions, employees and attendance
-- The pay periods above are keyed densely in calendar order (the previous
-- period of KYID k is k - 1). November 2026 (KYID 23) holds reviewed
-- attendance of most employees, so that the next period carries leave over.
INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES
('PB00001', 'Phòng Hành chính - Nhân sự'),
('PB00002', 'Phòng Kinh doanh'),
('PB00003', 'Xưởng dịch vụ');

INSERT INTO CHUC_VU (CHUCVUID, TEN_CHUC_VU, LUONG_CO_BAN, LUONG_THOI_GIAN, PHU_CAP_CHUC_VU) VALUES
(1, 'Giám đốc', 15000000, 20000000, 3000000),
(2, 'Trưởng phòng', 10000000, 12000000, 1500000),
(3, 'Nhân viên', 6000000, 7000000, 0),
(4, 'Kỹ thuật viên', 6500000, 7500000, 500000);

-- NV00007 has resigned; NV00008 joined in December 2026 after the 14th.
INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, DA_NGHI, NGAY_VAO, NGAY_KY_HD) VALUES
('NV00001', 'Nguyễn Văn An', 'PB00001', 1, 0, '2010-03-01', '2010-05-01'),
('NV00002', 'Trần Thị Bình', 'PB00001', 2, 0, '2014-07-15', '2014-09-15'),
('NV00003', 'Lê Minh Châu', 'PB00002', 3, 0, '2019-02-11', '2019-04-11'),
('NV00004', 'Phạm Thu Dung', 'PB00002', 3, 0, '2021-06-01', '2021-08-01'),
('NV00005', 'Hoàng Văn Em', 'PB00003', 4, 0, '2012-10-20', '2012-12-20'),
('NV00006', 'Vũ Đức Giang', 'PB00003', 4, 0, '2023-01-09', '2023-03-09'),
('NV00007', 'Đặng Thị Hoa', 'PB00002', 3, 1, '2018-04-02', '2018-06-02'),
('NV00008', 'Bùi Quang Khải', 'PB00003', 4, 0, '2026-12-18', NULL);

INSERT INTO CHAMCONG (NHANVIENID, KYID, GHI_CHU, CHUC_VU, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, N15, N16, N17, N18, N19, N20, N21, N22, N23, N24, N25, N26, N27, N28, N29, N30, N31, NGAY_CONG, SO_NGAY_NGHI_PHEP, TONG_SO_NGAY_CONG, KHONG_PHEP, TONG_NGAY_KHONG_HUONG_CONG, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA, SO_NGAY_QUY_DINH, DUOC_HUONG_PHIEU_GAO, DA_CHAM, NGAY_NGHI_CON_LAI, M_NGAY_NGHI_CON_LAI, M_NGAY_NGHI_CUA_THANG, M_NGAY_NGHI_THEO_TN, M_NGAY_NGHI_CHUYEN_NAM_TRUOC, NGAY_NGHI_CUA_THANG, NGAY_NGHI_THEO_TN, NGAY_NGHI_CHUYEN_NAM_TRUOC) VALUES
('NV00001', 23, NULL, 'Giám đốc',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/10",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/10",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "28/10",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "29/10",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/10",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "31/10",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "01/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "05/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "06/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "07/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "08/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "12/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "13/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "14/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "15/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "19/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "20/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "21/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "22/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/11",\n    "THU": 3\n}\n',
  25, 0, 25, 0, 0, 23, 25, 1, 1, 5, 5, 3, 2, 0, 3, 2, 0),
('NV00002', 23, NULL, 'Trưởng phòng',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/10",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/10",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "28/10",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "P",\n    "NGAY": "29/10",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/10",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "31/10",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "01/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "05/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "06/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "07/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "08/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "12/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "13/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "14/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "15/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "19/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "20/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "21/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "22/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/11",\n    "THU": 3\n}\n',
  24, 1, 25, 0, 0, 22, 25, 1, 1, 2, 2, 2, 1, 0, 2, 0, 0),
('NV00003', 23, NULL, 'Nhân viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/10",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/10",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "28/10",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "29/10",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/10",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "31/10",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "01/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "05/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "06/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "07/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "08/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "12/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "13/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "14/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "15/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "19/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "20/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "21/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "22/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/11",\n    "THU": 3\n}\n',
  25, 0, 25, 0, 0, 23, 25, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0),
('NV00004', 23, NULL, 'Nhân viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/10",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/10",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "28/10",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "29/10",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/10",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "31/10",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "01/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "P/2",\n    "NGAY": "05/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "06/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "07/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "08/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "12/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "13/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "14/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "15/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "19/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "20/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "21/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "22/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/11",\n    "THU": 3\n}\n',
  24.5, 0.5, 25.0, 0, 0, 22, 25, 1, 1, 0.5, 0.5, 1, 0, 0, 0.5, 0, 0),
('NV00005', 23, NULL, 'Kỹ thuật viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/10",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/10",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "28/10",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "29/10",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/10",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "31/10",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "01/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "05/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "06/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "07/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "08/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "12/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "13/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "14/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "15/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "19/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "20/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "21/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "22/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/11",\n    "THU": 3\n}\n',
  25, 0, 25, 0, 0, 23, 25, 1, 1, 5, 5, 4, 1, 0, 4, 1, 0),
('NV00006', 23, NULL, 'Kỹ thuật viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/10",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/10",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "28/10",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "29/10",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/10",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "31/10",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "01/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "05/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "06/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "07/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "08/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "KP",\n    "NGAY": "12/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "13/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "14/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "15/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/11",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "19/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "20/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "21/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "22/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/11",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/11",\n    "THU": 3\n}\n',
  24, 0, 24, 1, 1, 22, 25, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0);
-- September 2026 (KYID 21) for Hoàng Văn Em: the two National Day holidays
-- (marked L), overtime on a Sunday, on a holiday and on a weekday, and a day
-- of paid leave. The detail dialog recomputes the totals when it opens.
INSERT INTO CHAMCONG (NHANVIENID, KYID, CHUC_VU, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, N15, N16, N17, N18, N19, N20, N21, N22, N23, N24, N25, N26, N27, N28, N29, N30, N31, SO_NGAY_QUY_DINH, DA_CHAM, M_NGAY_NGHI_CUA_THANG, M_NGAY_NGHI_THEO_TN, M_NGAY_NGHI_CHUYEN_NAM_TRUOC, NGAY_NGHI_CUA_THANG, NGAY_NGHI_THEO_TN, NGAY_NGHI_CHUYEN_NAM_TRUOC, NGAY_NGHI_THEO_TM) VALUES
('NV00005', 21, 'Kỹ thuật viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/8",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/8",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "28/8",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "29/8",\n    "THU": 6\n}\n',
  '{\n    "NG": "4",\n    "NGAY": "30/8",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "31/8",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "L",\n    "L": 1,\n    "NGAY": "01/9",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "L",\n    "L": 1,\n    "NG": "3",\n    "NGAY": "02/9",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/9",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/9",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "05/9",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "06/9",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "07/9",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "08/9",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/9",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "2",\n    "NGAY": "10/9",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/9",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "12/9",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "13/9",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "14/9",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "P",\n    "NGAY": "15/9",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/9",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/9",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/9",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "19/9",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "20/9",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "21/9",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "22/9",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/9",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/9",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/9",\n    "THU": 5\n}\n',
  25, 0, 3, 2, 0, 3, 2, 0, 2);
-- Employee profiles: residence with province and district (NV00004 without a
-- district, NV00006 only a birth year), identity cards, family lists,
-- education, pay, bank accounts and insurance books.
UPDATE NHAN_VIEN SET TEL = '0903111222', NGAY_SINH = '1975-08-12', GIOI_TINH = 'Nam', DAN_TOC = 'Kinh', TON_GIAO = 'Không',
  NGUYEN_QUAN = 'Nam Định', EMAIL = 'an.nv@torvo.vn', SO_CMND = '001075001234', NOI_CAP = 'Cục Cảnh sát QLHC về TTXH', NGAY_CAP = '2016-05-20',
  DIA_CHI_LD = '12 Phan Đình Phùng', NCKS_TP = '01', NCKS_QH = '001', HO_KHAU = 'HK-0101', HK_DIACHI = '12 Phan Đình Phùng, Ba Đình, Hà Nội',
  TRINH_DO_CHUYEN_MON = 'Thạc sĩ', NGANH = 'Quản trị kinh doanh', LOAI_HINH_DAO_TAO = 'Chính quy', KINH_NGHIEM = '20 năm quản lý', DAI_HOC = 1,
  GIA_DINH = '[{"NgaySinh":"1978-02-14","Nghe":"Giáo viên","QH":"Vợ","SDT":"0903111333","Ten":"Lê Thị Mai"},{"NgaySinh":"2005-09-01","Nghe":"Sinh viên","QH":"Con","SDT":"","Ten":"Nguyễn Lê Minh"}]',
  SO_NGUOI_TRONG_GIA_DINH = 3, LUONG_CO_BAN = 15000000, LUONG_THOI_GIAN = 20000000, PHU_CAP_TRACH_NHIEM = 3000000, PHU_CAP_XANG = 500000,
  TEN_NGAN_HANG = 'Vietcombank', SO_TAI_KHOAN_NGAN_HANG = '0011000123456', GHI_CHU_NGAN_HANG = 'Chi nhánh Ba Đình',
  SO_BHXH = '0110012345', NGAY_CAP_SO_BHXH = '2010-06-15', SO_BAO_HIEM = 'DN4010110012345', NOI_DANG_KY_BH = 'Bệnh viện Bạch Mai', NGAY_DANG_KY_BH = '2026-01-01'
WHERE NHANVIENID = 'NV00001';
UPDATE NHAN_VIEN SET TEL = '0912222333', NGAY_SINH = '1985-03-05', GIOI_TINH = 'Nu', DAN_TOC = 'Kinh', TON_GIAO = 'Phật giáo',
  NGUYEN_QUAN = 'Hải Dương', SO_CMND = '030185004567', NOI_CAP = 'Công an Hải Dương', NGAY_CAP = '2015-03-05',
  DIA_CHI_LD = '45 Trần Duy Hưng', NCKS_TP = '01', NCKS_QH = '005', HO_KHAU = 'HK-0202', HK_DIACHI = 'Thanh Hà, Hải Dương',
  TRINH_DO_CHUYEN_MON = 'Cử nhân', NGANH = 'Quản trị nhân lực', LOAI_HINH_DAO_TAO = 'Chính quy', DAI_HOC = 1,
  GIA_DINH = '[{"NgaySinh":"1983-11-20","Nghe":"Kỹ sư","QH":"Chồng","SDT":"0912222444","Ten":"Đỗ Văn Tâm"}]',
  SO_NGUOI_TRONG_GIA_DINH = 2, LUONG_CO_BAN = 10000000, LUONG_THOI_GIAN = 12000000, PHU_CAP_TRACH_NHIEM = 1500000,
  TEN_NGAN_HANG = 'BIDV', SO_TAI_KHOAN_NGAN_HANG = '12010000456789',
  SO_BHXH = '0114056789', NGAY_CAP_SO_BHXH = '2016-05-03', SO_BAO_HIEM = 'DN4010114056789', NOI_DANG_KY_BH = 'Bệnh viện E', NGAY_DANG_KY_BH = '2026-01-01'
WHERE NHANVIENID = 'NV00002';
UPDATE NHAN_VIEN SET TEL = '0987333444', NGAY_SINH = '1994-12-01', GIOI_TINH = 'Nam', DAN_TOC = 'Kinh', NGUYEN_QUAN = 'Hải Phòng',
  SO_CMND = '031094007890', NOI_CAP = 'Công an Hải Phòng', NGAY_CAP = '2012-07-10',
  DIA_CHI_LD = '8 Điện Biên Phủ', NCKS_TP = '31', NCKS_QH = '303', TRINH_DO_CHUYEN_MON = 'Cao đẳng', NGANH = 'Kinh doanh', CAO_DANG = 1,
  GIA_DINH = '[]', SO_NGUOI_TRONG_GIA_DINH = 1, LUONG_CO_BAN = 6000000, LUONG_THOI_GIAN = 7000000,
  TEN_NGAN_HANG = 'Techcombank', SO_TAI_KHOAN_NGAN_HANG = '19033334445555', SO_BHXH = '3119003344', NGAY_CAP_SO_BHXH = '2019-05-02'
WHERE NHANVIENID = 'NV00003';
UPDATE NHAN_VIEN SET TEL = '0976444555', NGAY_SINH = '1998-06-18', GIOI_TINH = 'Nu', DAN_TOC = 'Tày', NGUYEN_QUAN = 'Cao Bằng',
  SO_CMND = '004198001122', NOI_CAP = 'Công an Cao Bằng', NGAY_CAP = '2016-08-08',
  DIA_CHI_LD = '102 Nguyễn Văn Linh', NCKS_TP = '48', NCKS_QH = NULL, TRINH_DO_CHUYEN_MON = 'Trung cấp', NGANH = 'Kế toán', TRUNG_CAP = 1,
  GIA_DINH = '[{"NgaySinh":"1970-01-05","Nghe":"Nông dân","QH":"Mẹ","SDT":"0976444666","Ten":"Nông Thị Lan"}]',
  SO_NGUOI_TRONG_GIA_DINH = 2, LUONG_CO_BAN = 6000000, LUONG_THOI_GIAN = 7000000
WHERE NHANVIENID = 'NV00004';
UPDATE NHAN_VIEN SET TEL = '0935555666', NGAY_SINH = '1980-02-29', GIOI_TINH = 'Nam', DAN_TOC = 'Kinh', NGUYEN_QUAN = 'Quảng Nam',
  SO_CMND = '049080003344', NOI_CAP = 'Công an Quảng Nam', NGAY_CAP = '2014-04-01',
  DIA_CHI_LD = '27 Nguyễn Thị Thập', NCKS_TP = '79', NCKS_QH = '778', TRINH_DO_CHUYEN_MON = 'Công nhân kỹ thuật', NGANH = 'Sửa chữa ô tô', SC3D12 = 1,
  KINH_NGHIEM = '15 năm sửa chữa xe tải',
  GIA_DINH = '[{"NgaySinh":"1982-07-07","Nghe":"Nội trợ","QH":"Vợ","SDT":"","Ten":"Trần Thị Hồng"},{"NgaySinh":"2010-03-12","Nghe":"Học sinh","QH":"Con","SDT":"","Ten":"Hoàng Gia Bảo"}]',
  SO_NGUOI_TRONG_GIA_DINH = 3, LUONG_CO_BAN = 6500000, LUONG_THOI_GIAN = 7500000, PHU_CAP_DOC_HAI = 400000,
  SO_BHXH = '7912005566', NGAY_CAP_SO_BHXH = '2013-01-10'
WHERE NHANVIENID = 'NV00005';
UPDATE NHAN_VIEN SET TEL = '0968666777', NAM_SINH = 2001, GIOI_TINH = 'Nam', DAN_TOC = 'Kinh',
  DIA_CHI_LD = '5 Hoàng Văn Thái', NCKS_TP = '48', NCKS_QH = '490', KHONG_QUA_DAO_TAO = 1, GIA_DINH = '[]',
  LUONG_CO_BAN = 6500000, LUONG_THOI_GIAN = 7500000
WHERE NHANVIENID = 'NV00006';
UPDATE NHAN_VIEN SET TEL = '0909777888', NGAY_SINH = '1992-10-10', GIOI_TINH = 'Nu', DIA_CHI_LD = '3 Lê Lợi', NCKS_TP = '79', NCKS_QH = '760',
  GIA_DINH = '[]', LUONG_CO_BAN = 6000000, LUONG_THOI_GIAN = 7000000
WHERE NHANVIENID = 'NV00007';
UPDATE NHAN_VIEN SET TEL = '0945888999', NGAY_SINH = '2000-01-25', GIOI_TINH = 'Nam', DIA_CHI_LD = '9 Cách Mạng Tháng Tám', NCKS_TP = '92', NCKS_QH = '916',
  GIA_DINH = '[]', LUONG_CO_BAN = 6500000, LUONG_THOI_GIAN = 7500000, THU_VIEC_TU = '2026-12-18', THU_VIEC_DEN = '2027-02-17', LUONG_THU_VIEC = 7500000
WHERE NHANVIENID = 'NV00008';

-- Labour contracts. NV00001 has two: the current one is the newest. The
-- current-contract columns of NHAN_VIEN follow the newest contract.
INSERT INTO HOP_DONG (HOPDONGID, NHANVIENID, TU_NGAY, DEN_NGAY, THU_TU_HOP_DONG, NGAY_TAO, CHUC_DANH, TRINH_DO_NLD, DIA_CHI_NLD, LUONG_THOI_GIAN, LUONG_CO_BAN) VALUES
('HD00001', 'NV00001', '2010-05-01', '2013-04-30', 1, '2010-04-28 09:00:00', 'Giám đốc', 'Thạc sĩ', '12 Phan Đình Phùng, Ba Đình, Hà Nội', 15000000, 10000000),
('HD00002', 'NV00001', '2013-05-01', NULL, 2, '2013-04-25 09:00:00', 'Giám đốc', 'Thạc sĩ', '12 Phan Đình Phùng, Ba Đình, Hà Nội', 20000000, 15000000),
('HD00003', 'NV00002', '2014-09-15', NULL, 1, '2014-09-10 09:00:00', 'Trưởng phòng', 'Cử nhân', '45 Trần Duy Hưng, Cầu Giấy, Hà Nội', 12000000, 10000000),
('HD00004', 'NV00003', '2019-04-11', '2027-04-10', 2, '2019-04-08 09:00:00', 'Nhân viên', 'Cao đẳng', '8 Điện Biên Phủ, Hồng Bàng, Hải Phòng', 7000000, 6000000),
('HD00005', 'NV00005', '2012-12-20', NULL, 1, '2012-12-18 09:00:00', 'Kỹ thuật viên', 'Công nhân kỹ thuật', '27 Nguyễn Thị Thập, Quận 7, Hồ Chí Minh', 7500000, 6500000);
UPDATE NHAN_VIEN SET ID_HOP_DONG_HT = 'HD00002', HET_HAN_HD = NULL, CO_HOP_DONG = 1, NGAY_KY_HD = '2013-05-01', STT_HD = 2 WHERE NHANVIENID = 'NV00001';
UPDATE NHAN_VIEN SET ID_HOP_DONG_HT = 'HD00003', HET_HAN_HD = NULL, CO_HOP_DONG = 1, NGAY_KY_HD = '2014-09-15', STT_HD = 1 WHERE NHANVIENID = 'NV00002';
UPDATE NHAN_VIEN SET ID_HOP_DONG_HT = 'HD00004', HET_HAN_HD = '2027-04-10', CO_HOP_DONG = 1, NGAY_KY_HD = '2019-04-11', STT_HD = 2 WHERE NHANVIENID = 'NV00003';
UPDATE NHAN_VIEN SET ID_HOP_DONG_HT = 'HD00005', HET_HAN_HD = NULL, CO_HOP_DONG = 1, NGAY_KY_HD = '2012-12-20', STT_HD = 1 WHERE NHANVIENID = 'NV00005';

-- The contract terms of the demo contracts, as the contract dialog writes them.
UPDATE HOP_DONG SET KHONG_XAC_DINH = (DEN_NGAY IS NULL), TIEN_LUONG = LUONG_CO_BAN,
  THOI_GIO_LAM_VIEC = 'Văn phòng: theo chế độ 44h/tuần', PHUONG_TIEN_DI_LAM = 'Do người lao động tự túc',
  HO_TRO_BAO_HIEM = LUONG_CO_BAN * 22 DIV 100, BH_CT_NOP = CAST(LUONG_CO_BAN * 22 DIV 100 AS CHAR),
  BH_NLD_NOP = CAST(LUONG_CO_BAN * 105 DIV 1000 AS CHAR), QUOC_TICH_NLD = 'Việt Nam', NOI_LAM_VIEC = 'Trụ sở công ty',
  HINH_THUC_TRA_LUONG = 'Lương khoán theo thời gian', PHAN_TRAM_BH_NSDL = 22, PHAN_TRAM_BH_NLD = 10.5,
  TEN_GIAM_DOC = 'Nguyễn Văn An', CHUC_VU = 'Giám đốc', TEN_CONG_TY = 'Công ty TNHH Ô tô Torvo',
  DIA_CHI_CONG_TY = 'Số 1 Đường Giải Phóng, Hoàng Mai, Hà Nội', DIEN_THOAI_CONG_TY = '024 3868 0000',
  TONG_PHU_CAP = LUONG_CO_BAN * 22 DIV 100,
  SO_THANG = IF(DEN_NGAY IS NULL, 0, TIMESTAMPDIFF(MONTH, TU_NGAY, DEN_NGAY) + 1),
  LOAI_HOP_DONG = IF(DEN_NGAY IS NULL,
    CONCAT('Hợp đồng không xác định thời hạn: Từ ngày ', DATE_FORMAT(TU_NGAY, '%d/%m/%Y')),
    CONCAT('Hợp đồng xác định thời hạn: Từ ngày ', DATE_FORMAT(TU_NGAY, '%d/%m/%Y'), ' đến hết ngày ', DATE_FORMAT(DEN_NGAY, '%d/%m/%Y')));
UPDATE HOP_DONG h JOIN NHAN_VIEN n ON n.NHANVIENID = h.NHANVIENID
  SET h.TEN_NLD = n.HO_VA_TEN, h.SO_CMND_NLD = n.SO_CMND, h.NOI_CAP_CMND_NLD = n.NOI_CAP,
      h.NGAY_CAP_NLD = DATE_FORMAT(n.NGAY_CAP, '%Y-%c-%e'), h.NGAY_SINH_NLD = DATE_FORMAT(n.NGAY_SINH, '%d/%m/%Y');
UPDATE HOP_DONG SET PHONG_BAN = 'Phòng Hành chính - Nhân sự', TIEN_CHU_CONG = ' mười triệu', TIEN_CHU_BAO_HIEM = ' một triệu năm mươi nghìn' WHERE HOPDONGID = 'HD00001';
UPDATE HOP_DONG SET PHONG_BAN = 'Phòng Hành chính - Nhân sự', TIEN_CHU_CONG = ' mười lăm triệu', TIEN_CHU_BAO_HIEM = ' một triệu năm trăm bảy mươi lăm nghìn' WHERE HOPDONGID = 'HD00002';
UPDATE HOP_DONG SET PHONG_BAN = 'Phòng Hành chính - Nhân sự', TIEN_CHU_CONG = ' mười triệu', TIEN_CHU_BAO_HIEM = ' một triệu năm mươi nghìn' WHERE HOPDONGID = 'HD00003';
UPDATE HOP_DONG SET PHONG_BAN = 'Phòng Kinh doanh', TIEN_CHU_CONG = ' sáu triệu', TIEN_CHU_BAO_HIEM = ' sáu trăm ba mươi nghìn' WHERE HOPDONGID = 'HD00004';
UPDATE HOP_DONG SET PHONG_BAN = 'Xưởng dịch vụ', TIEN_CHU_CONG = ' sáu triệu năm trăm nghìn', TIEN_CHU_BAO_HIEM = ' sáu trăm tám mươi hai nghìn năm trăm' WHERE HOPDONGID = 'HD00005';

-- A recruitment period with three applicant files: one knows only the birth
-- year, one the full birth date, and one was hired (as NV00008).
INSERT INTO KY_TUYEN_NHAN_VIEN (KYTUYENNVID, NOI_DUNG_TUYEN, SO_LUONG, YEU_CAU_CO_BAN, GHI_CHU) VALUES
(1, 'Tuyển kỹ thuật viên và nhân viên kinh doanh quý IV/2026', 3, 'Tốt nghiệp trung cấp trở lên, có bằng lái B2 là lợi thế', 'Phỏng vấn thứ Bảy hằng tuần');
INSERT INTO HO_SO (HOSOID, KYTUYENNVID, CHUCVUID, HO_VA_TEN, TEL, NGANH, TRINH_DO_CHUYEN_MON, LOAI_HINH_DAO_TAO, KINH_NGHIEM,
  NGAY_SINH, NAM_SINH, DIA_CHI_LD, GIOI_TINH, NCKS_QH, NCKS_TP, SO_CMND, NOI_CAP, NGAY_CAP, DAN_TOC, TON_GIAO, GHI_CHU, DUOC_TUYEN) VALUES
('HS00001', 1, 4, 'Đinh Văn Hùng', '0912000111', 'Sửa chữa ô tô', 'Trung cấp', 'Chính quy', '2 năm ở gara tư nhân',
  NULL, 1999, '14 Trường Chinh', 'Nam', NULL, '01', '001099004455', 'Công an Hà Nội', '2018-03-20', 'Kinh', NULL, NULL, 0),
('HS00002', 1, 3, 'Lý Thị Mai', '0986222333', 'Quản trị kinh doanh', 'Đại học', 'Chính quy', 'Mới tốt nghiệp',
  '2002-04-09', NULL, '21 Kim Mã', 'Nữ', NULL, '01', '001302006677', 'Công an Hà Nội', '2020-05-15', 'Kinh', NULL, 'Ưu tiên phòng kinh doanh', 0),
('HS00003', 1, 4, 'Bùi Quang Khải', '0945888999', 'Cơ khí', 'Cao đẳng', 'Chính quy', '1 năm lắp ráp thùng xe',
  '2000-01-25', NULL, '9 Cách Mạng Tháng Tám', 'Nam', '916', '92', '092200001234', 'Công an Cần Thơ', '2017-02-01', 'Kinh', NULL, NULL, 1);
UPDATE NHAN_VIEN SET KYTUYENNVID = 1 WHERE NHANVIENID = 'NV00008';

-- An apprenticeship agreement of NV00006, with its period in the employee row.
INSERT INTO HOC_THU_VIEC (HOCTHUVIECID, NHANVIENID, TIEN_LUONG, CHUC_VU, HOC_VIEC_TU_NGAY, HOC_VIEC_DEN_NGAY, MUC_LUONG,
  TEN_NLD, NGAY_SINH_NLD, TRINH_DO_NLD, NGANH_NLD, DIA_CHI_NLD, SO_CMND_NLD, NOI_CAP_CMND_NLD, NGAY_CAP_CMND_NLD, CHUC_DANH,
  TEN_GIAM_DOC, TEN_CONG_TY, DIA_CHI_CONG_TY, DIEN_THOAI_CONG_TY, PHUONG_TIEN_DI_LAM, TIEN_CHU_CONG, THOI_GIAN_THU_VIEC,
  PHAN_TRAM_CUA_LUONG_CB, QUY_DINH_LUONG_CB_HT, LA_THU_VIEC, NGAY_TAO) VALUES
('HV-2023/01', 'NV00006', 5525000, 'Giám đốc', '2022-12-9', '2023-1-8', 5525000,
  'Vũ Đức Giang', '2001', 'Không qua đào tạo', 0, '5 Hoàng Văn Thái, Thanh Khê, Đà Nẵng', NULL, NULL, '2000-1-1', 'Học việc kỹ thuật viên',
  'Nguyễn Văn An', 'Công ty TNHH Ô tô Torvo', 'Số 1 Đường Giải Phóng, Hoàng Mai, Hà Nội', '024 3868 0000', 'Tự túc',
  ' năm triệu năm trăm hai mươi lăm nghìn', '01 tháng', 85, 6500000, 0, '2022-12-08 09:00:00');
UPDATE NHAN_VIEN SET HOC_VIEC_TU = '2022-12-09', HOC_VIEC_DEN = '2023-01-08' WHERE NHANVIENID = 'NV00006';
UPDATE HOC_THU_VIEC SET SO_CMND_NLD = '048201005566', NOI_CAP_CMND_NLD = 'Công an Đà Nẵng'
WHERE HOCTHUVIECID = 'HV-2023/01';

-- Personnel decisions and the resignation of NV00007.
INSERT INTO CAC_QUYET_DINH (CACQUYETDINHID, NHANVIENID, NGAY_CO_HIEU_LUC, NOI_DUNG, LY_DO, NGHI_VIEC, HOPDONGID) VALUES
('QD-2013/01', 'NV00001', '2013-05-01', 'Bổ nhiệm Giám đốc', '', 0, 'HD00002'),
('QD-2020/07', 'NV00002', '2020-07-01', 'Bổ nhiệm Trưởng phòng Hành chính - Nhân sự', '', 0, NULL),
('QD-2025/11', 'NV00007', '2025-11-30', 'Chấm dứt hợp đồng lao động', 'Nghỉ việc theo nguyện vọng', 1, NULL);
UPDATE NHAN_VIEN SET QUYET_DINH_GAN_NHAT = 'QD-2013/01', NGAY_DUA_QUYET_DINH = '2013-05-01' WHERE NHANVIENID = 'NV00001';
UPDATE NHAN_VIEN SET QUYET_DINH_GAN_NHAT = 'QD-2020/07', NGAY_DUA_QUYET_DINH = '2020-07-01' WHERE NHANVIENID = 'NV00002';
UPDATE NHAN_VIEN SET QUYET_DINH_GAN_NHAT = 'QD-2025/11', NGAY_DUA_QUYET_DINH = '2025-11-30' WHERE NHANVIENID = 'NV00007';
INSERT INTO NGHI_VIEC (NHANVIENID, NGAY_NGHI, LY_DO, GHI_CHU) VALUES
('NV00007', '2025-12-01', 'Nghỉ việc theo nguyện vọng', 'Đã bàn giao công việc');

INSERT INTO THE_BAO_HIEM (SO_BAO_HIEM, NHANVIENID, NOI_DANG_KY, NGAY_BAT_DAU, NGAY_KET_THUC, GHI_CHU, NGAY_DANG_KY) VALUES
('DN4010110012345', 'NV00001', 'Bệnh viện Bạch Mai', '2026-01-01', '2026-12-31', NULL, '2025-12-15'),
('DN4010114056789', 'NV00002', 'Bệnh viện E', '2026-01-01', '2026-12-31', NULL, '2025-12-15');
-- End of: HR desk: departments, positions, employees and attendance

-- HR desk: public holidays of the current year (one-off rows) and the
-- yearly New Year, which the holiday class leaves out.
INSERT INTO NGAY_LE (tu_ngay, den_ngay, TEN, HE_SO, hang_nam) VALUES
(MAKEDATE(YEAR(CURDATE()), 1), MAKEDATE(YEAR(CURDATE()), 1), 'Tết Dương lịch', 3, 1),
(STR_TO_DATE(CONCAT(YEAR(CURDATE()), '-04-30'), '%Y-%m-%d'), STR_TO_DATE(CONCAT(YEAR(CURDATE()), '-05-01'), '%Y-%m-%d'), 'Giải phóng miền Nam và Quốc tế Lao động', 3, 0),
(STR_TO_DATE(CONCAT(YEAR(CURDATE()), '-09-02'), '%Y-%m-%d'), STR_TO_DATE(CONCAT(YEAR(CURDATE()), '-09-02'), '%Y-%m-%d'), 'Quốc khánh', 3, 0);
-- End of: HR desk: public holidays

-- HR desk: two employees who resigned within the last six months, for the
-- archive of resignations (which opens on the last six months).
INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, DA_NGHI, NGAY_VAO, NGAY_KY_HD) VALUES
('NV00009', 'Ngô Thanh Lam', 'PB00001', 3, 1, '2020-03-02', '2020-05-02'),
('NV00010', 'Trịnh Văn Minh', 'PB00003', 4, 1, '2022-08-15', '2022-10-15');
INSERT INTO NGHI_VIEC (NHANVIENID, NGAY_NGHI, LY_DO, GHI_CHU) VALUES
('NV00009', CURDATE() - INTERVAL 1 MONTH, 'Chuyển nơi ở', 'Đã bàn giao hồ sơ'),
('NV00010', CURDATE() - INTERVAL 4 MONTH, 'Đi học', NULL);
-- End of: HR desk: recent resignations

-- HR desk: agreements for the register, which opens on the last 60 days: a
-- probation and an apprenticeship agreement made today and a probation
-- agreement made 70 days ago (listed only by a name or date search).
INSERT INTO HOC_THU_VIEC (HOCTHUVIECID, NHANVIENID, TIEN_LUONG, CHUC_VU, HOC_VIEC_TU_NGAY, HOC_VIEC_DEN_NGAY, MUC_LUONG,
  TEN_NLD, NGAY_SINH_NLD, TRINH_DO_NLD, NGANH_NLD, DIA_CHI_NLD, CHUC_DANH, TEN_GIAM_DOC, TEN_CONG_TY,
  PHUONG_TIEN_DI_LAM, TIEN_CHU_CONG, THOI_GIAN_THU_VIEC, PHAN_TRAM_CUA_LUONG_CB, QUY_DINH_LUONG_CB_HT,
  THU_VIEC_TU, THU_VIEC_DEN, LA_THU_VIEC, NGAY_TAO) VALUES
('TV-DEMO/01', 'NV00008', 2822000, 'Giám đốc', NULL, NULL, 2822000, 'Bùi Quang Khải', '25/01/2000', 'Cao đẳng', 0,
  '9 Cách Mạng Tháng Tám', 'Kỹ thuật viên thử việc', 'Nguyễn Văn An', 'Công ty TNHH Ô tô Torvo', 'Xe máy',
  ' hai triệu tám trăm hai mươi hai nghìn', '02 tháng', 85, 3320000,
  DATE_FORMAT(CURDATE(), '%d/%m/%Y'), DATE_FORMAT(CURDATE() + INTERVAL 2 MONTH, '%d/%m/%Y'), 1, NOW()),
('HV-DEMO/02', 'NV00004', 2822000, 'Giám đốc', DATE_FORMAT(CURDATE(), '%Y-%c-%e'),
  DATE_FORMAT(CURDATE() + INTERVAL 1 MONTH, '%Y-%c-%e'), 2822000, 'Phạm Thu Dung', '1998', 'Đại học', 0,
  'Hà Nội', 'Học việc kế toán', 'Nguyễn Văn An', 'Công ty TNHH Ô tô Torvo', 'Tự túc',
  ' hai triệu tám trăm hai mươi hai nghìn', '01 tháng', 85, 3320000, NULL, NULL, 0, NOW()),
('TV-DEMO/03', 'NV00005', 3320000, 'Giám đốc', NULL, NULL, 3320000, 'Hoàng Văn Em', '1990', 'Trung cấp', 0,
  'Cần Thơ', 'Thợ sơn thử việc', 'Nguyễn Văn An', 'Công ty TNHH Ô tô Torvo', 'Xe máy',
  ' ba triệu ba trăm hai mươi nghìn', '02 tháng', 100, 3320000,
  DATE_FORMAT(CURDATE() - INTERVAL 70 DAY, '%d/%m/%Y'), DATE_FORMAT(CURDATE() - INTERVAL 10 DAY, '%d/%m/%Y'), 1,
  NOW() - INTERVAL 70 DAY);
-- As the agreement dialogs fill them: the firm's address and telephone and
-- the identity card of the employee (dates kept as text, year first).
UPDATE HOC_THU_VIEC SET DIA_CHI_CONG_TY = 'Số 1 Đường Giải Phóng, Hoàng Mai, Hà Nội',
  DIEN_THOAI_CONG_TY = '024 3868 0000'
WHERE HOCTHUVIECID IN ('TV-DEMO/01', 'HV-DEMO/02', 'TV-DEMO/03');
UPDATE HOC_THU_VIEC SET SO_CMND_NLD = '092200001234', NGAY_CAP_CMND_NLD = '2017-2-1',
  NOI_CAP_CMND_NLD = 'Công an Cần Thơ' WHERE HOCTHUVIECID = 'TV-DEMO/01';
UPDATE HOC_THU_VIEC SET SO_CMND_NLD = '004198001122', NGAY_CAP_CMND_NLD = '2016-8-8',
  NOI_CAP_CMND_NLD = 'Công an Cao Bằng' WHERE HOCTHUVIECID = 'HV-DEMO/02';
UPDATE HOC_THU_VIEC SET SO_CMND_NLD = '049080003344', NGAY_CAP_CMND_NLD = '2014-4-1',
  NOI_CAP_CMND_NLD = 'Công an Quảng Nam' WHERE HOCTHUVIECID = 'TV-DEMO/03';
-- End of: HR desk: recent agreements

-- Payroll: pay slips and the period inputs
-- Lunch allowance per day and the value of a rice voucher.
UPDATE THAM_SO SET TIEN_COM_HO_TRO = 30000, GIA_TRI_PHIEU_GAO = 250000;

-- December 2026 (KYID 24, 26/11 to 25/12), the period after the November
-- attendance above, for the same six employees: a day of paid leave, an
-- unexcused absence and a half day, overtime on Sundays and weekdays and
-- internal duties, with the totals the attendance computation gives. The
-- leave balances carry on from November.
INSERT INTO CHAMCONG (NHANVIENID, KYID, NOI_DUNG, GHI_CHU, CHUC_VU, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, N15, N16, N17, N18, N19, N20, N21, N22, N23, N24, N25, N26, N27, N28, N29, N30, N31, NGAY_CONG, SO_NGAY_LE_TET, SO_NGAY_NGHI_PHEP, SO_NGAY_NGHI_BU, SO_NGAY_CONG_TAC, SO_NGAY_CHE_DO, NGHI_OM, TONG_SO_NGAY_CONG, HUONG_CHE_DO_BH, VIEC_RIENG, KHONG_PHEP, LAM_THEM_NEU_NGHI_BU, TONG_NGAY_KHONG_HUONG_CONG, NGOAI_GIO_NGAY_THUONG, NGOAI_GIO_CHU_NHAT, NGOAI_GIO_LE, TRUC_NOI_BO_NGAY_THUONG, TRUC_NOI_BO_CHU_NHAT, TRUC_NOI_BO_LE, TRUC_TONG, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA, NG_CHIUTHUE, TONG_NGOAI_GIO, SO_NGAY_QUY_DINH, DUOC_HUONG_PHIEU_GAO, DA_CHAM, NGAY_NGHI_CON_LAI, M_NGAY_NGHI_CON_LAI, NGAY_NGHI_DUOC_CHUYEN, NGAY_NGHI_THEO_TM, M_NGAY_NGHI_CUA_THANG, M_NGAY_NGHI_THEO_TN, M_NGAY_NGHI_CHUYEN_NAM_TRUOC, NGAY_NGHI_CUA_THANG, NGAY_NGHI_THEO_TN, NGAY_NGHI_CHUYEN_NAM_TRUOC) VALUES
('NV00001', 24, NULL, NULL, 'Giám đốc',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "28/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "29/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "01/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "05/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "06/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "07/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "08/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "12/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "13/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "14/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "15/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "19/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "20/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "21/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "22/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/12",\n    "THU": 5\n}\n',
  NULL,
  24, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 24, 1, 0, 6, 0, 0, 0, 4, 2, 0, 4, 2, 0),
('NV00002', 24, NULL, NULL, 'Trưởng phòng',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "TR",\n    "NGAY": "27/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "28/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "29/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "01/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "P",\n    "NGAY": "02/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "05/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "06/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "07/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "08/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "12/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "13/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "14/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "15/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "19/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "20/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "21/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "22/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/12",\n    "THU": 5\n}\n',
  NULL,
  23, 0, 1, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 21, 0, 0, 24, 1, 0, 2, 0, 0, 0, 3, 0, 0, 2, 0, 0),
('NV00003', 24, NULL, NULL, 'Nhân viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "28/11",\n    "THU": 6\n}\n',
  '{\n    "NG": "4",\n    "NGAY": "29/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "01/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "05/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "06/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "07/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "2",\n    "NGAY": "08/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "12/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "13/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "14/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "2",\n    "NGAY": "15/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "19/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "20/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "21/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "22/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/12",\n    "THU": 5\n}\n',
  NULL,
  24, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0.8, 1, 0, 0, 0, 0, 0, 22, 0.8, 1.8, 24, 1, 0, 2, 0, 0, 0, 2, 0, 0, 2, 0, 0),
('NV00004', 24, NULL, NULL, 'Nhân viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "28/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "29/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "01/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "05/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "06/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "07/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "08/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "KP",\n    "NGAY": "11/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "12/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "13/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "14/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "15/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "19/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "20/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "21/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "22/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/12",\n    "THU": 5\n}\n',
  NULL,
  23, 0, 0, 0, 0, 0, 0, 23, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, 24, 0, 0, 1.5, 0, 0, 0, 1.5, 0, 0, 1.5, 0, 0),
('NV00005', 24, NULL, NULL, 'Kỹ thuật viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "28/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "29/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "01/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "3",\n    "NGAY": "03/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "3",\n    "NGAY": "04/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "05/12",\n    "THU": 6\n}\n',
  '{\n    "NG": "8",\n    "NGAY": "06/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "07/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "08/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "09/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "12/12",\n    "THU": 6\n}\n',
  '{\n    "NG": "TR",\n    "NGAY": "13/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "TR",\n    "NGAY": "14/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "15/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "19/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "20/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "21/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "22/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/12",\n    "THU": 5\n}\n',
  NULL,
  24, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 1.1, 2, 0, 1, 1, 0, 0, 22, 1.4, 3.1, 24, 1, 0, 6, 0, 0, 0, 5, 1, 0, 5, 1, 0),
('NV00006', 24, NULL, NULL, 'Kỹ thuật viên',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "26/11",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "27/11",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "28/11",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "29/11",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "30/11",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "01/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "02/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "03/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "04/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "05/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "06/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "07/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "08/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NG": "2",\n    "NGAY": "09/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "10/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "11/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "12/12",\n    "THU": 6\n}\n',
  '{\n    "NGAY": "13/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "14/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "15/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "16/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "17/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "18/12",\n    "THU": 5\n}\n',
  '{\n    "CONGCHINH": "X/2",\n    "NGAY": "19/12",\n    "THU": 6\n}\n',
  '{\n    "NG": "TR",\n    "NGAY": "20/12",\n    "THU": 7\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "21/12",\n    "THU": 1\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "22/12",\n    "THU": 2\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "23/12",\n    "THU": 3\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "24/12",\n    "THU": 4\n}\n',
  '{\n    "CONGCHINH": "X",\n    "NGAY": "25/12",\n    "THU": 5\n}\n',
  NULL,
  24, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0.4, 0, 0, 0, 1, 0, 0, 22, 0.1, 0.4, 24, 0, 0, 2, 0, 0, 0, 2, 0, 0, 2, 0, 0);

-- The period's inputs: bonuses (the director's makes his pay taxable), two
-- advances of one employee, a first-instalment advance and a New Year
-- holiday bonus.
INSERT INTO THUONG (NHANVIENID, KYID, SO_TIEN, GHI_CHU) VALUES
('NV00001', 24, 5000000, 'Thưởng hoàn thành kế hoạch năm'),
('NV00003', 24, 1500000, 'Thưởng doanh số tháng 12');
INSERT INTO TAM_UNG (NHANVIENID, KYID, NGAY_TAM_UNG, NOI_DUNG, SO_TIEN) VALUES
('NV00005', 24, '2026-12-03', 'Tạm ứng lương', 1000000),
('NV00005', 24, '2026-12-15', 'Tạm ứng việc gia đình', 500000);
INSERT INTO TAM_UNGD1 (NHANVIENID, KYID, SO_TIEN) VALUES
('NV00002', 24, 3000000);
INSERT INTO THUONG_LE (NHANVIENID, KYID, SO_TIEN, GHI_CHU) VALUES
('NV00004', 24, 500000, 'Thưởng Tết Dương lịch');
-- Two expenses of the period.
INSERT INTO CHI_TIEU (KYID, CHITIEUID, SO_TIEN, GHI_CHU, LA_TIEN_MAC, NGAY_CHI) VALUES
(24, 'C00001', 2500000, 'Tiền điện tháng 12', FALSE, '2026-12-20'),
(24, 'C00002', 800000, 'Văn phòng phẩm\nGiấy in, mực in', FALSE, '2026-12-22');
-- End of: Payroll: pay slips and the period inputs

-- Service quotation: one stored quotation for the demo vehicle, with lines in
-- all six tabs priced as the quotation's line models price them (VAT 10 %).
INSERT INTO `PHIEU_BAO_GIA` (`PHIEUBAOGIAID`, `SOPHIEUID`, `USERNAME`, `KHID`, `BIEN_SO`, `TEN_KH`,
  `DIA_CHI_KH`, `DIEN_THOAI_KH`, `FAX_KH`, `MST_KH`, `TEN_NLH`, `DIEN_THOAI_NLH`, `EMAIL_KH`,
  `LOAICONGVIECID`, `TEN_LOAI_CV`, `SO_KM_MOI`, `YEU_CAU_KH`, `NGAY_BAO_GIA`, `TEN_CVDV`,
  `DIEN_THOAI_CVDV`, `TINH_TRANG`, `HOAN_TAT`, `CO_CHI_HH`, `HOA_HONG_THUC_CHI`, `HOA_HONG_CO_THE`,
  `TONG_TIEN`, `LOI_NHUAN`, `LUU_Y`) VALUES
  ('5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01', 'BG17060001', 'admin', 'KH00001', '29C-123.45',
   'Công ty TNHH Vận tải Hoàng Long', 'Số 12 đường Nguyễn Văn Linh, Gia Lâm, Hà Nội', '02438271234',
   '02438271235', '0105678912', 'Nguyễn Văn Hùng', '0912345678', 'info@hoanglong.vn',
   'LCV01', 'Bảo dưỡng định kỳ', 85230, 'Bảo dưỡng 80.000 km, gò và sơn lại cản trước.',
   '2017-06-02', 'Quản trị hệ thống', '0901000001', 1, 0, 0, 0, 0,
   2068000, 130000, 'Báo giá có hiệu lực trong 15 ngày.');

INSERT INTO `PHIEU_BAO_GIA_VTPT_GC` (`PHIEUBAOGIAVTPTGCID`, `PHIEUBAOGIAID`, `MASCID`, `VTPTID`, `TEN_VTPT`,
  `TEN_DVT`, `SL_YEU_CAU`, `DON_GIA`, `GIAM_GIA`, `THANH_TIEN`, `TIEN_GIAM`, `VAT`, `GIA_VON`,
  `IS_KHOA`, `IS_VT_PHU_TUNG`, `IS_DANH_DAU_1`, `IS_DANH_DAU_2`, `TIEN_DOI_TAC`, `TEN_DOI_TAC`) VALUES
  ('5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3b01', '5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01', 'SC01', 'VT0001',
   'Lọc dầu động cơ', 'Cái', 2, 450000, 0, 990000, 0, 10, 760000, FALSE, TRUE, FALSE, FALSE, 0, NULL);

INSERT INTO `PHIEU_BAO_GIA_CONG_LD` (`PHIEUBAOGIAID`, `PHIEUBAOGIACONGLDID`, `MASCID`, `CONGLAODONGID`,
  `TEN_CONG_LD`, `TEN_DVT`, `DON_GIA`, `SO_LUONG`, `VAT`, `TOSUACHUAID`, `GIAM`, `THANH_TIEN`, `TIEN_GIAM`,
  `GIA_VON`, `TIEN_DOI_TAC`) VALUES
  ('5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01', '5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3c01', 'SC01', 'CLD001',
   'Bảo dưỡng cấp 1', 'Bộ', 45000, 4, 10, 'TO01', 0, 198000, 0, 180000, 0);

INSERT INTO `PHIEU_BAO_GIA_CLD_DONG_SON` (`PHIEUBAOGIACLDDONGSONID`, `PHIEUBAOGIAID`, `MASCID`, `TOSUACHUAID`,
  `DINHMUCDONGSONID`, `DIEN_GIAI`, `TEN_DVT`, `SO_LUONG`, `SO_CONG`, `DON_GIA`, `VAT`, `GIAM`, `THANH_TIEN`,
  `GIA_VON`, `TIEN_GIAM`, `IS_DONG`) VALUES
  ('5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3d01', '5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01', 'SC01', 'TO02', 'DS002',
   'Gò cản trước', 'Cái', 1, 10, 500000, 10, 0, 550000, 0, 0, TRUE),
  ('5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3d02', '5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01', 'SC01', 'TO02', 'DS001',
   'Sơn cửa cabin', 'Cái', 1, 6, 300000, 10, 0, 330000, 0, 0, FALSE);

INSERT INTO `PHIEU_BAO_GIA_VT_DS` (`PHIEUBAOGIAVTDSID`, `PHIEUBAOGIAID`, `DVTID`, `VTPTID`, `TEN_VTPT`,
  `TEN_DVT`, `SO_LUONG`, `DON_GIA`, `VAT`, `THANH_TIEN`, `GIA_VON`, `IS_VT_DONG`, `GIAM_GIA`) VALUES
  ('5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3e01', '5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01', 'DVT003', 'VT0003',
   'Sơn phủ màu trắng', 'Lít', 2, 320000, 10, 704000, 540000, FALSE, 0),
  ('5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3e02', '5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01', 'DVT003', 'VT0003',
   'Sơn phủ màu trắng', 'Lít', 1, 320000, 10, 352000, 270000, TRUE, 0);
-- End of: service quotation

-- Service registers: stock receipts (one without a
-- warehouse) and an issue, reserve and ordinary purchase requests on several
-- dates (one of each completed) and two commission proposals for the
-- invoiced orders.
-- (The open parts sale PB17070001 is the one waiting for its stock issue above.)
UPDATE `PHIEU_BAN_VT` SET `NGAY_BAO_GIA` = '2017-07-06' WHERE `PHIEUBANVTID` = '7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b11';

INSERT INTO `PHK_NHAP_XUAT` (`PHIEUNXID`, `USERNAME`, `KHOID`, `SOPHIEUID`, `SOPHIEUNX`, `NGAY_PHIEU`, `NGAYNX`,
  `IS_PHIEU_NHAP`, `IS_HOAN_TAT`, `TEN_NCC`, `NCCID`, `KHID`, `TEN_KH`, `GHI_CHU`, `TONG_TIEN`) VALUES
  ('8e5b3c0d-2f40-4d6e-9b7c-3a4b5c6d7e01', 'admin', '1', 'PN17060001', NULL, '2017-06-02', '2017-06-02', 1, 1,
   'Công ty CP Cơ khí Đóng thùng Việt Phát', 'NCC0001', NULL, NULL, 'Nhập lọc dầu và dầu máy', 8140000),
  ('8e5b3c0d-2f40-4d6e-9b7c-3a4b5c6d7e02', 'admin', NULL, 'PN17070001', NULL, '2017-07-01', NULL, 1, 0,
   'Công ty CP Cơ khí Đóng thùng Việt Phát', 'NCC0001', NULL, NULL, 'Chưa chọn kho nhập', 2112000),
  ('8e5b3c0d-2f40-4d6e-9b7c-3a4b5c6d7e03', 'admin', '1', 'PX17070001', '000123', '2017-07-04', '2017-07-04', 0,
   1, NULL, NULL, 'KH00001', 'Công ty TNHH Vận tải Hoàng Long', 'Xuất cho phiếu SC17070001', 495000);

-- Their lines, priced as the stock desk prices them (the catalogue's sale
-- price, 10 % VAT): each document's total is the sum of its lines.
INSERT INTO `PHK_NHAP_XUAT_CHI_TIET` (`PHIEUSUACHUAID`, `PHIEUBANVTID`, `VTPTID`, `TEN_VTPT`, `TEN_DVT`, `SO_LUONG`,
  `VAT`, `DON_GIA`, `THANH_TIEN`, `PHIEUNXID`, `NGAY_DONG`, `SL_TON_TRUOC`, `SL_TON_SAU`, `IS_PHIEU_NHAP`, `KHOID`,
  `DON_GIA_BAN`, `SL_TON_HT`) VALUES
  (NULL, NULL, 'VT0001', 'Lọc dầu động cơ', 'Cái', 8, 10, 450000, 3960000, '8e5b3c0d-2f40-4d6e-9b7c-3a4b5c6d7e01',
   '2017-06-02', 1, 9, 1, '1', 450000, 1),
  (NULL, NULL, 'VT0002', 'Dầu động cơ 15W-40', 'Lít', 40, 10, 95000, 4180000, '8e5b3c0d-2f40-4d6e-9b7c-3a4b5c6d7e01',
   '2017-06-02', 0, 40, 1, '1', 95000, 0),
  (NULL, NULL, 'VT0003', 'Sơn phủ màu trắng', 'Lít', 6, 10, 320000, 2112000, '8e5b3c0d-2f40-4d6e-9b7c-3a4b5c6d7e02',
   '2017-07-01', NULL, NULL, 1, NULL, 320000, NULL),
  ('3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11', NULL, 'VT0001', 'Lọc dầu động cơ', 'Cái', 1, 10, 450000, 495000,
   '8e5b3c0d-2f40-4d6e-9b7c-3a4b5c6d7e03', '2017-07-04', 9, 8, 0, '1', 450000, 9);

INSERT INTO `PHK_DN_DU_TRU` (`PHKDNDUTRUID`, `USERNAME`, `SOPHIEUID`, `NGAY_TAO`, `NGAY_LAP`, `IS_HOAN_TAT`,
  `IS_SU_DUNG`, `LY_DO`, `TEN_NCC`, `NCCID`, `TONG_TIEN`) VALUES
  ('9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f01', 'admin', 'DT17050001', '2017-05-15 09:00:00', '2017-05-15 09:00:00', 1,
   1, 'Dự trữ dầu nhớt quý 3', 'Công ty CP Cơ khí Đóng thùng Việt Phát', 'NCC0001', 3800000),
  ('9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f02', 'admin', 'DT17070001', '2017-07-05 14:30:00', '2017-07-05 14:30:00', 0,
   1, 'Dự trữ sơn cho tổ đồng sơn', 'Công ty CP Cơ khí Đóng thùng Việt Phát', 'NCC0001', 1920000);

-- What the two reserve requests print: the supplier's particulars, the order
-- template, no delivery fee, and their lines (catalogue prices, 10 % VAT).
UPDATE `PHK_DN_DU_TRU` SET `DIA_CHI_NCC` = 'Km 12 Quốc lộ 5, Gia Lâm, Hà Nội', `DIEN_THOAI_NCC` = '02438765432',
  `FAX_NCC` = '02438765433', `MST_NCC` = '0100987654', `EMAIL_NCC` = 'kinhdoanh@vietphat.vn', `PHI_GUI_HANG` = 0
WHERE `PHKDNDUTRUID` IN ('9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f01', '9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f02');
UPDATE `PHK_DN_DU_TRU` SET `MAUDONHANGID` = 'MDH01', `TONG_TIEN` = 4180000
WHERE `PHKDNDUTRUID` = '9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f01';
UPDATE `PHK_DN_DU_TRU` SET `MAUDONHANGID` = 'MDH03', `TONG_TIEN` = 2112000
WHERE `PHKDNDUTRUID` = '9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f02';

INSERT INTO `PHK_DN_THONG_THUONG` (`PHKDNTTID`, `USERNAME`, `SOPHIEUID`, `NGAY_TAO`, `NGAY_LAP`, `IS_HOAN_TAT`,
  `IS_SU_DUNG`, `LY_DO`, `TEN_NCC`, `NCCID`) VALUES
  ('9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f11', 'admin', 'TT17060001', '2017-06-10 08:15:00', '2017-06-10 08:15:00', 1, 1,
   'Má phanh cho xe 29C-123.45', 'Công ty CP Cơ khí Đóng thùng Việt Phát', 'NCC0001'),
  ('9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f12', 'admin', 'TT17070001', '2017-07-08 10:00:00', '2017-07-08 10:00:00', 0, 1,
   'Lọc gió cho phiếu SC17070002', 'Công ty CP Cơ khí Đóng thùng Việt Phát', 'NCC0001');

INSERT INTO `PHIEU_DX_CHI_HOA_HONG` (`PHIEUDEXUATHHID`, `SO_PHIEU`, `USERNAME`, `PHIEUSUACHUAID`, `PHIEUBANVTID`,
  `KHACH_HANG`, `DIA_CHI`, `CMND_GPLX`, `NGAY_CAP`, `HOA_HONG_DE_XUAT`, `HOA_HONG_THUC_CHI`, `NV_DE_XUAT`,
  `NGAY_TAO`, `NGAY_CHI`, `LOAI_PHIEU_SUA_CHUA`) VALUES
  ('a07d5e2f-4b62-4f80-9d9e-5c6d7e8f9a01', 'HH.17060001', 'admin', '3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a03', NULL,
   'Nguyễn Văn Hùng', 'Gia Lâm, Hà Nội', '012345678', '2010-03-15', 230000, 200000, 'Quản trị hệ thống',
   '2017-06-22 10:00:00', '2017-06-25', 1),
  ('a07d5e2f-4b62-4f80-9d9e-5c6d7e8f9a02', 'HH.17060002', 'admin', NULL, '7d4a2b9c-1e3f-4c5d-8a6b-2f3e4d5c6b03',
   'Phạm Thành Công', 'Long Biên, Hà Nội', '013579246', '2012-08-01', 137500, 137500, 'Quản trị hệ thống',
   '2017-06-23 15:30:00', NULL, 0);
-- End of: service registers
-- Purchase requests: order templates and one reserve request to NCC0002
-- with two lines (catalogue prices, 10 % VAT).
INSERT INTO `DC_MAU_DON_HANG` (`MAUDONHANGID`, `TEN_MAU`) VALUES
  ('MDH01', 'Đơn hàng phụ tùng định kỳ'), ('MDH02', 'Đơn hàng gấp'), ('MDH03', 'Đơn hàng vật tư sơn');

INSERT INTO `PHK_DN_DU_TRU` (`PHKDNDUTRUID`, `MAUDONHANGID`, `NCCID`, `SOPHIEUID`, `NGAY_LAP`, `PHI_GUI_HANG`,
  `IS_HOAN_TAT`, `LY_DO`, `TEN_NCC`, `DIA_CHI_NCC`, `DIEN_THOAI_NCC`, `FAX_NCC`, `MST_NCC`, `EMAIL_NCC`,
  `TONG_TIEN`) VALUES
  ('7d2a4c1e-5f60-4a8b-9c3d-2e1f0a9b8c01', 'MDH01', 'NCC0002', 'MDT.17070001', '2017-07-05 00:00:00', 150000,
   FALSE, 'Bổ sung phụ tùng bảo dưỡng tháng 7', 'Công ty TNHH Phụ tùng Ô tô Sài Gòn',
   '120 Huỳnh Tấn Phát, Quận 7, Hồ Chí Minh', '02837712345', '02837712346', '0301122334', 'sales@phutungsg.vn',
   9130000);

INSERT INTO `PHK_DN_DU_TRU_CHI_TIET` (`PHKDNDUTRUID`, `DVTID`, `VTPTID`, `TEN_VTPT`, `TEN_DVT`, `SO_LUONG`, `VAT`,
  `DON_GIA`, `THANH_TIEN`, `SL_TON_HT`, `DON_GIA_BAN`, `IS_DA_NHAP`, `IS_SU_DUNG`, `KHOID`) VALUES
  ('7d2a4c1e-5f60-4a8b-9c3d-2e1f0a9b8c01', 'DVT001', 'VT0001', 'Lọc dầu động cơ', 'Cái', 10, 10, 450000,
   4950000, 8, 450000, FALSE, TRUE, '1'),
  ('7d2a4c1e-5f60-4a8b-9c3d-2e1f0a9b8c01', 'DVT003', 'VT0002', 'Dầu động cơ 15W-40', 'Lít', 40, 10, 95000,
   4180000, 40, 95000, FALSE, TRUE, '1');
INSERT INTO `PHK_DN_DU_TRU_CHI_TIET` (`PHKDNDUTRUID`, `DVTID`, `VTPTID`, `TEN_VTPT`, `TEN_DVT`, `SO_LUONG`, `VAT`,
  `DON_GIA`, `THANH_TIEN`, `SL_TON_HT`, `DON_GIA_BAN`, `IS_DA_NHAP`, `IS_SU_DUNG`, `KHOID`) VALUES
  ('9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f01', 'DVT003', 'VT0002', 'Dầu động cơ 15W-40', 'Lít', 40, 10, 95000,
   4180000, 40, 95000, TRUE, TRUE, '1'),
  ('9f6c4d1e-3a51-4e7f-8c8d-4b5c6d7e8f02', 'DVT003', 'VT0003', 'Sơn phủ màu trắng', 'Lít', 6, 10, 320000,
   2112000, 6, 320000, FALSE, TRUE, '1');
-- End of: purchase requests

-- Wards of the default province's districts (Cần Thơ), for the address lists
-- of the recruitment window and the employee forms.
INSERT INTO `ward` (`wardid`, `name`, `type`, `location`, `districtid`) VALUES
  ('31117', 'Cái Khế', 'Phường', NULL, '916'),
  ('31120', 'An Hòa', 'Phường', NULL, '916'),
  ('31123', 'Thới Bình', 'Phường', NULL, '916'),
  ('31126', 'An Nghiệp', 'Phường', NULL, '916'),
  ('31150', 'Trà Nóc', 'Phường', NULL, '918'),
  ('31153', 'Thới An Đông', 'Phường', NULL, '918'),
  ('31156', 'An Thới', 'Phường', NULL, '918'),
  ('31186', 'Lê Bình', 'Phường', NULL, '919'),
  ('31189', 'Hưng Phú', 'Phường', NULL, '919'),
  ('31192', 'Hưng Thạnh', 'Phường', NULL, '919');
