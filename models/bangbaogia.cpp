/*
 * A customer quotation record built on DQModel. The constructor sets up an in-memory grid for the
 * vehicle lines and an accessory table model filtered to one quotation. loadChiTiet reads the
 * stored lines with a joined query, building one BangBaoGiaChiTiet and one grid row per database
 * row. luuChiTiet writes each line's pending action in list order. chupTrangThai and
 * khoiPhucTrangThai snapshot and put back each line's action, row id and stored keys around a
 * save, so that a rolled-back save can be retried. The two print methods preview report files
 * found under the application directory.
 */
#include "bangbaogia.h"

#include "bangbaogiachitiet.h"
#include "dataaccess.h"
#include "kd_chitietdongthungmodel.h"
#include "lrreportengine.h"
#include "recordfilter.h"
#include "sqlrelationaltablemodel.h"
#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardItemModel>

#include <memory>

// The query starts bound to no connection; loadChiTiet gives it the default one before it is used.
BangBaoGia::BangBaoGia(const QString &baoGiaID)
    : query(QString(), QSqlDatabase())
{
    BAOGIAID = baoGiaID;
    modelChiTietXe = new QStandardItemModel();
    // Eleven labels, but taoDongChiTiet appends 14 items per row, so columns 11 to 13 (vehicle
    // type, paint and body type ids) have no label.
    modelChiTietXe->setHorizontalHeaderLabels(
        {QStringLiteral("Loại xe"), QStringLiteral("Model"), QStringLiteral("Năm SX"), QStringLiteral("Màu sơn"),
         QStringLiteral("Loại thùng"), QStringLiteral("Chi tiết thùng"), QStringLiteral("Tổng trọng tải"),
         QStringLiteral("Tổng HH\ndự kiến"), QStringLiteral("Số lượng"), QStringLiteral("Đơn giá"),
         QStringLiteral("Thành tiền")});
    // The model has no Qt parent and uses the default connection; the destructor deletes it.
    modelPhuKien = new SqlRelationalTableModel(nullptr, QSqlDatabase::database());
    Sql::setTable(modelPhuKien, QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"));
    // The column is qualified with the table name, and recordFilterValue quotes the id for the
    // driver.
    modelPhuKien->setFilter(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM.BAOGIAID = ")
                            + recordFilterValue(baoGiaID));
    Sql::select(modelPhuKien);
    // Edits made in the accessory grid stay in the model until something submits them; nothing in
    // this file submits them.
    modelPhuKien->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Columns 5, 7 and 9 get no header here, so they keep the headers the model already has.
    const QList<QPair<int, QString>> headers = {
        {0, QStringLiteral("BaoGiaID")}, {1, QStringLiteral("Model xe")}, {2, QStringLiteral("Mã PK")},
        {3, QStringLiteral("Tên gọi")}, {4, QStringLiteral("Số lượng")}, {6, QStringLiteral("Đvt")},
        {8, QStringLiteral("Giá bán")}, {10, QStringLiteral("Thành tiền")}, {11, QStringLiteral("Hình thức")}};
    for (const auto &header : headers)
        modelPhuKien->setHeaderData(header.first, Qt::Horizontal, header.second, Qt::EditRole);
    // Only the template is set here; the %1, %2 and %3 placeholders are filled later.
    whereChiTiet = QStringLiteral("BAOGIAID = %1 and MODELXEID = %2 and DONGTHUNGID = %3");
    // The base model's id field is named BAOGIAID, so the record's key is the quotation id.
    id.setName(QStringLiteral("BAOGIAID"));
}

BangBaoGia::~BangBaoGia()
{
    delete modelChiTietXe;
    delete modelPhuKien;
}

// Appends this table's columns to the base list. The nullptr closes the array for
// fieldListFromArray. BAOGIAID is the only column marked unique and not null.
QList<DQFieldInfo> BangBaoGia::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &BangBaoGia::BAOGIAID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("BAN_BAOGIAID"), &BangBaoGia::BAN_BAOGIAID),
        new DQFieldInfo(QStringLiteral("KHID"), &BangBaoGia::KHID),
        new DQFieldInfo(QStringLiteral("TIEPXUCID"), &BangBaoGia::TIEPXUCID),
        new DQFieldInfo(QStringLiteral("KHID"), &BangBaoGia::KHID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &BangBaoGia::USERNAME),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_BAO_GIA"), &BangBaoGia::TEN_NGUOI_BAO_GIA),
        new DQFieldInfo(QStringLiteral("TRANG_THAI"), &BangBaoGia::TRANG_THAI),
        new DQFieldInfo(QStringLiteral("TONG"), &BangBaoGia::TONG),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_LIEN_HE"), &BangBaoGia::TEN_NGUOI_LIEN_HE),
        new DQFieldInfo(QStringLiteral("NGAY_BAO_GIA"), &BangBaoGia::NGAY_BAO_GIA),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &BangBaoGia::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_CHI_TIET"), &BangBaoGia::DIA_CHI_CHI_TIET),
        new DQFieldInfo(QStringLiteral("EMAIL_NLH"), &BangBaoGia::EMAIL_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NBG"), &BangBaoGia::DIEN_THOAI_NBG),
        new DQFieldInfo(QStringLiteral("FAX"), &BangBaoGia::FAX),
        new DQFieldInfo(QStringLiteral("NOI_DUNG_THANH_TOAN_TM"), &BangBaoGia::NOI_DUNG_THANH_TOAN_TM),
        new DQFieldInfo(QStringLiteral("NOI_DUNG_THANH_TOAN_NH"), &BangBaoGia::NOI_DUNG_THANH_TOAN_NH),
        new DQFieldInfo(QStringLiteral("THOI_GIAN_GIAO_XE_DU_KIEN"), &BangBaoGia::THOI_GIAN_GIAO_XE_DU_KIEN),
        new DQFieldInfo(QStringLiteral("NGAY_CO_HIEU_LUC_DEN"), &BangBaoGia::NGAY_CO_HIEU_LUC_DEN),
        new DQFieldInfo(QStringLiteral("EMAIL"), &BangBaoGia::EMAIL),
        new DQFieldInfo(QStringLiteral("GHI_CHU_THUNG"), &BangBaoGia::GHI_CHU_THUNG),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

// Rows are appended to whatever the list and grid already hold; neither is cleared first.
bool BangBaoGia::loadChiTiet()
{
    const QVariant key = BAOGIAID.get(false);
    // With no key there is nothing to filter on, so nothing is read and the accessory model keeps
    // its old filter.
    if (key.isNull()) {
        error = QStringLiteral("BAOGIAID is null");
        return false;
    }
    const QString baoGiaID = key.toString();
    // The filter is set again with the record's current key, which can differ from the id given to
    // the constructor.
    modelPhuKien->setFilter(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM.BAOGIAID = ")
                            + recordFilterValue(baoGiaID));
    Sql::select(modelPhuKien);

    query.clear();
    query = QSqlQuery(QSqlDatabase::database());
    // The lines are ordered by their row id, so the list and the grid rows stay in the same order.
    // On failure only a log line is written, and error is not set.
    if (!Sql::exec(
            query,
            QStringLiteral(
                "SELECT LOAI_XE.TEN as loaxe,BANG_BAO_GIA_CHI_TIET.MODELXEID as modelxe,"
                "BANG_BAO_GIA_CHI_TIET.NAM_SAN_XUAT_XE as namsx,MAU_SON.TEN as mauson,LOAI_THUNG.TEN as loaithung ,"
                "BANG_BAO_GIA_CHI_TIET.DONGTHUNGID as mau, BANG_BAO_GIA_CHI_TIET.TONG_TRONG_TAI as tongtrongtai,"
                "BANG_BAO_GIA_CHI_TIET.TRONG_TAI_HH_DU_KIEN as taitrongdukien,BANG_BAO_GIA_CHI_TIET.SO_LUONG as soluong,"
                "BANG_BAO_GIA_CHI_TIET.DON_GIA as dongia,BANG_BAO_GIA_CHI_TIET.THANH_TIEN as thanhtien,"
                "BANG_BAO_GIA_CHI_TIET.LOAIXEID, BANG_BAO_GIA_CHI_TIET.MAUSONID,BANG_BAO_GIA_CHI_TIET.LOAITHUNGID, "
                "BANG_BAO_GIA_CHI_TIET.DONGTHUNGID,BANG_BAO_GIA_CHI_TIET.SO_CHO_NGOI,BANG_BAO_GIA_CHI_TIET.VAT,"
                "BANG_BAO_GIA_CHI_TIET.KIEU_SX,BANG_BAO_GIA_CHI_TIET.GIA_NHAP_THUNG,BANG_BAO_GIA_CHI_TIET.GIA_BAN_THUNG,"
                "BANG_BAO_GIA_CHI_TIET.GIA_BAN as Gia_ban,BANG_BAO_GIA_CHI_TIET.id as lineid "
                "FROM BANG_BAO_GIA_CHI_TIET LEFT JOIN LOAI_XE ON LOAI_XE.LOAIXEID = BANG_BAO_GIA_CHI_TIET.LOAIXEID "
                "LEFT JOIN MAU_SON on MAU_SON.MAUSONID = BANG_BAO_GIA_CHI_TIET.MAUSONID "
                "left JOIN LOAI_THUNG on LOAI_THUNG.LOAITHUNGID = BANG_BAO_GIA_CHI_TIET.LOAITHUNGID "
                " where BANG_BAO_GIA_CHI_TIET.BAOGIAID = :bgid ORDER BY BANG_BAO_GIA_CHI_TIET.id"),
            {baoGiaID})) {
        qDebug() << "Loi truy van " << query.lastError().text();
        return false;
    }
    while (query.next()) {
        // Each line owns its own body-component model, and the shared_ptr lets snapshots hold the
        // same line objects.
        auto line = std::make_shared<BangBaoGiaChiTiet>(0);
        line->DONGTHUNGID = query.value(QStringLiteral("DONGTHUNGID"));
        line->setModelXeID(query.value(QStringLiteral("modelxe")).toString());
        line->setBaoGiaID(baoGiaID);
        line->MAUSONID = query.value(QStringLiteral("MAUSONID"));
        line->LOAITHUNGID = query.value(QStringLiteral("LOAITHUNGID"));
        line->LOAIXEID = query.value(QStringLiteral("LOAIXEID"));
        line->NAM_SAN_XUAT_XE = query.value(QStringLiteral("namsx"));
        line->TONG_TRONG_TAI = query.value(QStringLiteral("tongtrongtai"));
        line->SO_LUONG = query.value(QStringLiteral("soluong"));
        line->DON_GIA = query.value(QStringLiteral("dongia"));
        line->THANH_TIEN = query.value(QStringLiteral("thanhtien"));
        // A non-integer text gives 0 here: "12" gives 12, but "2.5" fails QString::toInt and gives
        // 0.
        line->TRONG_TAI_HH_DU_KIEN = query.value(QStringLiteral("taitrongdukien")).toString().toInt();
        line->GIA_BAN = query.value(QStringLiteral("Gia_ban"));
        line->SO_CHO_NGOI = query.value(QStringLiteral("SO_CHO_NGOI"));
        line->GIA_NHAP_THUNG = query.value(QStringLiteral("GIA_NHAP_THUNG"));
        line->GIA_BAN_THUNG = query.value(QStringLiteral("GIA_BAN_THUNG"));
        line->KIEU_SX = query.value(QStringLiteral("KIEU_SX"));
        line->VAT = query.value(QStringLiteral("VAT"));
        // Records the row id and keys as read. A later update or delete then addresses this
        // database row even if the clerk changes the model or template. The line's pending action
        // stays NoAction from its constructor.
        line->setStored(query.value(QStringLiteral("lineid")), baoGiaID, line->getModelXeID(),
                        line->DONGTHUNGID.get(false).toString());

        // Reads by alias for the joined columns and by plain column name for the id columns.
        auto text = [this](const char *name) { return query.value(QLatin1String(name)).toString(); };
        modelChiTietXe->appendRow(taoDongChiTiet(text("loaxe"), text("modelxe"), text("namsx"), text("mauson"),
                                                 text("loaithung"), text("mau"), text("tongtrongtai"),
                                                 text("taitrongdukien"), text("soluong"), text("dongia"),
                                                 text("thanhtien"), text("LOAIXEID"), text("MAUSONID"),
                                                 text("LOAITHUNGID")));
        // Loads this line's body components using its current keys; the select's result is not
        // checked.
        line->selectChiTiet();
        listBangBaoGiaChiTiet.append(line);
    }
    return true;
}

// The items are created without an owner; the model that receives the row through appendRow takes
// them.
QList<QStandardItem *> BangBaoGia::taoDongChiTiet(const QString &loaiXe, const QString &modelXe, const QString &namSx,
                                                 const QString &mauSon, const QString &loaiThung, const QString &mau,
                                                 const QString &tongTrongTai, const QString &taiTrongDuKien,
                                                 const QString &soLuong, const QString &donGia,
                                                 const QString &thanhTien, const QString &loaiXeId,
                                                 const QString &mauSonId, const QString &loaiThungId)
{
    QList<QStandardItem *> row;
    for (const QString &text : {loaiXe, modelXe, namSx, mauSon, loaiThung, mau, tongTrongTai, taiTrongDuKien, soLuong,
                                donGia, thanhTien, loaiXeId, mauSonId, loaiThungId})
        row << new QStandardItem(text);
    return row;
}

// An empty list returns true. Lines before the failing one have already been written, which is why
// the caller's transaction matters.
bool BangBaoGia::luuChiTiet(SaveJournal *journal)
{
    bool result = true;
    for (const auto &line : qAsConst(listBangBaoGiaChiTiet)) {
        result = line->customUpdate(journal);
        if (!result) {
            // The line's error replaces the quotation's unless the line's is empty and the
            // quotation already has one. For example, a quotation error "x" with an empty line
            // error keeps "x".
            if (error.isEmpty() || !line->error.isEmpty())
                error = line->error;
            break;
        }
    }
    qDebug() << "Kq sau khi chay cap nhat listBangBaoGiaChiTiet " << result;
    return result;
}

// The engine is destroyed when the function returns. The result of loadFromFile is not checked,
// and the report gets the quotation id as variable baogiaid.
void BangBaoGia::inBaoGia(const QString &baoGiaID)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/kd_bang_bao_gia.lrxml"),
                         false);
    report->dataManager()->setReportVariable(QStringLiteral("baogiaid"), baoGiaID);
    report->setShowProgressDialog(true);
    report->previewReport();
}

// The same as inBaoGia with a second report file and one more variable, modelxeid, for the vehicle
// model.
void BangBaoGia::inChiTietDongThung(const QString &baoGiaID, const QString &modelXeID)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath()
                             + QStringLiteral("/reports/kd_bang_bao_gia_ct_dong_thung.lrxml"),
                         false);
    report->dataManager()->setReportVariable(QStringLiteral("baogiaid"), baoGiaID);
    report->dataManager()->setReportVariable(QStringLiteral("modelxeid"), modelXeID);
    report->setShowProgressDialog(true);
    report->previewReport();
}

// The line pointers are shared, not cloned, so a restore acts on the very objects that were saved.
BangBaoGia::TrangThaiLuu BangBaoGia::chupTrangThai() const
{
    TrangThaiLuu trangThai;
    for (const auto &line : listBangBaoGiaChiTiet) {
        TrangThaiLuu::Dong dong;
        dong.line = line;
        dong.hanhDong = line->hanhDong();
        dong.rowId = line->storedId();
        dong.baoGiaID = line->storedBaoGiaID();
        dong.modelXeID = line->storedModelXeID();
        dong.dongThungID = line->storedDongThungID();
        trangThai.dong << dong;
    }
    return trangThai;
}

// Only the action, row id and stored keys are put back; field values and lines added after the
// snapshot are left as they are.
void BangBaoGia::khoiPhucTrangThai(const TrangThaiLuu &trangThai)
{
    for (const TrangThaiLuu::Dong &dong : trangThai.dong) {
        dong.line->setHanhDong(dong.hanhDong);
        dong.line->setStored(dong.rowId, dong.baoGiaID, dong.modelXeID, dong.dongThungID);
    }
}
