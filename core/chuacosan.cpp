/*
 * Builds the content of placeholder windows for functions not available yet: a centred, wrapped
 * label naming the function, plus a Close button when the widget is a dialog.
 */
#include "chuacosan.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QString chuaCoSanText(const QString &tieuDe)
{
    return QStringLiteral("Chức năng \"%1\" chưa có trong phiên bản này (not available yet).").arg(tieuDe);
}

void hienChuaCoSan(QWidget *w, const QString &tieuDe)
{
    w->setWindowTitle(tieuDe);
    auto *layout = new QVBoxLayout(w);
    auto *label = new QLabel(chuaCoSanText(tieuDe), w);
    label->setObjectName(QStringLiteral("labelChuaCoSan"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    if (auto *dlg = qobject_cast<QDialog *>(w)) {
        auto *box = new QDialogButtonBox(QDialogButtonBox::Close, w);
        // The Close button emits rejected, which closes the dialog through reject.
        QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
        layout->addWidget(box);
    }
}
