#ifndef KD_HOSOBAOGIA_H
#define KD_HOSOBAOGIA_H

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
class KD_HoSoBaoGia;
}

// The register of customer quotations, newest first. A user holding "adkd"
// sees every quotation; anyone else sees his own and those of the customers
// he may contact. The code search narrows that list; F5 re-reads it; a
// double-click opens the quotation. The register never writes.
class KD_HoSoBaoGia : public QWidget
{
    Q_OBJECT
public:
    explicit KD_HoSoBaoGia(QWidget *parent = nullptr);
    ~KD_HoSoBaoGia() override;

    // The list as shown (the proxy's source).
    QSqlQueryModel *model() const { return m_model; }
    // Re-reads the list with the current search text.
    bool napLai();

    // The list statement's condition for a user and a search text, with its
    // values to bind in order. Values never enter the statement's text.
    static QString dieuKien(bool quanTri, const QString &tenDangNhap, const QString &maBaoGia,
                            QVariantList *giaTri);

public slots:
    void customMenuRequested(QPoint pos);
    void mo_FormThemHopDong();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_lineEditMaBaoGia_textChanged(const QString &text);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString baoGiaIdCuaDong(const QModelIndex &index) const;
    void moBaoGia(const QString &baoGiaId);

    std::unique_ptr<Ui::KD_HoSoBaoGia> ui;
    bool m_quanTri;
    QString m_maTim;
    QSqlQueryModel *m_model;
    CutomHoSoBaoGiaProxy *m_proxy;
    QMenu *m_menu;
    QAction *m_actionTaoHD;
    QAction *m_actionSua;
    QAction *m_actionXoa;
};

#endif
