#ifndef KD_NHACUNGCAP_H
#define KD_NHACUNGCAP_H

#include <QDialog>
#include <QPoint>
#include <memory>

class CustomProxyModel;
class DanhMucTableModel;
class NhaCungCap;
class QAction;
class QMenu;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class KD_NhaCungCap;
}

// The supplier catalogue (NHA_CUNG_CAP): one new supplier is typed in the
// entry grid and added with "Thêm NCC" under the next code "NCC" + yyMM +
// counter; the list is edited in place and rows are marked for deletion,
// both written by "Lưu".
class KD_NhaCungCap : public QDialog
{
    Q_OBJECT
public:
    explicit KD_NhaCungCap(QWidget *parent = nullptr);
    ~KD_NhaCungCap() override;

    QSqlTableModel *tableModel() const;
    QAction *deleteAction() const { return m_xoa; }

public slots:
    void on_pushButton_clicked();
    void lamMoiCb();
    void on_pushButton_Luu_clicked();
    void customMenuRequested(const QPoint &pos);
    void xoaKhachHang();

private:
    void hienMaMoi();
    // Writes the entry fields as a new supplier under that code.
    bool luuNhaCungCap(const QString &ma, QString *loi);

    std::unique_ptr<Ui::KD_NhaCungCap> ui;
    QMenu *m_menu = nullptr;
    std::unique_ptr<NhaCungCap> m_record;
    QAction *m_xoa = nullptr;
    QSqlQueryModel *m_nhom = nullptr;
    DanhMucTableModel *m_model = nullptr;
    CustomProxyModel *m_proxy = nullptr;
};

#endif
