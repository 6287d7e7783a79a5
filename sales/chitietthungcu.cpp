#include "chitietthungcu.h"

#include "notifier.h"
#include "pendingrows.h"

bool xoaChiTietThungCu(QWidget *chon, PendingTables *cho, const QString &modelXe,
                       const std::function<bool(QString *loi)> &xoa)
{
    const QString tieuDe = QStringLiteral("Xóa chi tiết thùng cũ");
    const QString dau = QStringLiteral("Chưa xóa được chi tiết thùng cũ của xe %1: ").arg(modelXe);
    if (!cho) {
        Notifier::warning(chon, tieuDe, dau + QStringLiteral("cửa sổ chọn xe không được mở từ phiếu."));
        return false;
    }
    return writeAloneAndTell(chon, *cho, tieuDe, dau, xoa);
}
