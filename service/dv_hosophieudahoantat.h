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

private:
    bool m_coQuyen;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PhieuBanVT> m_phieuBan;
    // An undo whose outcome was not known as it was written (its answer
    // lost), with how it is told: read by the next undo (act).
    std::unique_ptr<PendingTables> m_choHuy;
    OwedWrite m_huyTruoc;
};
