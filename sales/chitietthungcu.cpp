/*
 * Deletes a vehicle's old box details through writeAloneAndTell(), passing xoa, a message prefix
 * and an OwedWrite whose key joins a fixed label with dong.
 */
#include "chitietthungcu.h"

#include "notifier.h"
#include "pendingrows.h"

bool xoaChiTietThungCu(QWidget *chon, PendingTables *cho, const QString &modelXe, const QString &dong,
                       const std::function<bool(QString *loi)> &xoa)
{
    const QString tieuDe = QStringLiteral("Xóa chi tiết thùng cũ");
    const QString dau = QStringLiteral("Chưa xóa được chi tiết thùng cũ của xe %1: ").arg(modelXe);
    // Without PendingTables it warns and returns false, never calling xoa.
    if (!cho) {
        Notifier::warning(chon, tieuDe, dau + QStringLiteral("cửa sổ chọn xe không được mở từ phiếu."));
        return false;
    }
    const QString truoc = QStringLiteral("Chi tiết thùng cũ của xe %1 xóa trước đó (lúc đó chưa biết đã được lưu "
                                         "hay chưa) ")
                              .arg(modelXe);
    const OwedWrite noiLai{QStringLiteral("xóa chi tiết thùng cũ|") + dong, truoc + QStringLiteral("đã được xóa."),
                           truoc + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Muốn xóa, xin mở lại xe đó, "
                                                  "chọn lại loại thùng và bấm \"Cập nhật\"."),
                           tieuDe};
    return writeAloneAndTell(chon, *cho, tieuDe, dau, xoa, OtherRefusal::Warning, nullptr, noiLai);
}
