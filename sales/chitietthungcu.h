#ifndef CHITIETTHUNGCU_H
#define CHITIETTHUNGCU_H

#include <QString>

#include <functional>

class PendingTables;
class QWidget;

// The vehicle choosers' "Yes" to "Không chọn mẫu thùng, xóa chi tiết cũ" on a
// stored line: its stored body components are deleted at once, by `xoa`
// (false with the clerk's words), as a write of the document of its own
// (writeAloneAndTell) through the PendingTables `cho` of the window that
// shows the document, from the version that window read. True once they
// are deleted; false, the clerk told why in one box (`modelXe` names the
// vehicle), when they are not known to be: the chooser then leaves the line
// as it was. Without `cho` (a chooser opened on no document's window)
// nothing is written, and that is said too. Its outcome not known then, the
// window's next press tells what it was; `dong` names the line, so that the
// same deletion asked for again, found stored meanwhile, is not written
// again.
bool xoaChiTietThungCu(QWidget *chon, PendingTables *cho, const QString &modelXe, const QString &dong,
                       const std::function<bool(QString *loi)> &xoa);

#endif
