#include "dv_hosoxesuachua.h"

#include "dv_xesuachua.h"

DV_HoSoXeSuaChua::DV_HoSoXeSuaChua(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoXeSuaChua");
    s.title = QStringLiteral("Form");
    s.placeholder = QStringLiteral("Biển sô, tên khách hàng or số phiếu");
    s.sqlTemplate = QStringLiteral(
        "SELECT XE_SUA_CHUA.BIEN_SO,KHACH_HANG.TEN,KHACH_HANG.DIA_CHI_CHI_TIET,"
        "XE_SUA_CHUA.NOI_MUA_XE FROM XE_SUA_CHUA LEFT JOIN KHACH_HANG on KHACH_HANG.KHID = XE_SUA_CHUA.KHID "
        "where %1");
    s.defaultCondition = QStringLiteral("1");
    s.searchColumns = QStringList{QStringLiteral("XE_SUA_CHUA.BIEN_SO"), QStringLiteral("KHACH_HANG.TEN")};
    s.searchKeepsDefault = false;
    s.hideKey = false;
    // No header texts: the columns keep their names. Sized to their contents,
    // the address taking the rest, so that owner and address can be read.
    s.columns = {
        {0, QString(), QHeaderView::ResizeToContents},
        {1, QString(), QHeaderView::ResizeToContents},
        {2, QString(), QHeaderView::Stretch},
        {3, QString(), QHeaderView::ResizeToContents},
    };
    s.rawColumns = {0};
    s.rightAligned = {};
    setUp(s);
}

QDialog *DV_HoSoXeSuaChua::createDialog(const QString &key)
{
    return new DV_XeSuaChua(key, this);
}
