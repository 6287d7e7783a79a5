#include "bangbaogia.h"

#include "bangbaogiachitiet.h"
#include "recordfilter.h"
#include "sqlrelationaltablemodel.h"
#include <QSqlTableModel>
#include <QStandardItemModel>

BangBaoGia::BangBaoGia(const QString &baoGiaID)
    : query(QString(), QSqlDatabase())
{
    BAOGIAID = baoGiaID;
    modelChiTietXe = new QStandardItemModel();
    modelChiTietXe->setHorizontalHeaderLabels(
        {QStringLiteral("Loại xe"), QStringLiteral("Model"), QStringLiteral("Năm SX"), QStringLiteral("Màu sơn"),
         QStringLiteral("Loại thùng"), QStringLiteral("Chi tiết thùng"), QStringLiteral("Tổng trọng tải"),
         QStringLiteral("Tổng HH\ndự kiến"), QStringLiteral("Số lượng"), QStringLiteral("Đơn giá"),
         QStringLiteral("Thành tiền")});
    modelPhuKien = new SqlRelationalTableModel(nullptr, QSqlDatabase::database());
    modelPhuKien->setTable(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"));
    modelPhuKien->setFilter(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM.BAOGIAID = ")
                            + recordFilterValue(baoGiaID));
    modelPhuKien->select();
    modelPhuKien->setEditStrategy(QSqlTableModel::OnManualSubmit);
    const QList<QPair<int, QString>> headers = {
        {0, QStringLiteral("BaoGiaID")}, {1, QStringLiteral("Model xe")}, {2, QStringLiteral("Mã PK")},
        {3, QStringLiteral("Tên gọi")}, {4, QStringLiteral("Số lượng")}, {6, QStringLiteral("Đvt")},
        {8, QStringLiteral("Giá bán")}, {10, QStringLiteral("Thành tiền")}, {11, QStringLiteral("Hình thức")}};
    for (const auto &header : headers)
        modelPhuKien->setHeaderData(header.first, Qt::Horizontal, header.second, Qt::EditRole);
    whereChiTiet = QStringLiteral("BAOGIAID = '%1' and MODELXEID = '%2' and DONGTHUNGID = '%3'");
    id.setName(QStringLiteral("BAOGIAID"));
}

BangBaoGia::~BangBaoGia()
{
    delete modelChiTietXe;
    delete modelPhuKien;
}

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
