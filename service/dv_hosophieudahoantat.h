#pragma once

#include "dv_hosodonhoantat.h"
#include "pendingrows.h"

#include <memory>

class PhieuBanVT;
class PhieuSC;

// Every completed order; a double-click asks and then undoes the completion
// (the completion date stays). Opening it needs the right "adkd".
class DV_HoSoPhieuDaHoanTat : public DV_HoSoDonHoanTat
{
    Q_OBJECT

public:
    explicit DV_HoSoPhieuDaHoanTat(QWidget *parent = nullptr);
    ~DV_HoSoPhieuDaHoanTat() override;

    // False when the user lacks "adkd": nothing is listed or undone and the
    // window closes itself.
    bool coQuyen() const { return m_coQuyen; }

protected:
    void act(bool laPhieuSC, const QString &key, const QString &number) override;
    // An undo whose outcome was not known as it was written is read and told
    // before the register goes; still not known, the clerk chooses to stay
    // (the next double-click reads it) or to close without knowing.
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_coQuyen;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PhieuBanVT> m_phieuBan;
    // An undo whose outcome was not known as it was written (its answer
    // lost), with how it is told and the order's number: read by the next
    // undo (act) or as the register closes.
    std::unique_ptr<PendingTables> m_choHuy;
    OwedWrite m_huyTruoc;
    QString m_soHuy;
};
