/*
 * Answers the logged-in user's permission and department questions from danhSachQuyen, a list of
 * rights objects, and gives false or empty results while it is null. hasPermission reads single
 * keys. Both department functions go through departmentListsByRight and merge its per-object
 * lists, keeping the first occurrence of each department key.
 */
#include "permissions.h"

#include "loginstate.h"

#include <QComboBox>
#include <QJsonObject>
#include <QJsonValue>

// Built anew on each call, in the order the keys are declared in the header.
QStringList PermissionKeys::all()
{
    return {QLatin1String(capSo), QLatin1String(traSo), QLatin1String(taoHD),
            QLatin1String(xemChiTietNV), QLatin1String(thayDoiTKNH), QLatin1String(quyDinhLuong),
            QLatin1String(taiKhoanNganHang), QLatin1String(taoHDThuViec), QLatin1String(xemSinhNhat),
            QLatin1String(HDGanHetHan), QLatin1String(tamUng), QLatin1String(timvaxem),
            QLatin1String(xemFormNV), QLatin1String(quiDinhHeSo), QLatin1String(phanQuyen),
            QLatin1String(taoTK), QLatin1String(thaiDoiTK), QLatin1String(xemTinhLuong),
            QLatin1String(suangayphep), QLatin1String(xemnpconlai), QLatin1String(qlHD),
            QLatin1String(qlThuViec), QLatin1String(qlChucVu), QLatin1String(qlBaoHiem),
            QLatin1String(qlTuyenNV), QLatin1String(qlQuyetDinh), QLatin1String(qlNghiLuu),
            QLatin1String(qlTamUng), QLatin1String(Quyen), QLatin1String(qlthuong),
            QLatin1String(SSQL), QLatin1String(chinhmaubc), QLatin1String(adkd)};
}

bool hasPermission(const QString &key)
{
    if (!danhSachQuyen)
        return false;
    for (const QJsonValue &element : *danhSachQuyen) {
        const QJsonObject rights = element.toObject();
        // Only the first object holding the key is consulted: if it stores false or a non-boolean
        // such as "1", the key is denied even when a later object stores true.
        const auto it = rights.constFind(key);
        if (it != rights.constEnd())
            return it.value().isBool() && it.value().toBool();
    }
    return false;
}

namespace {

// The departments of one list, per rights object in danhSachQuyen order
// (each object's departments in key order); none before any login.
QList<QList<QPair<QString, QString>>> departmentListsByRight(int list)
{
    QList<QList<QPair<QString, QString>>> lists;
    QString name;
    // Any list number other than 0 or 1 yields an empty result.
    if (list == 0)
        name = QLatin1String(RightsDocument::chamCong);
    else if (list == 1)
        name = QLatin1String(RightsDocument::danhSach);
    else
        return lists;
    if (!danhSachQuyen)
        return lists;
    for (const QJsonValue &element : *danhSachQuyen) {
        // An object without the named member contributes an empty list, so the result still has
        // one entry per rights object.
        const QJsonObject departments = element.toObject().value(name).toObject();
        QList<QPair<QString, QString>> one;
        for (auto it = departments.constBegin(); it != departments.constEnd(); ++it)
            one << qMakePair(it.key(), it.value().toString());
        lists << one;
    }
    return lists;
}

} // namespace

void fillDepartmentsByRight(QComboBox *comboBox, int list)
{
    if (!comboBox)
        return;
    bool first = true;
    for (const auto &departments : departmentListsByRight(list)) {
        for (const auto &d : departments) {
            // Matched exactly and case-sensitively on the key stored as item data, so a department
            // reached through two rights objects appears once, labelled with the first text seen.
            if (comboBox->findData(d.first, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
                continue;
            comboBox->addItem(d.second, d.first);
            // While the first rights object is read, each added item moves the selection back to
            // index 0; items from later objects leave the selection as it is.
            if (first)
                comboBox->setCurrentIndex(0);
        }
        first = false;
    }
}

QStringList departmentsByRight(int list)
{
    QStringList keys;
    // First occurrence wins, e.g. object lists [A,B] and [B,C] give A, B, C.
    for (const auto &departments : departmentListsByRight(list))
        for (const auto &d : departments)
            if (!keys.contains(d.first))
                keys << d.first;
    return keys;
}
