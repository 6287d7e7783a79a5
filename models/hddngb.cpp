/*
 * Holds one HD_DNGB record keyed by DENGHIGIABANID, together with its vehicle lines and three
 * companion models: a QStandardItemModel of display rows, an attached-item table model over
 * HD_DNGB_CHI_TIET_DINH_KEM, and a model over HD_DNGB_HOA_HONG. Lines come either from a quotation
 * through taoTuBaoGia, marked Insert, or from the database through loadBaoGiaChiTietXeModel,
 * marked NoAction. luuChiTiet saves them in list order into a journal. tinhTongDeNghiHD totals
 * lines and charged items in SQL, and ghiTongDeNghiHD writes that total back. Both SQL methods
 * reuse the member query, and a failure leaves its message in error.
 */
#include "hddngb.h"

#include "amountinwords.h"
#include "bangbaogiachitiet.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "hddngbchitietdinhkem.h"
#include "kd_dnchitietdongthungmodel.h"
#include "lrreportengine.h"
#include "recordfilter.h"
#include "sqlrelationaltablemodel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QStandardItemModel>

#include <memory>
#include <dqreconnect.h>

// The member query starts on an invalid database; each method that uses it first replaces it with
// a query on the default connection.
HDDNGB::HDDNGB(const QString &deNghiGiaBanID)
    : query(QString(), QSqlDatabase())
{
    DENGHIGIABANID = deNghiGiaBanID;
    // Eleven header labels for the display rows; rows loaded from the database carry three more id
    // columns beyond them.
    baoGiaChiTietXeModel = new QStandardItemModel();
    baoGiaChiTietXeModel->setHorizontalHeaderLabels(
        {QStringLiteral("Loại xe"), QStringLiteral("Model"), QStringLiteral("Năm SX"), QStringLiteral("Màu sơn"),
         QStringLiteral("Loại thùng"), QStringLiteral("Chi tiết thùng"), QStringLiteral("Tổng trọng tải"),
         QStringLiteral("Tổng HH\ndự kiến"), QStringLiteral("Số lượng"), QStringLiteral("Đơn giá(VAT)"),
         QStringLiteral("Thành tiền(VAT)")});

    // Created without a parent and deleted in the destructor; the constructor's id filters it, and
    // it is selected at once.
    modelChiTietDinhKem = new QSqlRelationalTableModel(nullptr, QSqlDatabase::database());
    Sql::setTable(modelChiTietDinhKem, QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM"));
    // A left join keeps attached items whose DVTID or PKOKHUYENMAIID is null or has no match,
    // which an inner join would drop.
    modelChiTietDinhKem->setJoinMode(QSqlRelationalTableModel::LeftJoin);
    const int dvt = modelChiTietDinhKem->fieldIndex(QStringLiteral("DVTID"));
    // Each relation is set only when the table has that column, so the model still loads without
    // it; the related TEN is shown in place of the id.
    if (dvt >= 0)
        modelChiTietDinhKem->setRelation(dvt, QSqlRelation(QStringLiteral("DVT"), QStringLiteral("DVTID"),
                                                           QStringLiteral("TEN")));
    const int hinhThuc = modelChiTietDinhKem->fieldIndex(QStringLiteral("PKOKHUYENMAIID"));
    if (hinhThuc >= 0)
        modelChiTietDinhKem->setRelation(hinhThuc, QSqlRelation(QStringLiteral("PHU_KIEN_OPTION_KHUYEN_MAI"),
                                                                QStringLiteral("PKOKHUYENMAIID"),
                                                                QStringLiteral("TEN")));
    // Edits stay in the model until submitted, so rows inserted by taoTuBaoGia reach the table
    // only when the model is submitted.
    modelChiTietDinhKem->setEditStrategy(QSqlTableModel::OnManualSubmit);
    modelChiTietDinhKem->setFilter(locDinhKem(deNghiGiaBanID));
    Sql::select(modelChiTietDinhKem);
    const QStringList dinhKemHeaders = {
        QStringLiteral("ID TU TANG"), QStringLiteral("Model xe"), QStringLiteral("Mã PK"),
        QStringLiteral("Tên gọi"), QStringLiteral("Đvt"), QStringLiteral("Số lượng"), QStringLiteral("Đơn giá"),
        QStringLiteral("Giá nhập"), QStringLiteral("Giá bán"), QStringLiteral("VAT"), QStringLiteral("Thành tiền"),
        QStringLiteral("Hình thức"), QStringLiteral("Nhà máy quy định?"), QStringLiteral("Tỉ lệ"),
        QStringLiteral("Có tính tiền?"), QStringLiteral("Ghi chú khác"), QStringLiteral("ID"),
        QStringLiteral("Chi phí liên quan?")};
    // Labels are assigned by position and must follow the table's column order; QSqlQueryModel
    // shows an EditRole label when no DisplayRole label is set.
    for (int i = 0; i < dinhKemHeaders.size(); ++i)
        modelChiTietDinhKem->setHeaderData(i, Qt::Horizontal, dinhKemHeaders.at(i), Qt::EditRole);

    // Only the table and headers are set here; no filter or select is done, though locHoaHong
    // builds a filter for this table.
    modelHoaHong = new QSqlRelationalTableModel(nullptr, QSqlDatabase::database());
    Sql::setTable(modelHoaHong, QStringLiteral("HD_DNGB_HOA_HONG"));
    modelHoaHong->setEditStrategy(QSqlTableModel::OnManualSubmit);
    const QStringList hoaHongHeaders = {
        QStringLiteral("Mã môi giới"), QStringLiteral("Model xe"), QStringLiteral("Mã đề nghị"),
        QStringLiteral("Tên người nhận"), QStringLiteral("Địa chỉ"), QStringLiteral("Số CMND"),
        QStringLiteral("TEL"), QStringLiteral("Số tiền"), QStringLiteral("Ngày chi"), QStringLiteral("Tỉ lệ"),
        QStringLiteral("đã khóa?"), QStringLiteral("Ngày tạo")};
    for (int i = 0; i < hoaHongHeaders.size(); ++i)
        modelHoaHong->setHeaderData(i, Qt::Horizontal, hoaHongHeaders.at(i), Qt::EditRole);

    id.setName(QStringLiteral("DENGHIGIABANID"));
}

// The three models have no parent, so they are freed here.
HDDNGB::~HDDNGB()
{
    delete baoGiaChiTietXeModel;
    delete modelChiTietDinhKem;
    delete modelHoaHong;
}

// Base fields come first, then this record's columns; the nullptr ends the array.
QList<DQFieldInfo> HDDNGB::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("DENGHIGIABANID"), &HDDNGB::DENGHIGIABANID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &HDDNGB::BAOGIAID),
        new DQFieldInfo(QStringLiteral("KHID"), &HDDNGB::KHID),
        new DQFieldInfo(QStringLiteral("KHID"), &HDDNGB::KHID),
        new DQFieldInfo(QStringLiteral("NGUOIDUYET_USERNAME"), &HDDNGB::NGUOIDUYET_USERNAME),
        new DQFieldInfo(QStringLiteral("NGUOITAO_USERNAME"), &HDDNGB::NGUOITAO_USERNAME),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_DE_NGHI"), &HDDNGB::TEN_NGUOI_DE_NGHI),
        new DQFieldInfo(QStringLiteral("TRANG_THAI"), &HDDNGB::TRANG_THAI),
        new DQFieldInfo(QStringLiteral("TONG"), &HDDNGB::TONG),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_LIEN_HE"), &HDDNGB::TEN_NGUOI_LIEN_HE),
        new DQFieldInfo(QStringLiteral("NGAY_LAM_DE_NGHI"), &HDDNGB::NGAY_LAM_DE_NGHI),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &HDDNGB::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_KHACH_HANG"), &HDDNGB::DIA_CHI_KHACH_HANG),
        new DQFieldInfo(QStringLiteral("EMAIL_NLH"), &HDDNGB::EMAIL_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NDN"), &HDDNGB::DIEN_THOAI_NDN),
        new DQFieldInfo(QStringLiteral("FAX"), &HDDNGB::FAX),
        new DQFieldInfo(QStringLiteral("NOI_DUNG_THANH_TOAN_TM"), &HDDNGB::NOI_DUNG_THANH_TOAN_TM),
        new DQFieldInfo(QStringLiteral("NOI_DUNG_THANH_TOAN_NH"), &HDDNGB::NOI_DUNG_THANH_TOAN_NH),
        new DQFieldInfo(QStringLiteral("THOI_GIAN_GIAO_XE_DU_KIEN"), &HDDNGB::THOI_GIAN_GIAO_XE_DU_KIEN),
        new DQFieldInfo(QStringLiteral("NGAY_CO_HIEU_LUC_DEN"), &HDDNGB::NGAY_CO_HIEU_LUC_DEN),
        new DQFieldInfo(QStringLiteral("EMAIL"), &HDDNGB::EMAIL),
        new DQFieldInfo(QStringLiteral("CHUC_VU_NGUOI_DAI_DIEN"), &HDDNGB::CHUC_VU_NGUOI_DAI_DIEN),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_DAI_DIEN"), &HDDNGB::TEN_NGUOI_DAI_DIEN),
        new DQFieldInfo(QStringLiteral("IS_LOCK"), &HDDNGB::IS_LOCK),
        new DQFieldInfo(QStringLiteral("IS_TIEN_MAC"), &HDDNGB::IS_TIEN_MAC),
        new DQFieldInfo(QStringLiteral("TEN_KHACH_HANG"), &HDDNGB::TEN_KHACH_HANG),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_KHACH_HANG"), &HDDNGB::DIEN_THOAI_KHACH_HANG),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &HDDNGB::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("NHAN_VIEN_TU_VAN_NGAN_HANG"), &HDDNGB::NHAN_VIEN_TU_VAN_NGAN_HANG),
        new DQFieldInfo(QStringLiteral("TEN_NGAN_HANG_TU_VAN"), &HDDNGB::TEN_NGAN_HANG_TU_VAN),
        new DQFieldInfo(QStringLiteral("THOI_GIAN_GIAO_HANG"), &HDDNGB::THOI_GIAN_GIAO_HANG),
        new DQFieldInfo(QStringLiteral("GHI_CHU_THUNG"), &HDDNGB::GHI_CHU_THUNG),
        new DQFieldInfo(QStringLiteral("DANG_KY_THONG_TIN"), &HDDNGB::DANG_KY_THONG_TIN),
        new DQFieldInfo(QStringLiteral("TIEP_XUC_TRUC_TIEP"), &HDDNGB::TIEP_XUC_TRUC_TIEP),
        new DQFieldInfo(QStringLiteral("THONG_TIN_DOI_THU"), &HDDNGB::THONG_TIN_DOI_THU),
        new DQFieldInfo(QStringLiteral("DANHMUCNGANHANGID"), &HDDNGB::DANHMUCNGANHANGID),
        new DQFieldInfo(QStringLiteral("NGUONNGANHANGID"), &HDDNGB::NGUONNGANHANGID),
        new DQFieldInfo(QStringLiteral("HOAHONGCHOMOIGIOIID"), &HDDNGB::HOAHONGCHOMOIGIOIID),
        new DQFieldInfo(QStringLiteral("DIA_CHI_NGUOI_NHAN_HOA_HONG"), &HDDNGB::DIA_CHI_NGUOI_NHAN_HOA_HONG),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_NHAN_HOA_HONG"), &HDDNGB::TEN_NGUOI_NHAN_HOA_HONG),
        new DQFieldInfo(QStringLiteral("SO_TIEN_CHI_HOA_HONG"), &HDDNGB::SO_TIEN_CHI_HOA_HONG),
        new DQFieldInfo(QStringLiteral("NGAY_CHI_HOA_HONG"), &HDDNGB::NGAY_CHI_HOA_HONG),
        new DQFieldInfo(QStringLiteral("DIA_CHI_GIAO_XE"), &HDDNGB::DIA_CHI_GIAO_XE),
        new DQFieldInfo(QStringLiteral("HINH_THUC_THANH_TOAN"), &HDDNGB::HINH_THUC_THANH_TOAN),
        new DQFieldInfo(QStringLiteral("CONTENT_BILLING"), &HDDNGB::CONTENT_BILLING),
        new DQFieldInfo(QStringLiteral("FIRST_INSTALLMENT_PAYMENT"), &HDDNGB::FIRST_INSTALLMENT_PAYMENT),
        new DQFieldInfo(QStringLiteral("SECOND_INSTALLMENT_PAYMENT"), &HDDNGB::SECOND_INSTALLMENT_PAYMENT),
        new DQFieldInfo(QStringLiteral("THIRD_INSTALLMENT_PAYMENT"), &HDDNGB::THIRD_INSTALLMENT_PAYMENT),
        new DQFieldInfo(QStringLiteral("CONTRACT_LAW_HEADER"), &HDDNGB::CONTRACT_LAW_HEADER),
        new DQFieldInfo(QStringLiteral("CONTRACT_NOTE"), &HDDNGB::CONTRACT_NOTE),
        new DQFieldInfo(QStringLiteral("CONTRACT_RULES"), &HDDNGB::CONTRACT_RULES),
        new DQFieldInfo(QStringLiteral("A_NAME"), &HDDNGB::A_NAME),
        new DQFieldInfo(QStringLiteral("A_ADDRESS"), &HDDNGB::A_ADDRESS),
        new DQFieldInfo(QStringLiteral("A_ACCOUNT_BANK_NO"), &HDDNGB::A_ACCOUNT_BANK_NO),
        new DQFieldInfo(QStringLiteral("A_ACCOUNT_BANK_NAME"), &HDDNGB::A_ACCOUNT_BANK_NAME),
        new DQFieldInfo(QStringLiteral("A_MST"), &HDDNGB::A_MST),
        new DQFieldInfo(QStringLiteral("A_REPRE_NAME"), &HDDNGB::A_REPRE_NAME),
        new DQFieldInfo(QStringLiteral("A_REPRE_OFFICE"), &HDDNGB::A_REPRE_OFFICE),
        new DQFieldInfo(QStringLiteral("B_NAME"), &HDDNGB::B_NAME),
        new DQFieldInfo(QStringLiteral("B_ADDRESS"), &HDDNGB::B_ADDRESS),
        new DQFieldInfo(QStringLiteral("B_IDENTITY_CARD"), &HDDNGB::B_IDENTITY_CARD),
        new DQFieldInfo(QStringLiteral("B_MST"), &HDDNGB::B_MST),
        new DQFieldInfo(QStringLiteral("A_REPRE_NUMBER"), &HDDNGB::A_REPRE_NUMBER),
        new DQFieldInfo(QStringLiteral("A_TEL"), &HDDNGB::A_TEL),
        new DQFieldInfo(QStringLiteral("B_TEL"), &HDDNGB::B_TEL),
        new DQFieldInfo(QStringLiteral("CONTRACT_DATE_SIGN"), &HDDNGB::CONTRACT_DATE_SIGN),
        new DQFieldInfo(QStringLiteral("CONTRACT_DATE_CREATE"), &HDDNGB::CONTRACT_DATE_CREATE),
        new DQFieldInfo(QStringLiteral("TONG_TIEN_BANG_CHU"), &HDDNGB::TONG_TIEN_BANG_CHU),
        new DQFieldInfo(QStringLiteral("B_IDENTITY_PLACE"), &HDDNGB::B_IDENTITY_PLACE),
        new DQFieldInfo(QStringLiteral("B_IDENTITY_DATE"), &HDDNGB::B_IDENTITY_DATE),
        new DQFieldInfo(QStringLiteral("B_FAX"), &HDDNGB::B_FAX),
        new DQFieldInfo(QStringLiteral("B_EMAIL"), &HDDNGB::B_EMAIL),
        new DQFieldInfo(QStringLiteral("B_GIAY_UY_QUYEN"), &HDDNGB::B_GIAY_UY_QUYEN),
        new DQFieldInfo(QStringLiteral("B_ACCOUNT_BANK_NO"), &HDDNGB::B_ACCOUNT_BANK_NO),
        new DQFieldInfo(QStringLiteral("B_ACCOUNT_BANK_NAME"), &HDDNGB::B_ACCOUNT_BANK_NAME),
        new DQFieldInfo(QStringLiteral("TIME_GIAO_XE"), &HDDNGB::TIME_GIAO_XE),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

// Fills this record from a quotation: header fields, one line per quotation line, the quotation's
// display rows, and its accessories as attached items. Everything is appended to what the record
// already holds, and a null quotation changes nothing.
void HDDNGB::taoTuBaoGia(BangBaoGia *baoGia)
{
    if (!baoGia)
        return;
    // The key must be set before this call, because it builds the line codes and is written into
    // every new attached item.
    const QString key = DENGHIGIABANID.get(false).toString();

    KHID = baoGia->KHID.get(false);
    BAOGIAID = baoGia->BAOGIAID.get(false).toString();
    // TEN_KHACH_HANG takes the quotation's TEN_NGUOI_LIEN_HE.
    TEN_KHACH_HANG = baoGia->TEN_NGUOI_LIEN_HE.get(false);
    DIEN_THOAI_KHACH_HANG = baoGia->DIEN_THOAI_NLH.get(false);
    EMAIL_NLH = baoGia->EMAIL_NLH.get(false);
    FAX = baoGia->FAX.get(false);
    // DIEN_THOAI_NDN also takes the quotation's DIEN_THOAI_NLH, and both delivery-time fields take
    // THOI_GIAN_GIAO_XE_DU_KIEN.
    DIEN_THOAI_NDN = baoGia->DIEN_THOAI_NLH.get(false);
    NOI_DUNG_THANH_TOAN_TM = baoGia->NOI_DUNG_THANH_TOAN_TM.get(false);
    NOI_DUNG_THANH_TOAN_NH = baoGia->NOI_DUNG_THANH_TOAN_NH.get(false);
    THOI_GIAN_GIAO_HANG = baoGia->THOI_GIAN_GIAO_XE_DU_KIEN.get(false);
    THOI_GIAN_GIAO_XE_DU_KIEN = baoGia->THOI_GIAN_GIAO_XE_DU_KIEN.get(false);
    GHI_CHU_THUNG = baoGia->GHI_CHU_THUNG.get(false);
    EMAIL = baoGia->EMAIL.get(false);
    TONG = baoGia->TONG.get(false);

    // Each quotation line becomes a line coded formatCode(key, i), counting i from 0, and is
    // marked Insert.
    for (int i = 0; i < baoGia->listBangBaoGiaChiTiet.size(); ++i) {
        auto line = std::make_shared<HDDNGBChiTiet>();
        line->IDCHITIETXE = formatCode(key, i);
        line->setDeNghiGiaBanID(key);
        line->setHanhDong(Insert);
        line->saoChepTuBaoGiaChiTiet(baoGia->listBangBaoGiaChiTiet.at(i));
        qDebug() << "chay append chi tiet ";
        listHDDNGBChiTiet.append(line);
    }

    // Display rows are copied cell by cell as clones, so the quotation keeps its own items; a
    // missing cell becomes a blank item so the columns stay aligned.
    QStandardItemModel *nguon = baoGia->modelChiTietXe;
    for (int r = 0; r < nguon->rowCount(); ++r) {
        QList<QStandardItem *> row;
        for (int c = 0; c < nguon->columnCount(); ++c) {
            QStandardItem *item = nguon->item(r, c);
            row << (item ? item->clone() : new QStandardItem());
        }
        baoGiaChiTietXeModel->appendRow(row);
    }

    // Accessories: read by column name from the quotation, written by
    // position. The unit price stays the unit price.
    QSqlTableModel *phuKien = baoGia->modelPhuKien;
    // Rows are inserted at positions 0 to soDong-1, ahead of any attached items already selected,
    // and the same r addresses the new row inside set.
    const int soDong = phuKien->rowCount();
    for (int r = 0; r < soDong; ++r) {
        const QSqlRecord rec = phuKien->record(r);
        modelChiTietDinhKem->insertRows(r, 1);
        auto set = [&](int column, const QVariant &value) {
            modelChiTietDinhKem->setData(modelChiTietDinhKem->index(r, column), value, Qt::EditRole);
        };
        // GIA_BAN is written to both column 6 and column 8 as an integer. Null source values stay
        // null instead of becoming 0, and a quantity such as 2.5 is stored as 3 by qRound64.
        const QVariant giaBan = rec.value(QStringLiteral("GIA_BAN"));
        set(1, rec.value(QStringLiteral("MODELXEID")));
        set(2, rec.value(QStringLiteral("PHUKIENID")));
        set(3, rec.value(QStringLiteral("DIEN_GIAI")));
        set(4, rec.value(QStringLiteral("DVTID")));
        // A proposal counts attached items in whole pieces.
        const QVariant soLuong = rec.value(QStringLiteral("SO_LUONG"));
        set(5, soLuong.isNull() ? QVariant() : QVariant(qRound64(soLuong.toDouble())));
        set(6, giaBan.isNull() ? QVariant() : QVariant(giaBan.toLongLong()));
        // Column 16 is never written, and column 0 gets the key in the loop after this one.
        const QVariant giaNhap = rec.value(QStringLiteral("GIA_NHAP"));
        set(7, giaNhap.isNull() ? QVariant() : QVariant(giaNhap.toLongLong()));
        set(8, giaBan.isNull() ? QVariant() : QVariant(giaBan.toLongLong()));
        set(9, rec.value(QStringLiteral("VAT")));
        set(10, rec.value(QStringLiteral("THANH_TIEN")));
        set(11, rec.value(QStringLiteral("PKOKHUYENMAIID")));
        set(12, rec.value(QStringLiteral("NHA_MAY_QUY_DINH")));
        set(13, rec.value(QStringLiteral("TI_LE")));
        set(14, rec.value(QStringLiteral("IS_TINH_TIEN")));
        set(15, rec.value(QStringLiteral("GHI_CHU_KHAC")));
        set(17, rec.value(QStringLiteral("IS_CHI_PHI_LIEN_QUAN")));
    }
    // Only the rows just inserted get the key in column 0.
    for (int r = 0; r < soDong; ++r)
        modelChiTietDinhKem->setData(modelChiTietDinhKem->index(r, 0), key, Qt::EditRole);
}

// Reloads the lines and display rows of the stored record. It fails with error set when the key is
// null or empty, re-filters the attached items, then reads HD_DNGB_CHI_TIET with the TEN of
// LOAI_XE, MAU_SON and LOAI_THUNG joined in.
bool HDDNGB::loadBaoGiaChiTietXeModel()
{
    const QVariant keyValue = DENGHIGIABANID.get(false);
    if (keyValue.isNull() || keyValue.toString().isEmpty()) {
        error = QStringLiteral("DENGHIGIABANID is null");
        return false;
    }
    const QString key = keyValue.toString();
    // The model was already selected in the constructor, so setFilter selects it again with this
    // key.
    modelChiTietDinhKem->setFilter(locDinhKem(key));

    // A fresh query on the default connection replaces the old one, which clear() has released.
    query.clear();
    query = QSqlQuery(QSqlDatabase::database());
    // The left joins keep a line whose LOAIXEID, MAUSONID or LOAITHUNGID has no match; its names
    // then come back null.
    if (!Sql::exec(
            query,
            QStringLiteral(
                "SELECT LOAI_XE.TEN as loaxe,HD_DNGB_CHI_TIET.MODELXEID as modelxe,HD_DNGB_CHI_TIET.NAM_SAN_XUAT_XE as namsx,"
                "MAU_SON.TEN as mauson,LOAI_THUNG.TEN as loaithung ,HD_DNGB_CHI_TIET.DONGTHUNGID as mau, "
                "HD_DNGB_CHI_TIET.TONG_TRONG_TAI as tongtrongtai,HD_DNGB_CHI_TIET.TRONG_TAI_HH_DU_KIEN as taitrongdukien,"
                "HD_DNGB_CHI_TIET.SO_LUONG as soluong,HD_DNGB_CHI_TIET.DON_GIA as dongia,"
                "HD_DNGB_CHI_TIET.THANH_TIEN as thanhtien,HD_DNGB_CHI_TIET.LOAIXEID, HD_DNGB_CHI_TIET.MAUSONID,"
                "HD_DNGB_CHI_TIET.LOAITHUNGID, HD_DNGB_CHI_TIET.DONGTHUNGID,HD_DNGB_CHI_TIET.IDCHITIETXE,"
                "HD_DNGB_CHI_TIET.GIA_THUNG_THAY_DOI as dongiaThung,GIA_GOM_XE_THUNG,GIA_THUNG_THAY_DOI,GHI_CHU_THEM,"
                "SO_LUONG_THUNG,THANH_TIEN_THUNG,VAT,SO_CHO_NGOI,KIEU_SX,HD_DNGB_CHI_TIET.GIA_NHAP_THUNG,"
                "HD_DNGB_CHI_TIET.GIA_BAN_THUNG,HD_DNGB_CHI_TIET.GIA_BAN FROM HD_DNGB_CHI_TIET "
                "LEFT JOIN LOAI_XE ON LOAI_XE.LOAIXEID = HD_DNGB_CHI_TIET.LOAIXEID "
                "LEFT JOIN MAU_SON on MAU_SON.MAUSONID = HD_DNGB_CHI_TIET.MAUSONID "
                "left JOIN LOAI_THUNG on LOAI_THUNG.LOAITHUNGID = HD_DNGB_CHI_TIET.LOAITHUNGID "
                " where DENGHIGIABANID = :bgid"),
            {keyValue})) {
        error = DQReconnect::userText(query.lastError());
        qDebug() << "Loa truy van HDDNGB loadBaoGiaChiTietXeModel " << error;
        return false;
    }
    // Each result row becomes one line, marked NoAction since it is already stored, and one
    // display row; the list is appended to without being cleared.
    while (query.next()) {
        auto line = std::make_shared<HDDNGBChiTiet>();
        line->setHanhDong(NoAction);
        // Reads a column by its alias or name in the select list, for example modelxe for
        // HD_DNGB_CHI_TIET.MODELXEID.
        auto v = [this](const char *name) { return query.value(QLatin1String(name)); };
        line->IDCHITIETXE = v("IDCHITIETXE");
        line->DONGTHUNGID = v("DONGTHUNGID");
        line->MODELXEID = v("modelxe");
        // The line takes the key this record was asked for, not a value read from the row.
        line->DENGHIGIABANID = keyValue;
        line->MAUSONID = v("MAUSONID");
        line->LOAITHUNGID = v("LOAITHUNGID");
        line->LOAIXEID = v("LOAIXEID");
        line->NAM_SAN_XUAT_XE = v("namsx");
        line->TONG_TRONG_TAI = v("tongtrongtai");
        line->SO_LUONG = v("soluong");
        line->DON_GIA = v("dongia");
        line->THANH_TIEN = v("thanhtien");
        const QVariant taiTrong = v("taitrongdukien");
        // The expected load is converted to int unless it is null, in which case it stays null.
        line->TRONG_TAI_HH_DU_KIEN = taiTrong.isNull() ? QVariant() : QVariant(taiTrong.toInt());
        line->GIA_BAN = v("GIA_BAN");
        line->SO_LUONG_THUNG = v("SO_LUONG_THUNG");
        line->GIA_THUNG_THAY_DOI = v("GIA_THUNG_THAY_DOI");
        line->setGiaGomXeThung(v("GIA_GOM_XE_THUNG").toBool());
        line->THANH_TIEN_THUNG = v("THANH_TIEN_THUNG");
        line->VAT = v("VAT");
        line->GIA_NHAP_THUNG = v("GIA_NHAP_THUNG");
        line->GIA_BAN_THUNG = v("GIA_BAN_THUNG");
        line->KIEU_SX = v("KIEU_SX");
        line->SO_CHO_NGOI = v("SO_CHO_NGOI");

        // Money as 64-bit numbers; the view's proxy writes them out.
        const qint64 donGia = v("dongia").toLongLong() + v("dongiaThung").toLongLong();
        const qint64 thanhTien = v("thanhtien").toLongLong() + v("THANH_TIEN_THUNG").toLongLong();
        baoGiaChiTietXeModel->appendRow(taoDongChiTiet(
            v("loaxe").toString(), v("modelxe").toString(), v("namsx").toString(), v("mauson").toString(),
            v("loaithung").toString(), v("mau").toString(), v("tongtrongtai").toString(),
            v("taitrongdukien").toString(), v("soluong").toString(), donGia, thanhTien,
            v("LOAIXEID").toString(), v("MAUSONID").toString(), v("LOAITHUNGID").toString()));

        // The line's body model is filtered to its own IDCHITIETXE and selected now.
        line->modelChiTietDongThung->setFilter(
            locDongThung(v("IDCHITIETXE").toString()));
        Sql::select(line->modelChiTietDongThung);
        listHDDNGBChiTiet.append(line);
    }
    return true;
}

// The three filter builders each compare one column with recordFilterValue of the given id; the
// attached-item and commission filters also name their table.
QString HDDNGB::locDinhKem(const QString &deNghiGiaBanID)
{
    return QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM.DENGHIGIABANID = ") + recordFilterValue(deNghiGiaBanID);
}

QString HDDNGB::locHoaHong(const QString &deNghiGiaBanID)
{
    return QStringLiteral("HD_DNGB_HOA_HONG.DENGHIGIABANID = ") + recordFilterValue(deNghiGiaBanID);
}

QString HDDNGB::locDongThung(const QString &idChiTietXe)
{
    return QStringLiteral("IDCHITIETXE = ") + recordFilterValue(idChiTietXe);
}

// Saves the lines in list order through customUpdate with journal. The first failure stops the
// loop and copies that line's error, after the lines before it have already been passed to
// journal.
bool HDDNGB::luuChiTiet(SaveJournal *journal)
{
    for (const auto &line : qAsConst(listHDDNGBChiTiet)) {
        if (!line->customUpdate(journal)) {
            error = line->error;
            return false;
        }
    }
    return true;
}

// Computes the total in one query over HD_DNGB: line amounts plus body amounts, plus tienGomVatSql
// of each charged attached item whose MODELXEID appears among the lines, cast to a signed integer.
// With lines of 520,000,000 and 300,000,000 and one charged item of 2,000,000, tongMoi is
// 822,000,000. TONG and TONG_TIEN_BANG_CHU are set on this object only; no row is written.
bool HDDNGB::tinhTongDeNghiHD(TongVaDot *tong)
{
    query.clear();
    // An item whose IS_TINH_TIEN is NULL fails IS_TINH_TIEN != false in SQL and is not counted,
    // and COALESCE turns a record with no lines into 0.
    query = QSqlQuery(QSqlDatabase::database());
    // Separate sums: equal line amounts all count, and an attached item
    // counts once however many lines its model has. The lines' amounts hold
    // their VAT; a charged item counts with the VAT of its row, as the
    // quotation prints it.
    if (!Sql::exec(
            query,
            QStringLiteral("SELECT CAST("
                           "(SELECT COALESCE(SUM(COALESCE(c.THANH_TIEN,0) + COALESCE(c.THANH_TIEN_THUNG,0)),0)"
                           " FROM HD_DNGB_CHI_TIET c WHERE c.DENGHIGIABANID = h.DENGHIGIABANID)"
                           " + (SELECT COALESCE(SUM(")
                + HDDNGBChiTietDinhKem::tienGomVatSql(QStringLiteral("k"))
                + QStringLiteral("),0) FROM HD_DNGB_CHI_TIET_DINH_KEM k"
                           " WHERE k.DENGHIGIABANID = h.DENGHIGIABANID AND k.IS_TINH_TIEN != false"
                           " AND EXISTS (SELECT 1 FROM HD_DNGB_CHI_TIET c2 WHERE c2.DENGHIGIABANID = h.DENGHIGIABANID"
                           " AND c2.MODELXEID = k.MODELXEID))"
                           " AS SIGNED) AS tongDeNghiHD, COALESCE(h.TONG, 0), COALESCE(h.FIRST_INSTALLMENT_PAYMENT, 0),"
                           " COALESCE(h.SECOND_INSTALLMENT_PAYMENT, 0), COALESCE(h.THIRD_INSTALLMENT_PAYMENT, 0)"
                           " FROM HD_DNGB h WHERE h.DENGHIGIABANID = :id"),
            {DENGHIGIABANID.get(false).toString()})) {
        error = DQReconnect::userText(query.lastError());
        qDebug() << "Khong the thuc hien truy van: " << error;
        return false;
    }
    // When there is no HD_DNGB row for the key, this returns false without setting error, and
    // ghiTongDeNghiHD supplies the message.
    if (!query.next()) {
        qDebug() << "Khong co ke qua tra ve ";
        return false;
    }
    // The total is read by its alias; the other columns are read by position.
    const qint64 tongMoi = query.value(QStringLiteral("tongDeNghiHD")).toLongLong();
    qDebug() << "adsad " << tongMoi;
    // tong is optional; when it is given, it receives the new total, the stored TONG, and the
    // three installment payments from positions 1 to 4.
    if (tong) {
        tong->tongMoi = tongMoi;
        tong->tongCu = query.value(1).toLongLong();
        for (int i = 0; i < 3; ++i)
            tong->dot[i] = query.value(2 + i).toLongLong();
    }
    TONG = tongMoi;
    TONG_TIEN_BANG_CHU = amountInWords(tongMoi);
    return true;
}

// Recomputes the total and writes TONG and TONG_TIEN_BANG_CHU to the HD_DNGB row. error is cleared
// first, so a failure without a SQL message is reported as a missing record.
bool HDDNGB::ghiTongDeNghiHD(TongVaDot *tong)
{
    error.clear();
    if (!tinhTongDeNghiHD(tong)) {
        if (error.isEmpty())
            error = QStringLiteral("Không tìm thấy đề nghị số ") + DENGHIGIABANID.get(false).toString();
        return false;
    }
    // The positional ? parameters are bound in order: TONG, the amount in words, then the key.
    return Sql::exec(QStringLiteral("UPDATE HD_DNGB SET TONG = ?, TONG_TIEN_BANG_CHU = ? WHERE DENGHIGIABANID = ?"),
                     {TONG.get(false), TONG_TIEN_BANG_CHU.get(false), DENGHIGIABANID.get(false).toString()}, &error);
}

// Builds one 14-column display row: each value becomes a new item's DisplayRole, and the items
// belong to whichever model the row is appended to.
QList<QStandardItem *> HDDNGB::taoDongChiTiet(const QVariant &loaiXe, const QVariant &model, const QVariant &namSX,
                                              const QVariant &mauSon, const QVariant &loaiThung,
                                              const QVariant &dongThung, const QVariant &tongTrongTai,
                                              const QVariant &taiTrongDuKien, const QVariant &soLuong,
                                              const QVariant &donGia, const QVariant &thanhTien,
                                              const QVariant &loaiXeID, const QVariant &mauSonID,
                                              const QVariant &loaiThungID)
{
    QList<QStandardItem *> row;
    for (const QVariant &value : {loaiXe, model, namSX, mauSon, loaiThung, dongThung, tongTrongTai, taiTrongDuKien,
                                  soLuong, donGia, thanhTien, loaiXeID, mauSonID, loaiThungID}) {
        auto *item = new QStandardItem();
        item->setData(value, Qt::DisplayRole);
        row << item;
    }
    return row;
}

// Same as above, for a 7-column row.
QList<QStandardItem *> HDDNGB::taoDongChiTiet(const QVariant &t1, const QVariant &t2, const QVariant &t3,
                                              const QVariant &t4, const QVariant &t5, const QVariant &t6,
                                              const QVariant &t7)
{
    QList<QStandardItem *> row;
    for (const QVariant &value : {t1, t2, t3, t4, t5, t6, t7}) {
        auto *item = new QStandardItem();
        item->setData(value, Qt::DisplayRole);
        row << item;
    }
    return row;
}

// Produces the next line code. Among lines whose IDCHITIETXE starts with the key, the rest of the
// code is read as a number, and the largest plus one is passed to formatCode; the result is 0 when
// none parses. With suffixes 3 and 7, next is 8.
QString HDDNGB::maChiTietMoi() const
{
    const QString key = DENGHIGIABANID.get(false).toString();
    qint64 next = 0;
    for (const auto &line : listHDDNGBChiTiet) {
        const QString id = line->IDCHITIETXE.get(false).toString();
        if (!id.startsWith(key))
            continue;
        bool ok = false;
        const qint64 n = id.midRef(key.size()).toLongLong(&ok);
        if (ok && n + 1 > next)
            next = n + 1;
    }
    return formatCode(key, static_cast<int>(next));
}

// Loads kd_bang_bao_gia.lrxml from the reports folder beside the executable, passes baoGiaID as
// baogiaid, and previews it; the engine is deleted after previewReport returns.
void HDDNGB::inBaoGia(const QString &baoGiaID)
{
    auto *report = new LimeReport::ReportEngine();
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/kd_bang_bao_gia.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("baogiaid"), baoGiaID);
    report->setShowProgressDialog(true);
    report->previewReport();
    delete report;
}

// Same preview for the body detail report: baogiaid receives the DENGHIGIABANID and modelxeid
// receives the line's IDCHITIETXE. The engine is freed when the unique_ptr leaves scope.
void HDDNGB::inDeNghiChiTietDongThung(const QString &deNghiGiaBanID, const QString &idChiTietXe)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath()
                         + QStringLiteral("/reports/kd_de_nghi_gia_ban_ct_dong_thung.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("baogiaid"), deNghiGiaBanID);
    report->dataManager()->setReportVariable(QStringLiteral("modelxeid"), idChiTietXe);
    report->setShowProgressDialog(true);
    report->previewReport();
}

// Snapshots the line list, sharing the same line objects, together with each line's action in the
// same order.
HDDNGB::TrangThaiLuu HDDNGB::ghiNhoTrangThai() const
{
    TrangThaiLuu trangThai;
    trangThai.lines = listHDDNGBChiTiet;
    for (const auto &line : listHDDNGBChiTiet)
        trangThai.hanhDong << line->hanhDong();
    return trangThai;
}

// Restores each snapshot line's action by index; lines added after the snapshot keep their own.
void HDDNGB::khoiPhucTrangThai(const TrangThaiLuu &trangThai)
{
    for (int i = 0; i < trangThai.lines.size(); ++i)
        trangThai.lines.at(i)->setHanhDong(trangThai.hanhDong.at(i));
}

// Reselects the body model of each line that has a filter; an unfiltered model is skipped, since
// selecting it would read the whole table.
void HDDNGB::docLaiSauKhiLuu()
{
    for (const auto &line : qAsConst(listHDDNGBChiTiet)) {
        if (!line->modelChiTietDongThung->filter().isEmpty())
            Sql::select(line->modelChiTietDongThung);
    }
}
