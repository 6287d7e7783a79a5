#pragma once
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>

class HocThuViec;
class QAction;
class QMenu;
class SqlListModel;

namespace Ui {
class FormQuanLyHocThuViec;
}

// The register of apprenticeship and probation agreements: listed by the day
// they were made or by the worker's name; the row menu prints or deletes the
// agreement. Without the right "qlThuViec" it lists nothing.
class FormQuanLyHocThuViec : public QWidget
{
    Q_OBJECT

public:
    explicit FormQuanLyHocThuViec(QWidget *parent = nullptr);
    ~FormQuanLyHocThuViec() override;

private slots:
    void on_pushButtonTim_clicked();
    void on_dateEditTuNgay_editingFinished();
    void on_dateEditDenNgay_editingFinished();
    void customMenuRequestedBHXH(const QPoint &pos);
    void xoa();
    void in();
    void moFormCapNhatThuViec();
    void moFormTaoMauHocThuViec();

private:
    // Lists the base statement followed by dieuKien with its values, and
    // keeps both for a repeat after a deletion.
    void liet(const QString &dieuKien, const QVariantList &giaTri);
    void lietLai();
    void timTheoNgay();
    QString cot(int c) const;

    std::unique_ptr<Ui::FormQuanLyHocThuViec> ui;
    std::unique_ptr<SqlListModel> m_model;
    std::unique_ptr<HocThuViec> m_hocThuViec;
    QMenu *m_menu;
    QMenu *m_menuThuViec;
    QAction *m_thuViec;
    QAction *m_xoa;
    QAction *m_in;
    QAction *m_taoMau;
    QString m_dieuKien;
    QVariantList m_giaTri;
    bool m_duocXem = false;
};
