#ifndef KD_HOSOHOPDONGMUABAN_H
#define KD_HOSOHOPDONGMUABAN_H

#include <QModelIndex>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>

class CutomHoSoBaoGiaProxy;
class QAction;
class QMenu;
class QSqlQueryModel;

namespace Ui {
class KD_HoSoHopDongMuaBan;
}

// The register of price proposals and their contracts, newest first. A user
// holding "adkd" sees every proposal; anyone else sees the proposals he made
// and those of the customers he may contact. The code search narrows that
// list and never widens it; F5 re-reads it. A double-click (or "Sửa") opens
// the proposal, "Xem HĐ" its contract. The register itself never writes.
class KD_HoSoHopDongMuaBan : public QWidget
{
    Q_OBJECT
public:
    explicit KD_HoSoHopDongMuaBan(QWidget *parent = nullptr);
    ~KD_HoSoHopDongMuaBan() override;

    // The list as shown (the proxy's source).
    QSqlQueryModel *model() const { return m_model; }
    // Re-reads the list with the current search text; false when the
    // statement fails (the list is then empty).
    bool napLai();

    // The list statement's condition for a user and a search text, with the
    // values to bind in order. No value ever enters the statement's text.
    static QString dieuKien(bool quanTri, const QString &tenDangNhap, const QString &maDeNghi,
                            QVariantList *giaTri);

public slots:
    void on_lineEditMaBaoGia_textChanged(const QString &text);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void customMenuRequested(QPoint pos);
    void moFormHopDong();
    void mo_FormThemHopDong();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString maDeNghiCuaDong(const QModelIndex &index) const;

    std::unique_ptr<Ui::KD_HoSoHopDongMuaBan> ui;
    bool m_quanTri;
    QString m_maTim;
    QSqlQueryModel *m_model;
    CutomHoSoBaoGiaProxy *m_proxy;
    QMenu *m_menu;
    QAction *m_actionTaoHD;
    QAction *m_actionSua;
    QAction *m_actionXoa;
    QAction *m_actionXemHD;
};

#endif
