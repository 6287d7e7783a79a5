#pragma once
#include "noticerecorder.h"
#include "pendingwrite.h"

// What is wrong with the box a vehicle chooser showed last, after its "Yes"
// to delete a stored line's old body components was refused; empty when it
// is right: titled "Xóa chi tiết thùng cũ", naming the vehicle, saying the
// document changed elsewhere when `changed`, in the clerk's words only.
inline QString oldComponentsRefusalWrong(const NoticeRecorder &boxes, const QString &vehicle, bool changed)
{
    const QString text = boxes.lastText();
    if (boxes.lastTitle() != QStringLiteral("Xóa chi tiết thùng cũ"))
        return QStringLiteral("title: ") + boxes.lastTitle();
    if (!text.startsWith(QStringLiteral("Chưa xóa được chi tiết thùng cũ của xe %1: ").arg(vehicle)))
        return QStringLiteral("text: ") + text;
    if (changed && !text.contains(changedElsewhereText()))
        return QStringLiteral("not said to be changed elsewhere: ") + text;
    if (!boxes.driverEnglish().isEmpty())
        return QStringLiteral("the driver's words: ") + boxes.driverEnglish().join(QLatin1Char('\n'));
    return QString();
}
