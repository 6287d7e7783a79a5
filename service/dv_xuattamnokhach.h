#pragma once

#include "pendingrows.h"

#include <QDialog>
#include <QVariant>

#include <memory>

class CheckBoxDelegate;
class PhieuBanVT;
class PhieuSC;
class QSqlQueryModel;

namespace Ui {
class DV_XuatTamNoKhach;
}

// Marks, part by part, the lines of a repair order or a parts-sale order as
// provisionally issued from stock or left on the customer's credit. Each
// tick is written at once; the two marks exclude each other.
class DV_XuatTamNoKhach : public QDialog
{
    Q_OBJECT

public:
    explicit DV_XuatTamNoKhach(const QString &maPhieu, QWidget *parent = nullptr);
    ~DV_XuatTamNoKhach() override;

    // Closing (Ok, Cancel, the close box) after a mark that was refused, not
    // stored or of an outcome not known yet asks first, as the document
    // windows do.
    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_pushButtonUpdate_clicked();
    void loadTheoMaPhieu(QVariant maPhieu);
    void on_toolButtonThemVtpt_clicked();
    void nhanDuMaVTPTID(QVariant vtptId);
    void on_lineEditMaPhieu_returnPressed();
    void nhanDuLieuTuCheckBox(int row, int column);

private:
    enum class LoaiPhieu { SuaChua, BanVT };

    // Runs the line list of the loaded order again (order key and the
    // current warehouse bound).
    void napDanhSach();
    template <class P>
    void hienThi(P &phieu);

    std::unique_ptr<Ui::DV_XuatTamNoKhach> ui;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PhieuBanVT> m_phieuBanVT;
    std::unique_ptr<QSqlQueryModel> m_dong;
    std::unique_ptr<CheckBoxDelegate> m_checkBox;
    // The order on screen: kept apart from the records a lookup loads into,
    // and replaced only when a lookup finds an order.
    LoaiPhieu m_loai = LoaiPhieu::SuaChua;
    QString m_khoaPhieu;
    // The order's version, read with it: each tick is a write of the order
    // claimed from it (refused when the order changed since).
    std::unique_ptr<PendingTables> m_cho;
    // A mark of it that a write did not store.
    UnstoredEdits m_chuaLuu;
};
