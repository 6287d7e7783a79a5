#include "loaixe.h"

#include <QMessageBox>
#include <QSqlError>

LoaiXe::LoaiXe()
{
    id.setName(QStringLiteral("LOAIXEID"));
}

LoaiXe::~LoaiXe()
{
}

QList<DQFieldInfo> LoaiXe::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("LOAIXEID"), &LoaiXe::LOAIXEID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &LoaiXe::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

bool LoaiXe::themLoaiXe()
{
    query.clear();
    query.prepare(QStringLiteral("INSERT INTO LOAI_XE (TEN) VALUES (:ten)"));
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

bool LoaiXe::xoaLoaiXe(int id)
{
    query.clear();
    query.prepare(QStringLiteral("DELETE FROM LOAI_XE WHERE LOAIXEID = :loaixeid"));
    query.bindValue(QStringLiteral(":loaixeid"), id);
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
