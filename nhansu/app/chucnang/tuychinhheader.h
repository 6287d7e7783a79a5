#pragma once
#include <QHeaderView>

// A second header laid over a table's horizontal header: its section 0 spans
// the main columns 0 to 2 and its section 1 the main columns 3 and 4.
// Resizing a spanning section resizes the last main column under it.
class TuyChinhHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TuyChinhHeader(QHeaderView *mainHeader);

    bool eventFilter(QObject *o, QEvent *e) override;

public slots:
    void updateSizes();

private:
    void syncOffset();

    QHeaderView *m_mainHeader;
};
