#include "loaithung.h"

#include <QMessageBox>
#include <QSqlError>

LoaiThung::LoaiThung()
{
    id.setName(QStringLiteral("LOAITHUNGID"));
}

LoaiThung::~LoaiThung()
{
}

QList<DQFieldInfo> LoaiThung::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &LoaiThung::LOAITHUNGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &LoaiThung::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

bool LoaiThung::themLoaiThung()
{
    query.clear();
    query.prepare(QStringLiteral("INSERT INTO LOAI_THUNG (TEN) VALUES (:ten)"));
    query.bindValue(QStringLiteral(":ten"), QVariant(TEN));
    if (!query.exec()) {
        QMessageBox::warning(nullptr, QStringLiteral("Cảnh báo"),
                             QStringLiteral("Không thể thêm mới") + query.lastError().text());
        return false;
    }
    if (query.numRowsAffected() <= 0) {
        QMessageBox::information(nullptr, QStringLiteral("Thông tin"), QStringLiteral("Không thể thêm mới"));
        return false;
    }
    return true;
}

bool LoaiThung::xoaLoaiThung(int id)
{
    query.clear();
    query.prepare(QStringLiteral("DELETE FROM LOAI_THUNG WHERE loaithungid = :LoaiThungid"));
    query.bindValue(QStringLiteral(":LoaiThungid"), id);
    if (!query.exec()) {
        QMessageBox::warning(nullptr, QStringLiteral("Cảnh báo"),
                             QStringLiteral("Không thể xóa ") + query.lastError().text());
        return false;
    }
    if (query.numRowsAffected() <= 0) {
        QMessageBox::information(nullptr, QStringLiteral("Thông tin"), QStringLiteral("Không xoa duoc"));
        return false;
    }
    return true;
}
