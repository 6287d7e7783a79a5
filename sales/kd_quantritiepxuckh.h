#ifndef KD_QUANTRITIEPXUCKH_H
#define KD_QUANTRITIEPXUCKH_H

#include <QDialog>
#include <QModelIndex>
#include <QString>
#include <QVariantList>
#include <memory>

class QSqlQueryModel;
class CustomProxyModel;
class KhachHang;

namespace Ui {
class KD_QuanTriTiepXucKH;
}

// The sales admin's list of customers with the staff granted contact with
// each and its approval state. A double-click on the granted staff opens the
// grant editor; on the state it approves the customer's data or withdraws
// the approval. Needs the right "adkd".
class KD_QuanTriTiepXucKH : public QDialog
{
    Q_OBJECT

public:
    explicit KD_QuanTriTiepXucKH(QWidget *parent = nullptr);
    ~KD_QuanTriTiepXucKH() override;

    enum Columns {
        ColTenNguoiLienHe = 0, ColQuanHuyen, ColTinhThanh, ColDienThoai, ColNvTiepXuc, ColNvDuocPhep, ColTrangThai,
        ColDaDuyet, ColKhid
    };

    QSqlQueryModel *model() const { return m_model; }
    CustomProxyModel *proxy() const { return m_proxy; }
    bool duocPhep() const { return m_duocPhep; }
    // Runs the current query again (an active search stays in force).
    void taiLai();
    // A LIKE pattern that finds the text anywhere, its own % and _ taken literally.
    static QString mauTimKiem(const QString &text);

public slots:
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_pushButtonTim_clicked();

private:
    void datTruyVan(const QString &dieuKien, const QVariantList &giaTri);
    void doiTrangThaiDuyet(int row);
    void moCapQuyen(int row);

    std::unique_ptr<Ui::KD_QuanTriTiepXucKH> ui;
    QSqlQueryModel *m_model;
    CustomProxyModel *m_proxy;
    std::unique_ptr<KhachHang> m_duyet;
    bool m_duocPhep;
    QString m_dieuKien;
    QVariantList m_giaTri;
};

#endif
