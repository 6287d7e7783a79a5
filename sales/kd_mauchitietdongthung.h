#ifndef KD_MAUCHITIETDONGTHUNG_H
#define KD_MAUCHITIETDONGTHUNG_H

#include <QDialog>
#include <QModelIndex>
#include <QSqlRecord>
#include <QString>
#include <memory>

class ChooseItem;
class CustomProxyModel;
class MauDongThung;
class MauDongThungChiTietModel;
class QAction;
class QDoubleSpinBox;
class QMenu;
class QSpinBox;
class QSqlQueryModel;

namespace Ui {
class KD_MauChiTietDongThung;
}

// The editor of one body template: its own fields above, its components
// below. ">" adds the component chosen on the left at once; "<" marks a
// component for removal; a click on a component's quy cách opens the
// quy cách chooser; the row menu opens the allowed quy cách of
// the component. "Update" writes the fields and the pending component
// changes in one transaction, by the code the editor was opened with, and
// closes the editor only when everything was written.
class KD_MauChiTietDongThung : public QDialog
{
    Q_OBJECT
public:
    explicit KD_MauChiTietDongThung(const QString &maMauDongThung, QWidget *parent = nullptr);
    ~KD_MauChiTietDongThung() override;

    QString maMauDongThung() const { return m_ma; }
    MauDongThungChiTietModel *chiTietModel() const { return m_chiTiet; }
    QSqlQueryModel *danhSachChiTiet() const { return m_dsChiTiet; }
    ChooseItem *chooseItem() const { return m_chooseItem; }
    bool daTaiMau() const { return m_daTai; }

public slots:
    void addNewItem();
    void on_pushButtonThemMoi_clicked();
    void on_toolButtonRemove_clicked();
    void on_tableViewChiTietThungDuocChon_clicked(const QModelIndex &index);
    void reciveDataFromCustomDialog(int row, const QSqlRecord &record);
    void customMenuRequested(const QPoint &pos);
    void moFormChinhSuaQuyCachChoChiTiet();
    void on_nhaCungCapcomboBox_currentIndexChanged(int index);

private:
    // A stored number as shown: the spin boxes widen their range to show
    // it; a value the box cannot hold is written back as stored while the
    // user leaves the box unchanged.
    struct SoDaLuu
    {
        bool coGiaTri = false;
        qint64 daLuu = 0;
        double daHien = 0;
    };
    static void hienSo(QSpinBox *box, const QVariant &stored, SoDaLuu *so);
    static void hienSo(QDoubleSpinBox *box, const QVariant &stored, SoDaLuu *so);
    static QVariant soGhi(double value, const SoDaLuu &so);
    void napMau();
    bool ghiMau(QString *loi, bool *loiChiTiet);

    std::unique_ptr<Ui::KD_MauChiTietDongThung> ui;
    QString m_ma;
    MauDongThungChiTietModel *m_chiTiet = nullptr;
    QSqlQueryModel *m_dsChiTiet = nullptr;
    QSqlQueryModel *m_dsLoaiThung = nullptr;
    QSqlQueryModel *m_dsNhaCungCap = nullptr;
    QSqlQueryModel *m_dsModelXe = nullptr;
    std::unique_ptr<MauDongThung> m_mauDongThung;
    ChooseItem *m_chooseItem = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_action = nullptr;
    CustomProxyModel *m_proxyChiTiet = nullptr;
    CustomProxyModel *m_proxyDsChiTiet = nullptr;
    bool m_daTai = false;
    SoDaLuu m_tongTaiTrong, m_taiTrongDuKien, m_soChoNgoi, m_giaNhap, m_giaBan;
};

#endif
