#pragma once
// Shared bits of the sales-desk tests: a logged-in user with chosen rights,
// the record layer opened on the test database, the customer-side tables
// emptied, and modal message boxes answered.

#include "recordfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

namespace SalesTest {

// Logs "user" in with one rights object per entry of groups (only this form:
// an empty list must not pick the fixture's overload with one bool right).
inline void dangNhap(const QString &user, const QString &name, const QList<QJsonObject> &groups)
{
    TestFixture::dangNhap(user, name, groups);
}

using TestFixture::dangXuat;
using TestFixture::moCsdl;

inline QString xoaBangKhachHang()
{
    return TestDb::clear({QStringLiteral("NHU_CAU_KHACH_HANG"), QStringLiteral("NHAN_VIEN_TIEP_XUC"),
                          QStringLiteral("NOI_DUNG_TIEP_XUC"), QStringLiteral("KHACH_HANG"),
                          QStringLiteral("district"), QStringLiteral("province"), QStringLiteral("LOAI_THUNG"),
                          QStringLiteral("MODEL_XE"), QStringLiteral("NGUON"), QStringLiteral("LINH_VUC"),
                          QStringLiteral("NGANH_NGHE"), QStringLiteral("MUC_DICH_SU_DUNG"),
                          // documents that keep a customer's key, left by other tests
                          QStringLiteral("BANG_BAO_GIA"), QStringLiteral("HD_DNGB"), QStringLiteral("PHIEU_BAO_GIA"),
                          QStringLiteral("PHIEU_SUA_CHUA"), QStringLiteral("PHIEU_BAN_VT"),
                          QStringLiteral("PHK_NHAP_XUAT"), QStringLiteral("XE_SUA_CHUA")});
}

// Answers the next modal message boxes, one after another, with the buttons
// whose texts are given (an empty text: the box's escape or default button),
// and remembers the title and text of each box.
class HopThoaiTuDong : public QObject
{
public:
    explicit HopThoaiTuDong(const QString &nut = QString())
        : HopThoaiTuDong(QStringList{nut})
    {
    }
    explicit HopThoaiTuDong(const QStringList &nuts)
        : m_nuts(nuts)
    {
        QTimer::singleShot(0, this, [this] { traLoi(); });
    }
    QString text;
    QString title;
    QStringList texts;
    bool daThay = false;

private:
    void traLoi()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_last) {
            if (++m_lan < 400)
                QTimer::singleShot(0, this, [this] { traLoi(); });
            return;
        }
        m_last = box;
        daThay = true;
        text = box->text();
        title = box->windowTitle();
        texts << text;
        const QString nut = m_nuts.value(texts.size() - 1);
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            if (!nut.isEmpty() && b->text() == nut)
                chosen = b;
        }
        if (!chosen)
            chosen = box->escapeButton();
        if (!chosen)
            chosen = box->defaultButton();
        if (!chosen)
            chosen = box->buttons().first();
        chosen->click();
        if (texts.size() < m_nuts.size()) {
            m_lan = 0;
            QTimer::singleShot(0, this, [this] { traLoi(); });
        }
    }
    QStringList m_nuts;
    QPointer<QMessageBox> m_last;
    int m_lan = 0;
};

} // namespace SalesTest

namespace SalesTest {

// Closes the next modal dialog of class T (reject) and remembers that it was shown.
template <typename T>
class DongHopThoai : public QObject
{
public:
    DongHopThoai() { QTimer::singleShot(0, this, [this] { thu(); }); }
    bool daThay = false;

private:
    void thu()
    {
        if (auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget())) {
            daThay = true;
            dlg->reject();
            return;
        }
        if (++m_lan < 400)
            QTimer::singleShot(0, this, [this] { thu(); });
    }
    int m_lan = 0;
};

} // namespace SalesTest
