#ifndef KD_TIEPXUCKHACHHANG_H
#define KD_TIEPXUCKHACHHANG_H

#include <QModelIndex>
#include <QPoint>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>

class QAction;
class QCloseEvent;
class QMenu;
class QSqlQueryModel;
class CustomProxyModel;
class KhachHang;

namespace Ui {
class KD_TiepXucKhachHang;
}

// The register of customers and prospects that the logged-in user may see:
// all of them for the sales admin ("adkd"), otherwise the user's own and those
// granted to the user. From here customers are added, edited, removed, and
// quotations, price proposals and the contact history are started.
class KD_TiepXucKhachHang : public QWidget
{
    Q_OBJECT

public:
    explicit KD_TiepXucKhachHang(QWidget *parent = nullptr);
    ~KD_TiepXucKhachHang() override;

    enum Columns {
        ColKhid = 0, ColNgay, ColTen, ColDienThoaiNLH, ColTinh, ColNguon, ColMucDich,
        ColNhuCauXe, ColNhuCauThung, ColNvTheoDoi, ColDaDuyet
    };

    QSqlQueryModel *model() const { return m_model; }
    CustomProxyModel *proxy() const { return m_proxy; }
    bool laQuanTri() const { return m_quanTri; }
    // Runs the current query again (an active search stays in force).
    void taiLai();
    // The statement of the list and its bound values for a search text
    // (empty: the plain list), by the rights given.
    static QString cauTruyVan(bool quanTri, bool timKiem);
    static QVariantList giaTriRangBuoc(bool quanTri, bool timKiem, const QString &tenDangNhap,
                                       const QString &timKiemText);
    // A LIKE pattern that finds the text anywhere, its own % and _ taken literally.
    static QString mauTimKiem(const QString &text);

public slots:
    void customMenuRequested(QPoint pos);
    void on_pushButtonThemMoi_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void mo_formBaoGia();
    void mo_formSuaThongTinKhachHang();
    void on_lineEditTimKiem_textChanged(const QString &text);
    void xoaMotKhachHang();
    void moFormTaoHD();
    void on_tableView_destroyed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void datTruyVan(bool timKiem, const QString &text);
    // The list model's record of the current row; empty when there is none.
    QSqlRecord dongHienTai() const;

    std::unique_ptr<Ui::KD_TiepXucKhachHang> ui;
    QSqlQueryModel *m_model;
    CustomProxyModel *m_proxy;
    QMenu *m_menu;
    QAction *m_xoa;
    QAction *m_sua;
    QAction *m_taoBaoGia;
    QAction *m_taoHopDong;
    std::unique_ptr<KhachHang> m_xoaKH;
    bool m_quanTri;
    QString m_truyVan;
    QVariantList m_giaTri;
};

#endif
