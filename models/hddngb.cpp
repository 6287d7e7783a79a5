#include "hddngb.h"

#include "recordfilter.h"
#include <QSqlRelationalTableModel>
#include <QStandardItemModel>

HDDNGB::HDDNGB(const QString &deNghiGiaBanID)
    : query(QString(), QSqlDatabase())
{
    DENGHIGIABANID = deNghiGiaBanID;
    baoGiaChiTietXeModel = new QStandardItemModel();
    baoGiaChiTietXeModel->setHorizontalHeaderLabels(
        {QStringLiteral("Loại xe"), QStringLiteral("Model"), QStringLiteral("Năm SX"), QStringLiteral("Màu sơn"),
         QStringLiteral("Loại thùng"), QStringLiteral("Chi tiết thùng"), QStringLiteral("Tổng trọng tải"),
         QStringLiteral("Tổng HH\ndự kiến"), QStringLiteral("Số lượng"), QStringLiteral("Đơn giá(VAT)"),
         QStringLiteral("Thành tiền(VAT)")});

    modelChiTietDinhKem = new QSqlRelationalTableModel(nullptr, QSqlDatabase::database());
    modelChiTietDinhKem->setTable(QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM"));
    modelChiTietDinhKem->setJoinMode(QSqlRelationalTableModel::LeftJoin);
    const int dvt = modelChiTietDinhKem->fieldIndex(QStringLiteral("DVTID"));
    if (dvt >= 0)
        modelChiTietDinhKem->setRelation(dvt, QSqlRelation(QStringLiteral("DVT"), QStringLiteral("DVTID"),
                                                           QStringLiteral("TEN")));
    const int hinhThuc = modelChiTietDinhKem->fieldIndex(QStringLiteral("PKOKHUYENMAIID"));
    if (hinhThuc >= 0)
        modelChiTietDinhKem->setRelation(hinhThuc, QSqlRelation(QStringLiteral("PHU_KIEN_OPTION_KHUYEN_MAI"),
                                                                QStringLiteral("PKOKHUYENMAIID"),
                                                                QStringLiteral("TEN")));
    modelChiTietDinhKem->setEditStrategy(QSqlTableModel::OnManualSubmit);
    modelChiTietDinhKem->setFilter(QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM.DENGHIGIABANID = ")
                                   + recordFilterValue(deNghiGiaBanID));
    modelChiTietDinhKem->select();
    const QStringList dinhKemHeaders = {
        QStringLiteral("ID TU TANG"), QStringLiteral("Model xe"), QStringLiteral("Mã PK"),
        QStringLiteral("Tên gọi"), QStringLiteral("Đvt"), QStringLiteral("Số lượng"), QStringLiteral("Đơn giá"),
        QStringLiteral("Giá nhập"), QStringLiteral("Giá bán"), QStringLiteral("VAT"), QStringLiteral("Thành tiền"),
        QStringLiteral("Hình thức"), QStringLiteral("Nhà máy quy định?"), QStringLiteral("Tỉ lệ"),
        QStringLiteral("Có tính tiền?"), QStringLiteral("Ghi chú khác"), QStringLiteral("ID"),
        QStringLiteral("Chi phí liên quan?")};
    for (int i = 0; i < dinhKemHeaders.size(); ++i)
        modelChiTietDinhKem->setHeaderData(i, Qt::Horizontal, dinhKemHeaders.at(i), Qt::EditRole);

    modelHoaHong = new QSqlRelationalTableModel(nullptr, QSqlDatabase::database());
    modelHoaHong->setTable(QStringLiteral("HD_DNGB_HOA_HONG"));
    modelHoaHong->setEditStrategy(QSqlTableModel::OnManualSubmit);
    const QStringList hoaHongHeaders = {
        QStringLiteral("Mã môi giới"), QStringLiteral("Model xe"), QStringLiteral("Mã đề nghị"),
        QStringLiteral("Tên người nhận"), QStringLiteral("Địa chỉ"), QStringLiteral("Số CMND"),
        QStringLiteral("TEL"), QStringLiteral("Số tiền"), QStringLiteral("Ngày chi"), QStringLiteral("Tỉ lệ"),
        QStringLiteral("đã khóa?"), QStringLiteral("Ngày tạo")};
    for (int i = 0; i < hoaHongHeaders.size(); ++i)
        modelHoaHong->setHeaderData(i, Qt::Horizontal, hoaHongHeaders.at(i), Qt::EditRole);

    filterChiTietDongThung = QStringLiteral("IDCHITIETXE = '%1'");
    id.setName(QStringLiteral("DENGHIGIABANID"));
}

HDDNGB::~HDDNGB()
{
    delete baoGiaChiTietXeModel;
    delete modelChiTietDinhKem;
    delete modelHoaHong;
}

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
