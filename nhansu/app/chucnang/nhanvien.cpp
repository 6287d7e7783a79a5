/*
 * Loads one employee's NHAN_VIEN row into the NhanVien fields and writes groups of those fields
 * back. Every load and save except tonTai prepares and runs the one shared query member, so each
 * call overwrites the previous statement and its result. layThongTin reads the key already held in
 * nhanVienId, and layThongTinDayDu sets that key from its argument. luuHoSo writes by nhanVienId,
 * so a reader or an assignment of nhanVienId must come first; the other saves take the key as an
 * argument. Dates go out through ngayTuChuoi, and the family list is stored as a JSON text built
 * from a table model.
 */
#include "nhanvien.h"

#include "dataaccess.h"
#include "notifier.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

namespace {

// A date text as the dialogs write it ("yyyy-M-d", ISO also parses) bound as
// a date; an empty text binds NULL, anything else goes as typed so that the
// server refuses it rather than the store guessing.
QVariant ngayTuChuoi(const QString &text)
{
    // QVariant(QVariant::Date) is a null date variant, so an empty or all-blank text is bound as
    // NULL.
    if (text.trimmed().isEmpty())
        return QVariant(QVariant::Date);
    // Both "yyyy-M-d" and the "yyyy-MM-dd" that layThongTinDayDu writes parse here. A text that
    // does not parse, such as "abc", comes back as the text itself.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
    return d.isValid() ? QVariant(d) : QVariant(text);
}

// Text of a column: a NULL column gives an empty text.
QString chuoi(const QSqlQuery &q, const char *cot)
{
    // A NULL column gives an empty text here, because QVariant::toString of a null value is empty.
    return q.value(QLatin1String(cot)).toString();
}

// The full address: street, [district, ] province.
QString diaChi(const QString &duong, bool coQuan, const QString &quan, const QString &tinh)
{
    // Without a district the result is "street, province", with a single separator; otherwise
    // there are two separators.
    if (!coQuan)
        return duong + QStringLiteral(", ") + tinh;
    return duong + QStringLiteral(", ") + quan + QStringLiteral(", ") + tinh;
}

} // namespace

NhanVien::NhanVien() = default;

// Runs the prepared query. On failure it logs the given prefix followed by the database's error
// text and returns false.
bool NhanVien::chay(const char *loi)
{
    if (Sql::exec(query))
        return true;
    qDebug() << loi << query.lastError().text();
    return false;
}

bool NhanVien::layThongTin()
{
    // The query is cleared first because it may still hold another call's statement or result.
    query.clear();
    query.prepare(QStringLiteral(
        "select HO_VA_TEN,TEL,DATE_FORMAT(NGAY_SINH,'%d/%m/%Y') as NGAY_SINH,SO_CMND,NOI_CAP,NGAY_CAP,"
        "TRINH_DO_CHUYEN_MON,NGANH,LOAI_HINH_DAO_TAO,KINH_NGHIEM, CAO_DANG,CNNHD3T,CNKTKCN,DAI_HOC,"
        "KHONG_QUA_DAO_TAO,SC3D12,TRUNG_CAP,SO_NGUOI_TRONG_GIA_DINH,district.name as QH, province.name as TP,"
        "DIA_CHI_LD,GHI_CHU,NAM_SINH,STT_HD from NHAN_VIEN left join province on province.provinceid = "
        "NHAN_VIEN.NCKS_TP left join district on district.districtid = NHAN_VIEN.NCKS_QH where nhanvienid = "
        ":nvId limit 1"));
    query.bindValue(QStringLiteral(":nvId"), nhanVienId);
    // If the statement fails, or finds no employee with that key, the result is false. The fields
    // then keep whatever values they held before.
    if (!Sql::exec(query) || !query.next()) {
        qDebug() << "Khong the tim nv:" << query.lastError().text();
        return false;
    }
    hoVaTen = chuoi(query, "HO_VA_TEN");
    // The server formats NGAY_SINH as dd/mm/yyyy, the same day-first form that luuHoSo parses with
    // "d/M/yyyy" when it saves.
    chuoiNgaySinh = chuoi(query, "NGAY_SINH");
    namSinh = query.value(QStringLiteral("NAM_SINH")).toInt();
    tel = chuoi(query, "TEL");
    soCmnd = chuoi(query, "SO_CMND");
    noiCap = chuoi(query, "NOI_CAP");
    // Here NGAY_CAP is read as the variant's own text, while layThongTinDayDu formats it
    // explicitly as "yyyy-MM-dd".
    ngayCap = chuoi(query, "NGAY_CAP");
    trinhDoChuyenMon = chuoi(query, "TRINH_DO_CHUYEN_MON");
    nganh = chuoi(query, "NGANH");
    loaiHinhDaoTao = chuoi(query, "LOAI_HINH_DAO_TAO");
    kinhNghiem = chuoi(query, "KINH_NGHIEM");
    caoDang = query.value(QStringLiteral("CAO_DANG")).toBool();
    cnnhd3t = query.value(QStringLiteral("CNNHD3T")).toBool();
    cnktkcn = query.value(QStringLiteral("CNKTKCN")).toBool();
    daiHoc = query.value(QStringLiteral("DAI_HOC")).toBool();
    khongQuaDaoTao = query.value(QStringLiteral("KHONG_QUA_DAO_TAO")).toBool();
    sc3d12 = query.value(QStringLiteral("SC3D12")).toBool();
    trungCap = query.value(QStringLiteral("TRUNG_CAP")).toBool();
    soNguoiTrongGiaDinh = query.value(QStringLiteral("SO_NGUOI_TRONG_GIA_DINH")).toInt();
    // The combined field of study and level text, for example "<NGANH> - <TRINH_DO_CHUYEN_MON>",
    // is built only here; layThongTinDayDu does not set it.
    nganhTrinhDo = nganh + QStringLiteral(" - ") + trinhDoChuyenMon;
    diaChiLd = chuoi(query, "DIA_CHI_LD");
    sttHd = query.value(QStringLiteral("STT_HD")).toInt();
    // The district is left out when the join found no district name, which covers both a NULL key
    // and a key that matches no district row.
    diaChiDayDu = diaChi(diaChiLd, !query.value(QStringLiteral("QH")).isNull(), chuoi(query, "QH"), chuoi(query, "TP"));
    return true;
}

bool NhanVien::layThongTinDayDu(const QString &id)
{
    // The key is kept in nhanVienId, and luuHoSo later writes back by that same key.
    nhanVienId = id;
    // Forward-only is enough here, because only the first row is read.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "select HO_VA_TEN,TEL,DATE_FORMAT(NGAY_SINH,'%d/%m/%Y') as NGAY_SINH ,NAM_SINH,GIOI_TINH,SO_CMND,NOI_CAP,"
        "NGAY_CAP,TRINH_DO_CHUYEN_MON,NGANH,LOAI_HINH_DAO_TAO,KINH_NGHIEM, CAO_DANG,CNNHD3T,CNKTKCN,DAI_HOC,"
        "KHONG_QUA_DAO_TAO,SC3D12,TRUNG_CAP,SO_NGUOI_TRONG_GIA_DINH,NGUYEN_QUAN, district.name as QH, "
        "province.name as TP,DIA_CHI_LD,GIA_DINH,NGAY_VAO,TIMESTAMPDIFF(YEAR,NGAY_SINH,CURDATE()) as TUOI,"
        "TIMESTAMPDIFF(YEAR,NGAY_VAO,CURDATE()) as THAM_NIEN, NHAN_VIEN.NCKS_TP,NHAN_VIEN.NCKS_QH,HO_KHAU,"
        "HK_DIACHI,DAN_TOC,TON_GIAO,GHI_CHU,CHUCVUID,PHONGBANID,TEN_NGAN_HANG,SO_TAI_KHOAN_NGAN_HANG,"
        "GHI_CHU_KY_LUAT,GHI_CHU_NGAN_HANG from NHAN_VIEN left join province on province.provinceid = "
        "NHAN_VIEN.NCKS_TP left join district on district.districtid = NHAN_VIEN.NCKS_QH where nhanvienid = "
        ":nvId limit 1"));
    query.bindValue(QStringLiteral(":nvId"), nhanVienId);
    if (!Sql::exec(query) || !query.next()) {
        qDebug() << "Khong the tim nv:" << query.lastError().text();
        return false;
    }
    tenNganHang = chuoi(query, "TEN_NGAN_HANG");
    soTaiKhoanNganHang = chuoi(query, "SO_TAI_KHOAN_NGAN_HANG");
    ghiChuNganHang = chuoi(query, "GHI_CHU_NGAN_HANG");
    chucVuId = chuoi(query, "CHUCVUID");
    phongBanId = chuoi(query, "PHONGBANID");
    hoVaTen = chuoi(query, "HO_VA_TEN");
    chuoiNgaySinh = chuoi(query, "NGAY_SINH");
    namSinh = query.value(QStringLiteral("NAM_SINH")).toInt();
    tel = chuoi(query, "TEL");
    soCmnd = chuoi(query, "SO_CMND");
    noiCap = chuoi(query, "NOI_CAP");
    const QVariant cap = query.value(QStringLiteral("NGAY_CAP"));
    // The date is written as "yyyy-MM-dd", which ngayTuChuoi parses back when luuCMND or luuHoSo
    // saves it. A NULL date gives an empty text and is therefore saved as NULL again.
    ngayCap = cap.isNull() ? QString() : cap.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    gioiTinh = chuoi(query, "GIOI_TINH");
    danToc = chuoi(query, "DAN_TOC");
    tonGiao = chuoi(query, "TON_GIAO");
    ghiChu = chuoi(query, "GHI_CHU");
    trinhDoChuyenMon = chuoi(query, "TRINH_DO_CHUYEN_MON");
    nganh = chuoi(query, "NGANH");
    loaiHinhDaoTao = chuoi(query, "LOAI_HINH_DAO_TAO");
    kinhNghiem = chuoi(query, "KINH_NGHIEM");
    caoDang = query.value(QStringLiteral("CAO_DANG")).toBool();
    cnnhd3t = query.value(QStringLiteral("CNNHD3T")).toBool();
    cnktkcn = query.value(QStringLiteral("CNKTKCN")).toBool();
    daiHoc = query.value(QStringLiteral("DAI_HOC")).toBool();
    khongQuaDaoTao = query.value(QStringLiteral("KHONG_QUA_DAO_TAO")).toBool();
    sc3d12 = query.value(QStringLiteral("SC3D12")).toBool();
    trungCap = query.value(QStringLiteral("TRUNG_CAP")).toBool();
    soNguoiTrongGiaDinh = query.value(QStringLiteral("SO_NGUOI_TRONG_GIA_DINH")).toInt();
    diaChiLd = chuoi(query, "DIA_CHI_LD");
    hoKhau = chuoi(query, "HO_KHAU");
    hkDiachi = chuoi(query, "HK_DIACHI");
    ncksTp = chuoi(query, "NCKS_TP");
    ncksQh = chuoi(query, "NCKS_QH");
    // Here the district part is judged by the stored key NCKS_QH rather than the joined name. A
    // key that matches no district row therefore still adds an empty part between two separators.
    diaChiDayDu = diaChi(diaChiLd, !query.value(QStringLiteral("NCKS_QH")).isNull(), chuoi(query, "QH"),
                         chuoi(query, "TP"));
    giaDinh = chuoi(query, "GIA_DINH");
    // The server works out age and years of service in whole years from today's date. A NULL date
    // gives NULL, which reads as 0.
    tuoi = query.value(QStringLiteral("TUOI")).toInt();
    thamNien = query.value(QStringLiteral("THAM_NIEN")).toInt();
    nguyenQuan = chuoi(query, "NGUYEN_QUAN");
    return true;
}

bool NhanVien::layLuong(const QString &id)
{
    query.prepare(QStringLiteral(
        "select PHU_CAP_DOC_HAI,PHU_CAP_TRACH_NHIEM,LUONG_CO_BAN,LUONG_THOI_GIAN,HO_VA_TEN,PHU_CAP_XANG,"
        "HO_VA_TEN from NHAN_VIEN where NHANVIENID = :nvid"));
    query.bindValue(QStringLiteral(":nvid"), id);
    // Failure here, including an unknown key, writes no log line. The pay fields then keep their
    // earlier values.
    if (!Sql::exec(query) || !query.next())
        return false;
    // Each amount is read with toInt, so a NULL column becomes 0.
    phuCapDocHai = query.value(QStringLiteral("PHU_CAP_DOC_HAI")).toInt();
    phuCapTrachNhiem = query.value(QStringLiteral("PHU_CAP_TRACH_NHIEM")).toInt();
    phuCapXang = query.value(QStringLiteral("PHU_CAP_XANG")).toInt();
    luongCoBan = query.value(QStringLiteral("LUONG_CO_BAN")).toInt();
    luongThoiGian = query.value(QStringLiteral("LUONG_THOI_GIAN")).toInt();
    hoVaTen = chuoi(query, "HO_VA_TEN");
    return true;
}

bool NhanVien::luuCMND(const QString &id)
{
    query.prepare(QStringLiteral("update NHAN_VIEN set SO_CMND = :soCMND, NOI_CAP = :noiCap, NGAY_CAP = :ngayCap "
                                 "where NHANVIENID = :nvId"));
    query.bindValue(QStringLiteral(":soCMND"), soCmnd);
    query.bindValue(QStringLiteral(":noiCap"), noiCap);
    // Issue date texts that are empty are saved as NULL, and texts that do not parse are sent as
    // typed.
    query.bindValue(QStringLiteral(":ngayCap"), ngayTuChuoi(ngayCap));
    query.bindValue(QStringLiteral(":nvId"), id);
    return chay("Khong the cap nhat cmnd cho nhan vien: ");
}

bool NhanVien::luuHoKhau(const QString &id)
{
    query.prepare(QStringLiteral("update NHAN_VIEN set HO_KHAU = :hoKhau, HK_DIACHI = :hkDiachi where NHANVIENID = "
                                 ":nvId"));
    query.bindValue(QStringLiteral(":hoKhau"), hoKhau);
    query.bindValue(QStringLiteral(":hkDiachi"), hkDiachi);
    query.bindValue(QStringLiteral(":nvId"), id);
    return chay("Khong the cap nhat ho khau cho nhan vien: ");
}

bool NhanVien::luuTrinhDo(const QString &id)
{
    query.prepare(QStringLiteral(
        "update NHAN_VIEN set TRINH_DO_CHUYEN_MON = :TRINH_DO_CHUYEN_MON, NGANH = :NGANH, LOAI_HINH_DAO_TAO "
        "=:LOAI_HINH_DAO_TAO, KINH_NGHIEM = :KINH_NGHIEM, GHI_CHU_KN = :GHI_CHU_KN, CNKTKCN = :CNKTKCN, CNNHD3T "
        "= :CNNHD3T, SC3D12 = :SC3D12, KHONG_QUA_DAO_TAO = :KHONG_QUA_DAO_TAO, CAO_DANG = :CAO_DANG, TRUNG_CAP = "
        ":TRUNG_CAP, DAI_HOC = :DAI_HOC where NHANVIENID = :nvId"));
    query.bindValue(QStringLiteral(":TRINH_DO_CHUYEN_MON"), trinhDoChuyenMon);
    query.bindValue(QStringLiteral(":NGANH"), nganh);
    query.bindValue(QStringLiteral(":LOAI_HINH_DAO_TAO"), loaiHinhDaoTao);
    query.bindValue(QStringLiteral(":KINH_NGHIEM"), kinhNghiem);
    // GHI_CHU_KN takes the same ghiChu field that luuHoSo writes to GHI_CHU.
    query.bindValue(QStringLiteral(":GHI_CHU_KN"), ghiChu);
    query.bindValue(QStringLiteral(":CNKTKCN"), cnktkcn);
    query.bindValue(QStringLiteral(":CNNHD3T"), cnnhd3t);
    query.bindValue(QStringLiteral(":SC3D12"), sc3d12);
    query.bindValue(QStringLiteral(":KHONG_QUA_DAO_TAO"), khongQuaDaoTao);
    query.bindValue(QStringLiteral(":CAO_DANG"), caoDang);
    query.bindValue(QStringLiteral(":TRUNG_CAP"), trungCap);
    query.bindValue(QStringLiteral(":DAI_HOC"), daiHoc);
    query.bindValue(QStringLiteral(":nvId"), id);
    return chay("Khong the cap nhat tring do cho nhan vien: ");
}

bool NhanVien::luuThuViec(const QString &id)
{
    // This save writes THU_VIEC_TU and two salary columns. THU_VIEC_DEN is written separately by
    // luuNgayHetThuViec.
    query.prepare(QStringLiteral("update NHAN_VIEN set LUONG_THOI_GIAN=:luongThoiGian, THU_VIEC_TU=:thuViecTu,"
                                 "LUONG_THU_VIEC=:luongThuViec where NHANVIENID = :nivd"));
    query.bindValue(QStringLiteral(":luongThoiGian"), luongThoiGian);
    query.bindValue(QStringLiteral(":thuViecTu"), ngayTuChuoi(thuViecTu));
    // LUONG_THU_VIEC is given the same luongThoiGian value that is bound to LUONG_THOI_GIAN.
    query.bindValue(QStringLiteral(":luongThuViec"), luongThoiGian);
    query.bindValue(QStringLiteral(":nivd"), id);
    return chay("Khong the cap nhat thuViec trong nhan vien: ");
}

bool NhanVien::luuNgayHetThuViec(const QString &id)
{
    query.prepare(QStringLiteral("update NHAN_VIEN set THU_VIEC_DEN=:thuViecDen where NHANVIENID = :nvid"));
    query.bindValue(QStringLiteral(":thuViecDen"), ngayTuChuoi(thuViecDen));
    query.bindValue(QStringLiteral(":nvid"), id);
    // Unlike the saves that use chay, a failure here is not logged.
    return Sql::exec(query);
}

bool NhanVien::luuTaiKhoanNganHang(const QString &soTaiKhoan, const QString &tenNganHang_,
                                   const QString &ghiChuNH, const QString &id)
{
    query.prepare(QStringLiteral("update NHAN_VIEN set SO_TAI_KHOAN_NGAN_HANG = :soTaiKhoanNganHang, "
                                 "TEN_NGAN_HANG=:tenNganHang, GHI_CHU_NGAN_HANG=:ghiChuNH where NHANVIENID = "
                                 ":nhanvienid"));
    query.bindValue(QStringLiteral(":soTaiKhoanNganHang"), soTaiKhoan);
    query.bindValue(QStringLiteral(":tenNganHang"), tenNganHang_);
    query.bindValue(QStringLiteral(":ghiChuNH"), ghiChuNH);
    query.bindValue(QStringLiteral(":nhanvienid"), id);
    if (!Sql::exec(query)) {
        qDebug() << "khong the cap nhat tk ngan hang" << query.lastError().text();
        return false;
    }
    qDebug() << "cap nhat tk thanh cong.";
    return true;
}

bool NhanVien::luuHoSo()
{
    // luuHoSo writes the whole record at once. The bank fields, CHUCVUID, PHONGBANID, the pay
    // fields and the probation fields are not part of this statement.
    query.prepare(QStringLiteral(
        "update NHAN_VIEN set HO_VA_TEN=:hoVaTen, TEL=:tel, NGAY_SINH=:ngaySinh, SO_CMND=:soCmnd, NOI_CAP=:noiCap, "
        "NGAY_CAP=:ngayCap, TRINH_DO_CHUYEN_MON=:trinhDoChuyenMon, NGANH=:nganh, LOAI_HINH_DAO_TAO=:loaiHinhDaoTao,"
        "KHONG_QUA_DAO_TAO=:khongQuaDaoTao,CNKTKCN=:cnktkcn,CNNHD3T=:cnnhd3t,SC3D12=:sc3d12,TRUNG_CAP=:trungCap,"
        "CAO_DANG=:caoDang,DAI_HOC=:daiHoc,GIOI_TINH=:gioiTinh,DAN_TOC=:danToc,TON_GIAO=:tonGiao,HO_KHAU=:hoKhau,"
        "HK_DIACHI=:hkDiachi,DIA_CHI_LD=:diaChiLd,NCKS_QH=:ncksQh,NCKS_TP=:ncksTp,GIA_DINH=:giaDinh,"
        "KINH_NGHIEM=:kinhNghiem,GHI_CHU=:ghiChu,SO_NGUOI_TRONG_GIA_DINH=:soNguoiTrongGiaDinh,"
        "NGUYEN_QUAN=:nguyenQuan,NAM_SINH=:namSinh where NHANVIENID = :nhanvienid"));
    query.bindValue(QStringLiteral(":nhanvienid"), nhanVienId);
    query.bindValue(QStringLiteral(":hoVaTen"), hoVaTen);
    query.bindValue(QStringLiteral(":tel"), tel);
    // The birth date is parsed day first, matching the dd/mm/yyyy form the readers load. An empty
    // or malformed text is saved as NULL. datNgaySinh with a bare year leaves chuoiNgaySinh
    // unchanged, so the earlier date text is written here alongside the new NAM_SINH.
    const QDate sinh = QDate::fromString(chuoiNgaySinh, QStringLiteral("d/M/yyyy"));
    query.bindValue(QStringLiteral(":ngaySinh"), sinh.isValid() ? QVariant(sinh) : QVariant(QVariant::Date));
    query.bindValue(QStringLiteral(":soCmnd"), soCmnd);
    query.bindValue(QStringLiteral(":noiCap"), noiCap);
    query.bindValue(QStringLiteral(":ngayCap"), ngayTuChuoi(ngayCap));
    query.bindValue(QStringLiteral(":trinhDoChuyenMon"), trinhDoChuyenMon);
    query.bindValue(QStringLiteral(":nganh"), nganh);
    query.bindValue(QStringLiteral(":loaiHinhDaoTao"), loaiHinhDaoTao);
    query.bindValue(QStringLiteral(":khongQuaDaoTao"), khongQuaDaoTao);
    query.bindValue(QStringLiteral(":cnktkcn"), cnktkcn);
    query.bindValue(QStringLiteral(":cnnhd3t"), cnnhd3t);
    query.bindValue(QStringLiteral(":sc3d12"), sc3d12);
    query.bindValue(QStringLiteral(":trungCap"), trungCap);
    query.bindValue(QStringLiteral(":caoDang"), caoDang);
    query.bindValue(QStringLiteral(":daiHoc"), daiHoc);
    query.bindValue(QStringLiteral(":gioiTinh"), gioiTinh);
    query.bindValue(QStringLiteral(":danToc"), danToc);
    query.bindValue(QStringLiteral(":tonGiao"), tonGiao);
    query.bindValue(QStringLiteral(":hoKhau"), hoKhau);
    query.bindValue(QStringLiteral(":hkDiachi"), hkDiachi);
    query.bindValue(QStringLiteral(":diaChiLd"), diaChiLd);
    // An empty key is bound as a null QString instead of the empty text.
    query.bindValue(QStringLiteral(":ncksQh"), ncksQh.isEmpty() ? QString() : ncksQh);
    query.bindValue(QStringLiteral(":ncksTp"), ncksTp.isEmpty() ? QString() : ncksTp);
    query.bindValue(QStringLiteral(":giaDinh"), giaDinh);
    query.bindValue(QStringLiteral(":kinhNghiem"), kinhNghiem);
    query.bindValue(QStringLiteral(":ghiChu"), ghiChu);
    query.bindValue(QStringLiteral(":soNguoiTrongGiaDinh"), soNguoiTrongGiaDinh);
    query.bindValue(QStringLiteral(":nguyenQuan"), nguyenQuan);
    query.bindValue(QStringLiteral(":namSinh"), namSinh);
    if (!Sql::exec(query)) {
        qDebug() << "Khong chay duoc " << query.lastError().text();
        return false;
    }
    // Only -1, meaning the row count could not be determined, is refused here. An update that
    // matches no row gives 0 and still returns true.
    if (query.numRowsAffected() == -1) {
        qDebug() << "Khong co dong nao duoc up date" << query.lastError().text();
        return false;
    }
    return true;
}

bool NhanVien::luuLuong(const QString &id)
{
    query.prepare(QStringLiteral("update NHAN_VIEN set LUONG_CO_BAN = :luongCoBan, LUONG_THOI_GIAN=:luongThoiGian, "
                                 "PHU_CAP_DOC_HAI =:phuCapDocHai,PHU_CAP_TRACH_NHIEM=:phuCapTrachNhiem,"
                                 "PHU_CAP_XANG=:phuCapXang where NHANVIENID = :nvid"));
    query.bindValue(QStringLiteral(":luongCoBan"), luongCoBan);
    query.bindValue(QStringLiteral(":luongThoiGian"), luongThoiGian);
    query.bindValue(QStringLiteral(":phuCapDocHai"), phuCapDocHai);
    query.bindValue(QStringLiteral(":phuCapTrachNhiem"), phuCapTrachNhiem);
    query.bindValue(QStringLiteral(":phuCapXang"), phuCapXang);
    query.bindValue(QStringLiteral(":nvid"), id);
    return chay("Khong the cap nhat!");
}

bool NhanVien::phucHoi(const QString &id)
{
    // ok becomes true only when both statements ran and the commit succeeded; every other path
    // leaves it false and shows the error box.
    bool ok = false;
    {
        // The inner block ends tx's life before the message box is shown.
        Transaction tx;
        if (tx.ok()) {
            // The NGHI_VIEC rows are deleted before DA_NGHI is cleared, and both changes count
            // only if the commit succeeds.
            query.prepare(QStringLiteral("delete from NGHI_VIEC where NHANVIENID = :nvid"));
            query.bindValue(QStringLiteral(":nvid"), id);
            if (Sql::exec(query)) {
                query.prepare(QStringLiteral("update NHAN_VIEN set DA_NGHI = false where NHANVIENID = :nvid"));
                query.bindValue(QStringLiteral(":nvid"), id);
                ok = Sql::exec(query) && tx.commit();
            }
        }
    }
    if (!ok)
        Notifier::critical(nullptr, QStringLiteral("Lỗi thực thi lênh phục hồi"),
                           QStringLiteral("Có lỗi trong quá trình phục hồi trạng thái\n Nếu lỗi này xuất hiện nhiều "
                                          "lần xin hãy kiểm tra lại kết nối hoặc liên lạc người quản trị."));
    return ok;
}

bool NhanVien::tonTai(const QString &id)
{
    // The employee counts as existing when the count is above 0. A value that cannot be read as a
    // number gives 0, so it reads as not existing.
    return Sql::value(QStringLiteral("select count(*) from NHAN_VIEN where NHANVIENID = ?"), {id}).toInt() > 0;
}

bool NhanVien::xoa(const QString &id)
{
    query.prepare(QStringLiteral("delete from NHAN_VIEN where NHANVIENID = :nvid"));
    query.bindValue(QStringLiteral(":nvid"), id);
    return chay("Khong the xoa nhan vien nay rat co the nhan da xoa nham :))!");
}

bool NhanVien::doiMaSo(const QString &cu, const QString &moi)
{
    // A key that is empty after trimming is refused. Any other key is written exactly as passed,
    // including its surrounding spaces.
    if (moi.trimmed().isEmpty()) {
        qDebug() << "Khong the thay doi duoc ma nay: " << "ma moi rong";
        return false;
    }
    query.prepare(QStringLiteral("update NHAN_VIEN set NHANVIENID=:to where NHANVIENID = :from"));
    query.bindValue(QStringLiteral(":to"), moi);
    query.bindValue(QStringLiteral(":from"), cu);
    return chay("Khong the thay doi duoc ma nay: ");
}

void NhanVien::datNgaySinh(const QString &text)
{
    // Only a bare number above 1799, read in base 10, counts as a year. A day-first text such as
    // "d/M/yyyy" does not convert to a number, gives 0, and is stored as the date text, with
    // namSinh reset to 0.
    const int so = text.toInt(nullptr, 10);
    if (so > 1799) {
        namSinh = so;
        return;
    }
    // chuoiNgaySinh is changed only on this path, so a later year entry leaves the earlier date
    // text in place.
    chuoiNgaySinh = text;
    namSinh = 0;
    // This line only logs the text converted to "yyyy-M-d"; it sets nothing.
    qDebug() << QDate::fromString(text, QStringLiteral("d/M/yyyy")).toString(QStringLiteral("yyyy-M-d"));
}

bool NhanVien::laNgaySinhHopLe(const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    // The same year test as datNgaySinh: a number above 1799 passes without being parsed as a
    // date.
    if (text.toInt(nullptr, 10) > 1799)
        return true;
    return QDate::fromString(text, QStringLiteral("d/M/yyyy")).isValid();
}

QString NhanVien::ngaySinh() const
{
    // The two limits differ by one. A stored year of exactly 1800 is accepted by datNgaySinh, but
    // here it falls through and returns chuoiNgaySinh instead.
    if (namSinh > 1800)
        return QString::number(namSinh);
    return chuoiNgaySinh;
}

void NhanVien::datGiaDinh(const QAbstractItemModel *model)
{
    // The five keys name the model's columns 0 to 4, in that order.
    static const char *const khoa[] = {"QH", "NgaySinh", "Ten", "Nghe", "SDT"};
    QJsonArray mang;
    // A null model gives no rows, so the stored text becomes an empty JSON array.
    const int soDong = model ? model->rowCount() : 0;
    for (int r = 0; r < soDong; ++r) {
        QJsonObject o;
        for (int c = 0; c < 5; ++c) {
            // Columns the model does not have are stored as empty texts, so every object always
            // holds all five keys.
            const QString text = c < model->columnCount() ? model->index(r, c).data().toString() : QString();
            o.insert(QLatin1String(khoa[c]), text);
        }
        mang.append(o);
    }
    giaDinh = QString::fromUtf8(QJsonDocument(mang).toJson(QJsonDocument::Compact));
}
