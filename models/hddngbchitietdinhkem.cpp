/*
 * Maps an item attached to a price proposal to its table columns, and builds the SQL text that
 * prices a charged item with its VAT. fieldList starts from the base model's fields and appends
 * this table's columns, with the proposal, unit and quotation keys marked not null. tienGomVatSql
 * only returns a string for other queries to embed; it runs nothing itself.
 */
#include "hddngbchitietdinhkem.h"

HDDNGBChiTietDinhKem::HDDNGBChiTietDinhKem()
{
    // Placeholder condition until the owner sets the real one.
    setWhere(DQWhere(QStringLiteral("aa")));
}

HDDNGBChiTietDinhKem::~HDDNGBChiTietDinhKem()
{
}

QString HDDNGBChiTietDinhKem::tienGomVatSql(const QString &bang)
{
    // Every %1 becomes the table name. With THANH_TIEN 1234567 and VAT 10: 1234567 × 10 / 100 =
    // 123456.7, plus 0.5 and floored gives 123457, so the expression yields 1358024; a null VAT
    // yields the bare amount.
    return QStringLiteral("(COALESCE(%1.THANH_TIEN,0) + FLOOR(COALESCE(%1.THANH_TIEN,0) * COALESCE(%1.VAT,0) / 100 + 0.5))")
        .arg(bang);
}

QList<DQFieldInfo> HDDNGBChiTietDinhKem::fieldList()
{
    // The base fields come first, then this table's columns in the order below; the array ends
    // with a null entry.
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("DENGHIGIABANID"), &HDDNGBChiTietDinhKem::DENGHIGIABANID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DVTID"), &HDDNGBChiTietDinhKem::DVTID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &HDDNGBChiTietDinhKem::BAOGIAID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MODELXEID"), &HDDNGBChiTietDinhKem::MODELXEID),
        new DQFieldInfo(QStringLiteral("PHUKIENID"), &HDDNGBChiTietDinhKem::PHUKIENID),
        new DQFieldInfo(QStringLiteral("DIEN_GIAI"), &HDDNGBChiTietDinhKem::DIEN_GIAI),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &HDDNGBChiTietDinhKem::SO_LUONG),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &HDDNGBChiTietDinhKem::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &HDDNGBChiTietDinhKem::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("IS_CHI_PHI_LIEN_QUAN"), &HDDNGBChiTietDinhKem::IS_CHI_PHI_LIEN_QUAN),
        new DQFieldInfo(QStringLiteral("VAT"), &HDDNGBChiTietDinhKem::VAT),
        new DQFieldInfo(QStringLiteral("THANH_TIEN"), &HDDNGBChiTietDinhKem::THANH_TIEN),
        new DQFieldInfo(QStringLiteral("PKOKHUYENMAIID"), &HDDNGBChiTietDinhKem::PKOKHUYENMAIID),
        new DQFieldInfo(QStringLiteral("NHA_MAY_QUY_DINH"), &HDDNGBChiTietDinhKem::NHA_MAY_QUY_DINH),
        new DQFieldInfo(QStringLiteral("TI_LE"), &HDDNGBChiTietDinhKem::TI_LE),
        new DQFieldInfo(QStringLiteral("IS_TINH_TIEN"), &HDDNGBChiTietDinhKem::IS_TINH_TIEN),
        new DQFieldInfo(QStringLiteral("IDHDGBCTDK"), &HDDNGBChiTietDinhKem::IDHDGBCTDK),
        new DQFieldInfo(QStringLiteral("DON_GIA"), &HDDNGBChiTietDinhKem::DON_GIA),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
