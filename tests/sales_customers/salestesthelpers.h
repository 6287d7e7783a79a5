#pragma once
// Shared bits of the sales-desk tests: a logged-in user with chosen rights,
// the record layer opened on the test database, the customer-side tables
// emptied, and the notices and dialogs a slot shows answered.

#include "dialogcloser.h"
#include "dqconnection.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "testdb.h"

#include <QJsonArray>
#include <QJsonObject>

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

// Answers the notices a slot shows, one after another, with the buttons whose
// texts are given (an empty text, and every notice after the last text: the
// button Escape would press), and remembers the title and text of each.
class HopThoaiTuDong
{
public:
    explicit HopThoaiTuDong(const QString &nut = QString())
        : HopThoaiTuDong(QStringList{nut})
    {
    }
    explicit HopThoaiTuDong(const QStringList &nuts)
    {
        m_recorder.buttonTexts = nuts;
        m_recorder.escapeByDefault = true;
    }
    // The last notice's.
    QString text() const { return m_recorder.lastText(); }
    QString title() const { return m_recorder.lastTitle(); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &n : m_recorder.notices)
            out << n.text;
        return out;
    }
    bool daThay() const { return m_recorder.count() > 0; }

private:
    NoticeRecorder m_recorder;
};

} // namespace SalesTest

namespace SalesTest {

// Rejects the real dialogs a slot opens and tells whether one of class T was
// among them.
template <typename T>
class DongHopThoai
{
public:
    bool daThay() const { return m_closer.dialogs.contains(QString::fromLatin1(T::staticMetaObject.className())); }

private:
    DialogCloser m_closer;
};

} // namespace SalesTest
