#pragma once
#include "chuacosan.h"

#include <QString>
#include <QWidget>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Chi tiêu trong kỳ" is not available yet.
class FormChiTieuTrongKy : public QWidget
{
public:
    explicit FormChiTieuTrongKy(int kyId, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_kyId(kyId)
    {
        hienChuaCoSan(this, QStringLiteral("Chi tiêu trong kỳ"));
    }

    int kyId() const { return m_kyId; }

private:
    int m_kyId;
};
